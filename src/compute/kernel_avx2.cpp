// The AVX2 kernel: four doubles a vector. Compiled with -mavx2 alone (no FMA); intrinsics and
// file-local code only, so nothing built for AVX2 can replace a copy that other files use.
#include <immintrin.h>

#include "compute/lane_loop.h" // internal code only, built here for this instruction set

namespace {

struct Avx2 {
    static constexpr int Width = 4;
    using D = __m256d;
    using M = __m256d; // all ones in a chosen lane
    static D broadcast(double x) { return _mm256_set1_pd(x); }
    static void store(double* p, D v) { _mm256_store_pd(p, v); }
    static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
    static D add(D a, D b) { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) { return _mm256_sub_pd(a, b); }
    static unsigned escapedBits(D s, D ten) {
        return static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(s, ten, _CMP_GT_OQ)));
    }
    static unsigned nanBits(D v) {
        return static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(v, v, _CMP_UNORD_Q)));
    }
    static unsigned equalBits(D a, D b) {
        return static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_EQ_OQ)));
    }
    static D laneNumbers() { return _mm256_setr_pd(0, 1, 2, 3); }
    static D select(M m, D a, D b) { return _mm256_blendv_pd(a, b, m); }
    static M notGreaterMask(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
    static M escapedMask(D s, D ten) { return _mm256_cmp_pd(s, ten, _CMP_GT_OQ); }
    static M firstLanes(int n) {
        return _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_set1_epi64x(n), _mm256_setr_epi64x(0, 1, 2, 3)));
    }
    static M andNot(M m, M e) { return _mm256_andnot_pd(e, m); }
    static D addWhere(D v, M m, D x) { return _mm256_add_pd(v, _mm256_and_pd(m, x)); } // v + 0 is v
    static unsigned maskBits(M m) { return static_cast<unsigned>(_mm256_movemask_pd(m)); }
    static void storeColours(std::int8_t* out, D k, D depth) {
        // colourOfCount (colour_rule.h) in doubles: C * floor(k / C) - k + C for the cycle C, exact;
        // NotDrawn at the depth
        constexpr double cycle = ColourCycle;
        const D cycles = _mm256_floor_pd(_mm256_mul_pd(k, _mm256_set1_pd(1 / cycle)));
        D colour = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(cycles, _mm256_set1_pd(cycle)), k),
                                 _mm256_set1_pd(cycle));
        colour = _mm256_blendv_pd(_mm256_set1_pd(NotDrawn), colour, _mm256_cmp_pd(k, depth, _CMP_LT_OQ));
        const __m128i words = _mm256_cvttpd_epi32(colour);
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(words, words), words);
        const int four = _mm_cvtsi128_si32(bytes);
        __builtin_memcpy(out, &four, sizeof four);
    }
    static D insert(D v, int lane, double x) {
        const __m256i lanes = _mm256_setr_epi64x(0, 1, 2, 3);
        const __m256d chosen = _mm256_castsi256_pd(_mm256_cmpeq_epi64(lanes, _mm256_set1_epi64x(lane)));
        return _mm256_blendv_pd(v, _mm256_set1_pd(x), chosen);
    }
};

} // namespace

bool runAvx2Kernel(const KernelTask& task) {
    return runLanes<Avx2, 4, 2>(task);
}
