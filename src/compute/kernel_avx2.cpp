// The AVX2 kernel: four doubles a vector. Compiled with -mavx2 alone (no FMA); intrinsics and
// file-local code only, so nothing built for AVX2 can replace a copy that other files use.
#include <immintrin.h>

#include "compute/lane_loop.h"

namespace {

struct Avx2 {
    static constexpr int Width = 4;
    using D = __m256d;
    using I = __m256i;
    using M = __m256i; // all bits set in a lane that is done
    static D broadcast(double x) { return _mm256_set1_pd(x); }
    static I broadcastCount(std::int64_t x) { return _mm256_set1_epi64x(x); }
    static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
    static D add(D a, D b) { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) { return _mm256_sub_pd(a, b); }
    static M outside(D s, D ten) { return _mm256_castpd_si256(_mm256_cmp_pd(s, ten, _CMP_NLE_UQ)); }
    static M equal(I a, I b) { return _mm256_cmpeq_epi64(a, b); }
    static M orMask(M a, M b) { return _mm256_or_si256(a, b); }
    static I countUnless(I count, M done) {
        return _mm256_add_epi64(count, _mm256_andnot_si256(done, _mm256_set1_epi64x(1)));
    }
    static unsigned bits(M m) { return static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(m))); }
    static M maskOf(unsigned bits) {
        const __m256i lanes = _mm256_setr_epi64x(1, 2, 4, 8);
        return _mm256_cmpeq_epi64(_mm256_and_si256(_mm256_set1_epi64x(bits), lanes), lanes);
    }
    static D insert(D v, int lane, double x) {
        return _mm256_blendv_pd(v, _mm256_set1_pd(x), _mm256_castsi256_pd(maskOf(1u << lane)));
    }
    static I insertCount(I v, int lane, std::int64_t x) {
        return _mm256_castpd_si256(_mm256_blendv_pd(_mm256_castsi256_pd(v),
                                                     _mm256_castsi256_pd(_mm256_set1_epi64x(x)),
                                                     _mm256_castsi256_pd(maskOf(1u << lane))));
    }
    static void storeCounts(std::int64_t* out, I v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v); }
    static void storeDoubles(double* out, D v) { _mm256_storeu_pd(out, v); }
};

} // namespace

bool runAvx2Kernel(const KernelTask& task) {
    return runLanes<Avx2, 4>(task);
}
