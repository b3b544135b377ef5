#pragma once
// The quick pass: every pixel first runs a few steps, a vector of neighbouring rows of one column at
// a time, several vectors side by side. The many pixels that escape early are finished here at
// almost no cost per pixel; the rest wait in the queue, with their orbit so far, for a lane of the
// lane loop. Internal to the kernel files, like everything they include (see lane_vector.h).
#include <cstdint>

#include "compute/kernels.h"
#include "compute/lane_vector.h"
#include "compute/open_runs.h"
#include "compute/pixel_results.h"

namespace {

// Pixels that outlived the quick pass, with their orbit after QuickSteps steps.
struct SurvivorQueue {
    double zr[QueueCapacity];
    double zi[QueueCapacity];
    double cr[QueueCapacity];
    double ci[QueueCapacity];
    std::int64_t pixel[QueueCapacity];
    int slot[QueueCapacity];
    int head = 0;
    int size = 0;
};

// A vector of the quick pass: neighbouring rows of one column.
struct QuickChunk {
    int lanes; // the pixels it holds; the lanes past them only fill up
    int slot;
    std::int64_t firstPixel;
    double cr;
};

// Its helpers are inlined, so that the vectors stay in registers.
template <class V, int Chunks>
struct QuickVectors {
    QuickChunk chunk[Chunks];
    typename V::D cr[Chunks], ci[Chunks], zr[Chunks], zi[Chunks], count[Chunks];
    typename V::M alive[Chunks];
};

// Fills the vectors with the cursor's next pixels; a vector without pixels holds none (lanes 0).
template <class V, int Chunks>
__attribute__((always_inline)) inline void loadQuickVectors(const KernelTask& task, OpenRuns& runs,
                                                            QuickVectors<V, Chunks>& q) {
    constexpr int W = V::Width;
#pragma GCC unroll 8
    for (int c = 0; c < Chunks; ++c) {
        const bool any = c == 0 || runs.havePixels(task);
        const std::int64_t rowsLeft = any ? task.lastRow - runs.row + 1 : 0;
        q.chunk[c].lanes = rowsLeft < W ? static_cast<int>(rowsLeft) : W;
        q.chunk[c].slot = runs.current;
        q.chunk[c].firstPixel = runs.next;
        q.chunk[c].cr = runs.cr;
        q.cr[c] = V::broadcast(runs.cr);
        const typename V::D rows = V::add(V::broadcast(static_cast<double>(runs.row)), V::laneNumbers());
        q.ci[c] = V::add(V::broadcast(task.offsetIm), V::mul(V::broadcast(task.stepIm), rows));
        q.zr[c] = q.cr[c];
        q.zi[c] = q.ci[c];
        q.count[c] = V::broadcast(0.0);
        q.alive[c] = V::firstLanes(q.chunk[c].lanes);
        if (any) runs.advanceBy(task, q.chunk[c].lanes);
    }
}

// Up to `steps` steps of every vector; a lane's count is the steps it took up to and including the
// one whose test saw it escape, as the straightforward loop counts.
template <class V, int Chunks>
__attribute__((always_inline)) inline void stepQuickVectors(QuickVectors<V, Chunks>& q, std::int64_t steps) {
    const typename V::D ten = V::broadcast(10.0);
    const typename V::D two = V::broadcast(2.0);
    const typename V::D one = V::broadcast(1.0);
    for (std::int64_t s = 0; s < steps; ++s) {
        unsigned running = 0;
#pragma GCC unroll 8
        for (int c = 0; c < Chunks; ++c) {
            // Exactly the straightforward loop's operations, in its order, lane by lane.
            const typename V::D a = V::mul(q.zr[c], q.zr[c]);
            const typename V::D b = V::mul(q.zi[c], q.zi[c]);
            q.zi[c] = V::add(q.ci[c], V::mul(V::mul(two, q.zr[c]), q.zi[c]));
            q.zr[c] = V::add(q.cr[c], V::sub(a, b));
            q.count[c] = V::addWhere(q.count[c], q.alive[c], one); // the lanes still running take this step
            q.alive[c] = V::andNot(q.alive[c], V::escapedMask(V::add(a, b), ten));
            running |= V::maskBits(q.alive[c]);
        }
        if (running == 0) break;
    }
}

// Writes the pixels that ended and queues the others; returns the pixels written.
template <class V, int Chunks>
__attribute__((always_inline)) inline std::int64_t
handOverQuickVector(const KernelTask& task, OpenRuns& runs, SurvivorQueue& queue,
                    const QuickVectors<V, Chunks>& q, int c) {
    constexpr int W = V::Width;
    const QuickChunk& chunk = q.chunk[c];
    const unsigned running = V::maskBits(q.alive[c]);
    const bool allEnd = running == 0 || task.depth <= QuickSteps;
    if (storeWholeVector<V>(task, chunk.firstPixel, chunk.lanes, allEnd, q.count[c],
                            V::broadcast(static_cast<double>(task.depth)))) {
        runs.finish(task, chunk.slot, W);
        return W;
    }
    alignas(64) double counts[W], endZr[W], endZi[W], startZi[W];
    V::store(counts, q.count[c]);
    V::store(endZr, q.zr[c]);
    V::store(endZi, q.zi[c]);
    V::store(startZi, q.ci[c]);
    int written = 0;
    for (int lane = 0; lane < chunk.lanes; ++lane) {
        if (allEnd || !(running & (1u << lane))) {
            storeResult(task, chunk.firstPixel + lane, static_cast<std::int64_t>(counts[lane]));
            ++written;
            continue;
        }
        const int at = queue.size++;
        queue.zr[at] = endZr[lane];
        queue.zi[at] = endZi[lane];
        queue.cr[at] = chunk.cr;
        queue.ci[at] = startZi[lane];
        queue.pixel[at] = chunk.firstPixel + lane;
        queue.slot[at] = chunk.slot;
    }
    if (written > 0) runs.finish(task, chunk.slot, written);
    return written;
}

// Runs the next pixels through the quick pass until the empty queue is nearly full or no pixel is
// left. Pixels that escape within QuickSteps steps, or reach a depth below that, are done here.
// Chunks vectors run side by side, so that one step's latency hides behind the others'.
template <class V, int Chunks, bool Counting>
void runQuickPass(const KernelTask& task, OpenRuns& runs, SurvivorQueue& queue) {
    static_assert(checkShape<V>());
    const std::int64_t steps = task.depth < QuickSteps ? task.depth : QuickSteps;
    queue.head = 0;
    queue.size = 0;
    while (queue.size <= QueueCapacity - Chunks * V::Width && runs.havePixels(task)) {
        QuickVectors<V, Chunks> q;
        loadQuickVectors(task, runs, q);
        stepQuickVectors(q, steps);
        std::int64_t written = 0;
#pragma GCC unroll 1
        for (int c = 0; c < Chunks; ++c) written += handOverQuickVector(task, runs, queue, q, c);
        if constexpr (Counting) task.tally->quickPixels += written;
    }
}

} // namespace
