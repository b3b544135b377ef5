#pragma once
// The loop every kernel runs, written once over a vector type V: included by each kernel file, whose
// own instruction-set flags then compile it. Everything here has internal linkage and uses no
// standard-library template, so no copy built for a wider instruction set can leak to other files.
//
// V provides: Width (lanes), the types D (doubles), I (64-bit counts) and M (a lane mask), and
// broadcast, broadcastCount, mul, add, sub, outside (s > 10 or NaN), equal, orMask,
// countUnless (+1 where not done), bits, maskOf, insert, insertCount, storeCounts, storeDoubles.
#include <cstdint>

#include "compute/kernels.h"

namespace {

constexpr std::int64_t StopCheckRounds = 4096; // rounds of the lane loop between two looks at the stop flag

template <class V>
struct LaneGroup {
    typename V::D zr, zi, cr, ci;
    typename V::I count;             // steps taken; frozen once the lane is done
    typename V::M done;              // escaped, reached the depth, or idle
    unsigned idle;                   // lanes without a pixel: every pixel of the task is taken
    std::int64_t pixel[V::Width];    // index of each lane's pixel in the task's buffers, -1 for none
};

// Pixels handed to the lanes in buffer order: down each column, then the next column.
struct PixelCursor {
    const KernelTask* task;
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

// Records the lanes that are done and gives each the next pixel (or makes it idle). s holds a + b of
// the step just taken: a lane that stopped on NaN never escapes, so its count is the depth.
template <class V>
__attribute__((always_inline)) inline void refill(LaneGroup<V>& g, typename V::D s, PixelCursor& cursor) {
    const KernelTask& task = *cursor.task;
    const unsigned finished = V::bits(g.done) & ~g.idle;
    std::int64_t counts[V::Width];
    double sums[V::Width];
    V::storeCounts(counts, g.count);
    V::storeDoubles(sums, s);
    for (int lane = 0; lane < V::Width; ++lane) {
        if (!(finished & (1u << lane))) continue;
        if (g.pixel[lane] >= 0) storeResult(task, g.pixel[lane], sums[lane] != sums[lane] ? task.depth : counts[lane]);
        double cr = 0;
        double ci = 0;
        if (cursor.left) {
            cr = cursor.cr;
            ci = task.offsetIm + task.stepIm * static_cast<double>(cursor.row);
            g.pixel[lane] = cursor.next++;
            if (++cursor.row > task.lastRow) {
                cursor.row = task.firstRow;
                if (++cursor.column > task.lastColumn)
                    cursor.left = false;
                else
                    cursor.cr = task.offsetRe + task.stepRe * static_cast<double>(cursor.column);
            }
        } else {
            g.idle |= 1u << lane; // an idle lane iterates the origin, which stays put
            g.pixel[lane] = -1;
        }
        g.cr = V::insert(g.cr, lane, cr);
        g.ci = V::insert(g.ci, lane, ci);
        g.zr = V::insert(g.zr, lane, cr);
        g.zi = V::insert(g.zi, lane, ci);
        g.count = V::insertCount(g.count, lane, 0);
    }
    g.done = V::maskOf(g.idle);
}

// Groups independent vectors run side by side, so that one orbit step's latency hides behind the others.
template <class V, int Groups>
bool runLanes(const KernelTask& task) {
    constexpr unsigned AllLanes = (1u << V::Width) - 1;
    PixelCursor cursor{&task, 0, task.firstColumn, task.firstRow,
                       task.offsetRe + task.stepRe * static_cast<double>(task.firstColumn),
                       task.firstColumn <= task.lastColumn && task.firstRow <= task.lastRow};
    const typename V::D ten = V::broadcast(10.0);
    const typename V::D two = V::broadcast(2.0);
    const typename V::I limit = V::broadcastCount(task.depth);

    LaneGroup<V> groups[Groups];
#pragma GCC unroll 8
    for (int i = 0; i < Groups; ++i) {
        LaneGroup<V>& g = groups[i];
        g.zr = g.zi = g.cr = g.ci = V::broadcast(0.0);
        g.count = V::broadcastCount(0);
        g.done = V::maskOf(AllLanes);
        g.idle = 0;
        for (int lane = 0; lane < V::Width; ++lane) g.pixel[lane] = -1;
        refill(g, g.zr, cursor);
    }

    std::int64_t untilStopCheck = StopCheckRounds;
    for (;;) {
        unsigned anyFinished = 0;
        typename V::D sums[Groups];
#pragma GCC unroll 8
        for (int i = 0; i < Groups; ++i) {
            LaneGroup<V>& g = groups[i];
            // Exactly the straightforward loop's operations, in its order, lane by lane.
            const typename V::D a = V::mul(g.zr, g.zr);
            const typename V::D b = V::mul(g.zi, g.zi);
            g.zi = V::add(g.ci, V::mul(V::mul(two, g.zr), g.zi));
            g.zr = V::add(g.cr, V::sub(a, b));
            sums[i] = V::add(a, b);
            g.count = V::countUnless(g.count, g.done);
            g.done = V::orMask(g.done, V::orMask(V::outside(sums[i], ten), V::equal(g.count, limit)));
            anyFinished |= V::bits(g.done) & ~g.idle;
        }
        if (anyFinished) {
            bool busy = false;
#pragma GCC unroll 8
            for (int i = 0; i < Groups; ++i) {
                LaneGroup<V>& g = groups[i];
                if (V::bits(g.done) & ~g.idle) refill(g, sums[i], cursor);
                busy = busy || g.idle != AllLanes;
            }
            if (!busy) return true;
        }
        if (--untilStopCheck == 0) {
            untilStopCheck = StopCheckRounds;
            if (task.stopped && task.stopped(task.context)) return false;
        }
    }
}

} // namespace
