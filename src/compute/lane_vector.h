#pragma once
// What the engine's loops share: their constants, the shape of the vector type V they are written
// over, and small helpers. Included only into kernel files, each compiled with its own
// instruction-set flags: everything here has internal linkage and uses no standard-library template,
// so no copy built for a wider instruction set can replace one that other files use.
//
// V provides Width (lanes), the double vector D, its lane mask M and:
//   broadcast, store, mul, add, sub, insert (one lane set);
//   escapedBits (lanes with s > 10; NaN is not), nanBits (lanes holding NaN), equalBits, as bits;
//   laneNumbers (0, 1, ...), select(m, a, b) (b in the lanes of m);
//   escapedMask, notGreaterMask, firstLanes(n), andNot(m, e) = m and not e, addWhere(v, m, x),
//   maskBits, on masks;
//   storeColours(out, k, depth): colourOfCount (colour_rule.h) of counts k (whole numbers up to the
//   depth) to Width bytes, as storeResult writes them.
#include <cstdint>

#include "compute/kernels.h"

namespace {

constexpr std::int64_t QuickSteps = 16;        // steps of the quick pass
constexpr int QueueCapacity = 256;             // pixels the quick pass hands on at a time
constexpr std::int64_t StopCheckBlocks = 1024; // blocks of steps between two looks at the stop flag
constexpr std::int64_t LookDistance = 16;      // steps between two looks for NaN and cycles
constexpr std::int64_t FirstSaveAge = 32;      // the first step count at which an orbit is saved
constexpr int OpenRunSlots = 64; // runs of columns a call holds at once, some of whose pixels are left

// The width assumptions of the loops, checked once per vector type.
template <class V>
constexpr bool checkShape() {
    static_assert(V::Width == 1 || V::Width == 2 || V::Width == 4 || V::Width == 8,
                  "lane bits live in an unsigned and colours are stored 1, 4 or 8 at a time");
    static_assert(V::Width < 32, "1u << Width and the all-lanes mask must fit an unsigned");
    static_assert(sizeof(typename V::D) == V::Width * sizeof(double), "a vector is Width doubles");
    static_assert(QueueCapacity % V::Width == 0, "the queue holds whole vectors");
    return true;
}

inline std::int64_t saturatedSum(std::int64_t a, std::int64_t b) {
    return a > INT64_MAX - b ? INT64_MAX : a + b;
}

} // namespace
