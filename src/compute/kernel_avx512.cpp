// The AVX-512 kernel: eight doubles a vector. Compiled with -mavx512f alone; intrinsics and
// file-local code only, so nothing built for AVX-512 can replace a copy that other files use.
#include <immintrin.h>

#include "compute/lane_loop.h" // internal code only, built here for this instruction set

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
    static void storeColours(std::int8_t* out, D k, D depth) {
        // colourOfCount (colour_rule.h) in doubles: C * floor(k / C) - k + C for the cycle C, exact;
        // NotDrawn at the depth
        constexpr double cycle = ColourCycle;
        const D cycles = _mm512_maskz_roundscale_pd(0xFF, _mm512_mul_pd(k, _mm512_set1_pd(1 / cycle)),
                                                    _MM_FROUND_TO_NEG_INF);
        D colour = _mm512_add_pd(_mm512_sub_pd(_mm512_mul_pd(cycles, _mm512_set1_pd(cycle)), k),
                                 _mm512_set1_pd(cycle));
        colour =
            _mm512_mask_blend_pd(_mm512_cmp_pd_mask(k, depth, _CMP_LT_OQ), _mm512_set1_pd(NotDrawn), colour);
        // the masked form: the plain one leaves lanes undefined, which GCC 12 takes for uninitialised
        const __m256i words = _mm512_maskz_cvttpd_epi32(0xFF, colour);
        const __m256i halves = _mm256_packs_epi32(words, words);  // in each half: words 0-3 or 4-7, twice
        const __m256i bytes = _mm256_packs_epi16(halves, halves); // and their low bytes first
        const int low = _mm256_cvtsi256_si32(bytes);
        const int high = _mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1));
        __builtin_memcpy(out, &low, sizeof low);
        __builtin_memcpy(out + 4, &high, sizeof high);
    }
    static D insert(D v, int lane, double x) {
        return _mm512_mask_broadcastsd_pd(v, static_cast<__mmask8>(1u << lane), _mm_set_sd(x));
    }
};

} // namespace

bool runAvx512Kernel(const KernelTask& task) {
    return runLanes<Avx512, 4, 2>(task);
}
