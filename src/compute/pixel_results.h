#pragma once
// Writing results: a pixel's escape count and colour number, or a whole vector's colours at once.
// Internal to the kernel files, like everything they include (see lane_vector.h).
#include <cstdint>

#include "compute/colour_rule.h"
#include "compute/kernels.h"

namespace {

inline void storeResult(const KernelTask& task, std::int64_t pixel, std::int64_t k) {
    if (task.counts) task.counts[pixel] = k;
    if (task.colours) task.colours[pixel] = colourOfCount(k, task.depth);
}

// Whole vectors of the quick pass whose every lane ended there are written at once, when colours
// alone are asked for (the program's way); true when this did it.
template <class V>
bool storeWholeVector(const KernelTask& task, std::int64_t firstPixel, int lanes, bool allEnded,
                      typename V::D counts, typename V::D depth) {
    if (!allEnded || lanes != V::Width || !task.colours || task.counts) return false;
    V::storeColours(task.colours + firstPixel, counts, depth);
    return true;
}

} // namespace
