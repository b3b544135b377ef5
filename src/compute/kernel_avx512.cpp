// The AVX-512 kernel: eight doubles a vector. Compiled with -mavx512f alone; intrinsics and
// file-local code only, so nothing built for AVX-512 can replace a copy that other files use.
#include <immintrin.h>

#include "compute/lane_loop.h"

namespace {

struct Avx512 {
    static constexpr int Width = 8;
    using D = __m512d;
    static D broadcast(double x) { return _mm512_set1_pd(x); }
    static D mul(D a, D b) { return _mm512_mul_pd(a, b); }
    static D add(D a, D b) { return _mm512_add_pd(a, b); }
    static D sub(D a, D b) { return _mm512_sub_pd(a, b); }
    static unsigned escapedBits(D s, D ten) { return _mm512_cmp_pd_mask(s, ten, _CMP_GT_OQ); }
    static unsigned nanBits(D v) { return _mm512_cmp_pd_mask(v, v, _CMP_UNORD_Q); }
    static D insert(D v, int lane, double x) {
        return _mm512_mask_broadcastsd_pd(v, static_cast<__mmask8>(1u << lane), _mm_set_sd(x));
    }
};

} // namespace

bool runAvx512Kernel(const KernelTask& task) {
    return runLanes<Avx512, 4, 2>(task);
}
