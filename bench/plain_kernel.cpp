// The plain reference kernel. Compiled with -mavx512f alone; intrinsics and file-local code only.
//
// Each vector holds 8 neighbouring rows and takes 8 steps between escape tests. An orbit that left
// the circle of radius sqrt(10) stays outside while |c| < 3 (|z^2 + c| > 10 - 3), so the test of the
// block's last point says whether any of its 8 tests would have seen an escape; an overflow to
// infinity or NaN says so too. The exact step is then found again from the point saved at the block's
// start. Columns with |c| >= 3 somewhere run one step per test.
#include <immintrin.h>

#include "plain_kernel.h"

namespace {

constexpr int Lanes = 8;
constexpr int Slots = 4;
constexpr std::int64_t Block = 8;

inline std::int8_t colourOf(std::int64_t k, std::int64_t depth) {
    return k < depth ? static_cast<std::int8_t>((k / 16) * 16 - k + 16) : std::int8_t{-1};
}

// The count of the first of the next `steps` tests that sees the orbit from (zr, zi) escape, the
// first being the test of step `index`; the depth when none does.
inline std::int64_t countFrom(double zr, double zi, double cr, double ci, std::int64_t index,
                              std::int64_t steps, std::int64_t depth) {
    for (std::int64_t m = 0; m < steps; ++m) {
        const double a = zr * zr;
        const double b = zi * zi;
        if (a + b > 10.0) return index + m + 1;
        zi = ci + (2 * zr) * zi;
        zr = cr + (a - b);
    }
    return depth;
}

// One vector's rows: where they are, their orbits' step n (z_n is in the registers), and the lanes done.
struct Slot {
    std::int64_t x = 0, y0 = 0, n = 0;
    int lanes = 0; // 0: no rows left to take
    unsigned done = 0xFF;
    double cr = 0;
    alignas(64) double ci[Lanes];
    alignas(64) std::int64_t counts[Lanes];
};

struct Cursor {
    const PlainSection& s;
    bool (*nextColumn)(void*, std::int64_t&);
    void* context;
    std::int8_t* colours;
    std::int64_t x = -1, y = 0;
    bool near = false; // the whole column has |c| < 3
    bool more = true;
};

bool nearColumn(const PlainSection& s, double cr) {
    const double firstCi = s.offsetIm;
    const double lastCi = s.offsetIm + s.stepIm * static_cast<double>(s.rows - 1);
    return cr * cr + firstCi * firstCi < 9 && cr * cr + lastCi * lastCi < 9; // |c| is largest at an end
}

void writeColours(const Cursor& cursor, const Slot& slot) {
    for (int l = 0; l < slot.lanes; ++l)
        cursor.colours[slot.x * cursor.s.rows + slot.y0 + l] = colourOf(slot.counts[l], cursor.s.depth);
}

// Loads the next rows into the slot; lanes = 0 when none is left. Far columns are done here, alone.
void loadSlot(Cursor& cursor, Slot& slot) {
    const PlainSection& s = cursor.s;
    for (;;) {
        if (cursor.x < 0 || cursor.y >= s.rows) {
            if (!cursor.more || !cursor.nextColumn(cursor.context, cursor.x)) {
                cursor.more = false;
                slot.lanes = 0;
                slot.done = 0xFF;
                return;
            }
            cursor.y = 0;
            cursor.near = nearColumn(s, s.offsetRe + s.stepRe * static_cast<double>(cursor.x));
        }
        slot.x = cursor.x;
        slot.y0 = cursor.y;
        slot.lanes = s.rows - cursor.y < Lanes ? static_cast<int>(s.rows - cursor.y) : Lanes;
        cursor.y += slot.lanes;
        slot.cr = s.offsetRe + s.stepRe * static_cast<double>(slot.x);
        for (int l = 0; l < Lanes; ++l) slot.ci[l] = s.offsetIm + s.stepIm * static_cast<double>(slot.y0 + l);
        if (cursor.near) break;
        for (int l = 0; l < slot.lanes; ++l)
            slot.counts[l] = countFrom(slot.cr, slot.ci[l], slot.cr, slot.ci[l], 0, s.depth, s.depth);
        writeColours(cursor, slot);
    }
    const __m512d zr = _mm512_set1_pd(slot.cr);
    const __m512d zi = _mm512_load_pd(slot.ci);
    slot.n = 0;
    // z_0 = c is tested here; each block then steps from z_n to z_n+8 and tests z_n+8
    const __m512d s0 = _mm512_add_pd(_mm512_mul_pd(zr, zr), _mm512_mul_pd(zi, zi));
    const unsigned out = _mm512_cmp_pd_mask(s0, _mm512_set1_pd(10.0), _CMP_GT_OQ);
    slot.done = ~((1u << slot.lanes) - 1) & 0xFF;
    for (int l = 0; l < slot.lanes; ++l)
        if (out & (1u << l)) slot.counts[l] = 1;
    slot.done |= out;
}

// After a block: finds the exact count of lanes that escaped in it, and of every lane when the next
// block would pass the depth. True when all of the slot's lanes are done.
bool settleSlot(const PlainSection& s, Slot& slot, __m512d zr, __m512d zi, const double* savedZr,
                const double* savedZi) {
    const __m512d end = _mm512_add_pd(_mm512_mul_pd(zr, zr), _mm512_mul_pd(zi, zi));
    const unsigned out = _mm512_cmp_pd_mask(end, _mm512_set1_pd(10.0), _CMP_NLE_UQ) & ~slot.done & 0xFF;
    for (int l = 0; l < Lanes; ++l) {
        if (!(out & (1u << l))) continue;
        // the tests of z_n+1 .. z_n+8, from the saved z_n stepped once; none: a NaN orbit
        const double a = savedZr[l] * savedZr[l];
        const double b = savedZi[l] * savedZi[l];
        slot.counts[l] = countFrom(slot.cr + (a - b), slot.ci[l] + (2 * savedZr[l]) * savedZi[l], slot.cr,
                                   slot.ci[l], slot.n + 1, Block, s.depth);
    }
    slot.done |= out;
    slot.n += Block;
    if (slot.done == 0xFF || slot.n + Block <= s.depth - 1) return slot.done == 0xFF;
    alignas(64) double lastZr[Lanes], lastZi[Lanes];
    _mm512_store_pd(lastZr, zr);
    _mm512_store_pd(lastZi, zi);
    for (int l = 0; l < slot.lanes; ++l)
        if (!(slot.done & (1u << l)))
            slot.counts[l] =
                countFrom(lastZr[l], lastZi[l], slot.cr, slot.ci[l], slot.n, s.depth - slot.n, s.depth);
    slot.done = 0xFF;
    return true;
}

} // namespace

void plainKernelColours(const PlainSection& s, bool (*nextColumn)(void* context, std::int64_t& x),
                        void* context, std::int8_t* colours) {
    Cursor cursor{s, nextColumn, context, colours};
    Slot slots[Slots];
    __m512d zr[Slots], zi[Slots], cr[Slots], ci[Slots];
    const __m512d two = _mm512_set1_pd(2.0);
    int busy = 0;
    for (int i = 0; i < Slots; ++i) {
        loadSlot(cursor, slots[i]);
        zr[i] = cr[i] = _mm512_set1_pd(slots[i].cr);
        zi[i] = ci[i] = _mm512_load_pd(slots[i].ci);
        busy += slots[i].lanes > 0;
    }
    // a slot loaded at depth 1 or less ends at once
    const bool shallow = s.depth - 1 < Block;
    while (busy > 0) {
        alignas(64) double savedZr[Slots][Lanes], savedZi[Slots][Lanes];
        for (int i = 0; i < Slots; ++i) {
            _mm512_store_pd(savedZr[i], zr[i]);
            _mm512_store_pd(savedZi[i], zi[i]);
        }
        if (!shallow) {
#pragma GCC unroll 8
            for (std::int64_t m = 0; m < Block; ++m)
#pragma GCC unroll 4
                for (int i = 0; i < Slots; ++i) {
                    const __m512d a = _mm512_mul_pd(zr[i], zr[i]);
                    const __m512d b = _mm512_mul_pd(zi[i], zi[i]);
                    zi[i] = _mm512_add_pd(ci[i], _mm512_mul_pd(_mm512_mul_pd(two, zr[i]), zi[i]));
                    zr[i] = _mm512_add_pd(cr[i], _mm512_sub_pd(a, b));
                }
        }
        busy = 0;
        for (int i = 0; i < Slots; ++i) {
            Slot& slot = slots[i];
            if (slot.lanes == 0) continue;
            const bool ended = shallow ? true : settleSlot(s, slot, zr[i], zi[i], savedZr[i], savedZi[i]);
            if (shallow) {
                for (int l = 0; l < slot.lanes; ++l)
                    if (!(slot.done & (1u << l)))
                        slot.counts[l] =
                            countFrom(slot.cr, slot.ci[l], slot.cr, slot.ci[l], 0, s.depth, s.depth);
            }
            if (ended) {
                writeColours(cursor, slot);
                loadSlot(cursor, slot);
                zr[i] = cr[i] = _mm512_set1_pd(slot.cr);
                zi[i] = ci[i] = _mm512_load_pd(slot.ci);
            }
            busy += slot.lanes > 0;
        }
    }
}
