// The AVX-512 kernel: eight doubles a vector. Compiled with -mavx512f alone; intrinsics and
// file-local code only, so nothing built for AVX-512 can replace a copy that other files use.
#include <immintrin.h>

#include "compute/lane_loop.h"

namespace {

struct Avx512 {
    static constexpr int Width = 8;
    using D = __m512d;
    using I = __m512i;
    using M = __mmask8;
    static D broadcast(double x) { return _mm512_set1_pd(x); }
    static I broadcastCount(std::int64_t x) { return _mm512_set1_epi64(x); }
    static D mul(D a, D b) { return _mm512_mul_pd(a, b); }
    static D add(D a, D b) { return _mm512_add_pd(a, b); }
    static D sub(D a, D b) { return _mm512_sub_pd(a, b); }
    static M outside(D s, D ten) { return _mm512_cmp_pd_mask(s, ten, _CMP_NLE_UQ); }
    static M equal(I a, I b) { return _mm512_cmpeq_epi64_mask(a, b); }
    static M orMask(M a, M b) { return static_cast<M>(a | b); }
    static I countUnless(I count, M done) {
        return _mm512_mask_add_epi64(count, static_cast<M>(~done), count, _mm512_set1_epi64(1));
    }
    static unsigned bits(M m) { return m; }
    static M maskOf(unsigned bits) { return static_cast<M>(bits); }
    static D insert(D v, int lane, double x) {
        return _mm512_mask_broadcastsd_pd(v, static_cast<M>(1u << lane), _mm_set_sd(x));
    }
    static I insertCount(I v, int lane, std::int64_t x) {
        return _mm512_mask_set1_epi64(v, static_cast<M>(1u << lane), x);
    }
    static void storeCounts(std::int64_t* out, I v) { _mm512_storeu_si512(out, v); }
    static void storeDoubles(double* out, D v) { _mm512_storeu_pd(out, v); }
};

} // namespace

bool runAvx512Kernel(const KernelTask& task) {
    return runLanes<Avx512, 4>(task);
}
