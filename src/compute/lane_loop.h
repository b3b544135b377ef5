#pragma once
// The loop every kernel runs, written once over a vector type V: included by each kernel file, whose
// own instruction-set flags then compile it. Everything here has internal linkage and uses no
// standard-library template, so no copy built for a wider instruction set can leak to other files.
//
// V provides Width (lanes), the double vector D and broadcast, mul, add, sub, insert (one lane set),
// escapedBits (lanes with s > 10; NaN is not) and nanBits (lanes holding NaN), as bits per lane.
#include <cstdint>

#include "compute/kernels.h"

namespace {

constexpr std::int64_t StopCheckBlocks = 1024; // blocks of steps between two looks at the stop flag
constexpr std::int64_t NaNCheckBlocks = 16;    // at most this many blocks pass before NaN lanes end

// The orbit state of one vector of lanes, apart from the bookkeeping, so that it stays in registers.
template <class V>
struct LaneOrbits {
    typename V::D zr, zi, cr, ci;
};

template <class V>
struct LaneBooks {
    unsigned idle;                // lanes without a pixel: every pixel of the task is taken
    std::int64_t pixel[V::Width]; // index of each lane's pixel in the task's buffers
    std::int64_t start[V::Width]; // the step count of the loop when the lane's orbit began
};

// Pixels handed to the lanes in buffer order: down each column, then the next column.
struct PixelCursor {
    std::int64_t next;
    std::int64_t column;
    std::int64_t row;
    double cr;
    bool left;
};

inline void storeResult(const KernelTask& task, std::int64_t pixel, std::int64_t k) {
    if (task.counts) task.counts[pixel] = k;
    if (task.colours)
        task.colours[pixel] = k < task.depth ? static_cast<std::int8_t>((k / 16) * 16 - k + 16) : std::int8_t{-1};
}

inline std::int64_t saturatedSum(std::int64_t a, std::int64_t b) {
    return a > INT64_MAX - b ? INT64_MAX : a + b;
}

// Gives a lane the next pixel, or makes it idle: an idle lane iterates the origin, which stays put.
template <class V>
__attribute__((always_inline)) inline void startLane(const KernelTask& task, LaneOrbits<V>& g,
                                                     LaneBooks<V>& books, int lane, PixelCursor& cursor,
                                                     std::int64_t step) {
    double cr = 0;
    double ci = 0;
    if (cursor.left) {
        cr = cursor.cr;
        ci = task.offsetIm + task.stepIm * static_cast<double>(cursor.row);
        books.pixel[lane] = cursor.next++;
        books.start[lane] = step;
        if (++cursor.row > task.lastRow) {
            cursor.row = task.firstRow;
            if (++cursor.column > task.lastColumn)
                cursor.left = false;
            else
                cursor.cr = task.offsetRe + task.stepRe * static_cast<double>(cursor.column);
        }
    } else {
        books.idle |= 1u << lane;
    }
    g.cr = V::insert(g.cr, lane, cr);
    g.ci = V::insert(g.ci, lane, ci);
    g.zr = V::insert(g.zr, lane, cr);
    g.zi = V::insert(g.zi, lane, ci);
}

// Groups independent vectors run side by side, so that one step's latency hides behind the others'.
// Steps run in blocks of Steps; after a block, escapedAt[g][s] says which lanes of group g saw
// a + b > 10 at step s of the block. Lanes go on with the orbit after their escape until the block
// ends; their count is the step of the first escape, capped at the depth.
template <class V, int Groups, int Steps>
bool runLanes(const KernelTask& task) {
    constexpr unsigned AllLanes = (1u << V::Width) - 1;
    const std::int64_t depth = task.depth;
    PixelCursor cursor{0, task.firstColumn, task.firstRow,
                       task.offsetRe + task.stepRe * static_cast<double>(task.firstColumn),
                       task.firstColumn <= task.lastColumn && task.firstRow <= task.lastRow};
    const typename V::D ten = V::broadcast(10.0);
    const typename V::D two = V::broadcast(2.0);

    std::int64_t step = 0; // steps taken by the loop so far
    LaneOrbits<V> groups[Groups];
    LaneBooks<V> books[Groups];
#pragma GCC unroll 8
    for (int i = 0; i < Groups; ++i) {
        LaneOrbits<V>& g = groups[i];
        g.zr = g.zi = g.cr = g.ci = V::broadcast(0.0);
        books[i].idle = 0;
        for (int lane = 0; lane < V::Width; ++lane) {
            books[i].pixel[lane] = -1;
            books[i].start[lane] = 0;
            startLane(task, g, books[i], lane, cursor, step);
        }
    }
    std::int64_t nextLimit = depth; // no lane reaches the depth before this step count
    std::int64_t untilStopCheck = StopCheckBlocks;
    std::int64_t untilNaNCheck = NaNCheckBlocks;

    for (;;) {
        unsigned escapedAt[Groups][Steps];
        unsigned anyEscaped = 0;
#pragma GCC unroll 8
        for (int s = 0; s < Steps; ++s) {
#pragma GCC unroll 8
            for (int i = 0; i < Groups; ++i) {
                LaneOrbits<V>& g = groups[i];
                // Exactly the straightforward loop's operations, in its order, lane by lane.
                const typename V::D a = V::mul(g.zr, g.zr);
                const typename V::D b = V::mul(g.zi, g.zi);
                g.zi = V::add(g.ci, V::mul(V::mul(two, g.zr), g.zi));
                g.zr = V::add(g.cr, V::sub(a, b));
                escapedAt[i][s] = V::escapedBits(V::add(a, b), ten);
                anyEscaped |= escapedAt[i][s];
            }
        }
        step += Steps;
        const bool limitReached = step >= nextLimit;
        const bool nanCheck = --untilNaNCheck == 0;
        if (anyEscaped || limitReached || nanCheck) {
            if (nanCheck) untilNaNCheck = NaNCheckBlocks;
            bool busy = false;
#pragma GCC unroll 8
            for (int i = 0; i < Groups; ++i) {
                LaneOrbits<V>& g = groups[i];
                LaneBooks<V>& lanes = books[i];
                unsigned escaped = 0;
                for (int s = 0; s < Steps; ++s) escaped |= escapedAt[i][s];
                // A NaN orbit never escapes: its count is the depth, whenever it is noticed.
                const unsigned nan = nanCheck ? V::nanBits(g.zr) : 0u;
                unsigned candidates = (escaped | nan | (limitReached ? AllLanes : 0u)) & ~lanes.idle;
                while (candidates) {
                    const int lane = __builtin_ctz(candidates);
                    candidates &= candidates - 1;
                    const unsigned bit = 1u << lane;
                    const std::int64_t taken = step - lanes.start[lane];
                    std::int64_t k = 0;
                    if (escaped & bit) {
                        int first = 0;
                        while (!(escapedAt[i][first] & bit)) ++first;
                        k = taken - (Steps - 1 - first);
                        if (k > depth) k = depth;
                    } else if ((nan & bit) || taken >= depth) {
                        k = depth;
                    } else {
                        continue;
                    }
                    storeResult(task, lanes.pixel[lane], k);
                    startLane(task, g, lanes, lane, cursor, step);
                }
                busy = busy || lanes.idle != AllLanes;
            }
            if (!busy) return true;
            if (limitReached) {
                nextLimit = INT64_MAX;
                for (const LaneBooks<V>& lanes : books)
                    for (int lane = 0; lane < V::Width; ++lane)
                        if (!(lanes.idle & (1u << lane)) && saturatedSum(lanes.start[lane], depth) < nextLimit)
                            nextLimit = saturatedSum(lanes.start[lane], depth);
            }
        }
        if (--untilStopCheck == 0) {
            untilStopCheck = StopCheckBlocks;
            if (task.stopped && task.stopped(task.context)) return false;
        }
    }
}

} // namespace
