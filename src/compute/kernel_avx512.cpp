// The AVX-512 kernel: eight doubles a vector. Compiled with -mavx512f alone; intrinsics and
// file-local code only, so nothing built for AVX-512 can replace a copy that other files use.
#include <immintrin.h>

#include "compute/lane_loop.h"

namespace {

struct Avx512 {
    static constexpr int Width = 8;
    using D = __m512d;
    using M = __mmask8;
    static D broadcast(double x) { return _mm512_set1_pd(x); }
    static void store(double* p, D v) { _mm512_store_pd(p, v); }
    static D mul(D a, D b) { return _mm512_mul_pd(a, b); }
    static D add(D a, D b) { return _mm512_add_pd(a, b); }
    static D sub(D a, D b) { return _mm512_sub_pd(a, b); }
    static unsigned escapedBits(D s, D ten) { return _mm512_cmp_pd_mask(s, ten, _CMP_GT_OQ); }
    static unsigned nanBits(D v) { return _mm512_cmp_pd_mask(v, v, _CMP_UNORD_Q); }
    static unsigned equalBits(D a, D b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
    static D laneNumbers() { return _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7); }
    static D select(M m, D a, D b) { return _mm512_mask_blend_pd(m, a, b); }
    static M notGreaterMask(D a, D b) { return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ); }
    static M escapedMask(D s, D ten) { return _mm512_cmp_pd_mask(s, ten, _CMP_GT_OQ); }
    static M firstLanes(int n) { return static_cast<M>((1u << n) - 1); }
    static M andNot(M m, M e) { return static_cast<M>(m & ~e); }
    static D addWhere(D v, M m, D x) { return _mm512_mask_add_pd(v, m, v, x); }
    static unsigned maskBits(M m) { return m; }
    static D insert(D v, int lane, double x) {
        return _mm512_mask_broadcastsd_pd(v, static_cast<__mmask8>(1u << lane), _mm_set_sd(x));
    }
};

} // namespace

bool runAvx512Kernel(const KernelTask& task) {
    return runLanes<Avx512, 4, 2>(task);
}
