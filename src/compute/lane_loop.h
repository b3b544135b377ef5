#pragma once
// The loop every kernel runs, written once over a vector type V: included by each kernel file, whose
// own instruction-set flags then compile it. Everything here has internal linkage and uses no
// standard-library template, so no copy built for a wider instruction set can leak to other files.
//
// V provides Width (lanes), the double vector D, its lane mask M and:
//   broadcast, store, mul, add, sub, insert (one lane set);
//   escapedBits (lanes with s > 10; NaN is not), nanBits (lanes holding NaN), equalBits, as bits;
//   laneNumbers (0, 1, ...), select(m, a, b) (b in the lanes of m);
//   escapedMask, notGreaterMask, firstLanes(n), andNot(m, e) = m and not e, addWhere(v, m, x),
//   maskBits, on masks;
//   storeColours(out, k, depth): the colour numbers of counts k (whole numbers up to the depth) to
//   Width bytes, as storeResult writes them.
//
// Two passes share the work. The quick pass runs every pixel for a few steps, a vector of
// neighbouring pixels at a time, and finishes the many that escape early at almost no cost per
// pixel. The lane loop takes the rest one by one into its lanes and refills a lane as soon as its
// orbit ends.
#include <cstdint>

#include "compute/kernels.h"

namespace {

constexpr std::int64_t QuickSteps = 16;        // steps of the quick pass
constexpr int QueueCapacity = 256;             // pixels the quick pass hands on at a time
constexpr std::int64_t StopCheckBlocks = 1024; // blocks of steps between two looks at the stop flag
constexpr std::int64_t LookBlocks = 8;         // blocks between two looks for NaN and cycles
constexpr std::int64_t FirstSaveAge = 32;      // the first step count at which an orbit is saved

constexpr int OpenRunSlots = 64; // runs of columns a call holds at once, some of whose pixels are left

inline void storeResult(const KernelTask& task, std::int64_t pixel, std::int64_t k) {
    if (task.counts) task.counts[pixel] = k;
    if (task.colours)
        task.colours[pixel] =
            k < task.depth ? static_cast<std::int8_t>((k / 16) * 16 - k + 16) : std::int8_t{-1};
}

inline std::int64_t saturatedSum(std::int64_t a, std::int64_t b) {
    return a > INT64_MAX - b ? INT64_MAX : a + b;
}

// The runs of columns taken and not yet finished, and the cursor that hands out the pixels of the
// newest in buffer order: down each column, then the next column.
struct OpenRuns {
    ColumnRun run[OpenRunSlots];
    std::int64_t pixelsLeft[OpenRunSlots]; // pixels of the run not yet written; -1 for a free slot
    bool noneLeft = false;                 // the giver had no run left

    int current = -1; // the slot whose pixels the cursor hands out; -1 when all are handed out
    std::int64_t next = 0;
    std::int64_t column = 0;
    std::int64_t row = 0;
    double cr = 0;

    OpenRuns() {
        for (std::int64_t& left : pixelsLeft) left = -1;
    }

    // Makes the cursor stand on a pixel not yet handed out; false when there is none to take now.
    bool havePixels(const KernelTask& task) {
        while (current < 0) {
            if (noneLeft) return false;
            int slot = 0;
            while (slot < OpenRunSlots && pixelsLeft[slot] >= 0) ++slot;
            if (slot == OpenRunSlots) return false; // the queue holds pixels of every open run
            if (!task.takeColumns(task.context, run[slot])) {
                noneLeft = true;
                return false;
            }
            const std::int64_t rows = task.lastRow - task.firstRow + 1;
            pixelsLeft[slot] = (run[slot].last - run[slot].first + 1) * rows;
            if (pixelsLeft[slot] <= 0) {
                finish(task, slot, pixelsLeft[slot]);
                continue;
            }
            current = slot;
            column = run[slot].first;
            row = task.firstRow;
            next = (column - task.firstColumn) * rows;
            cr = task.offsetRe + task.stepRe * static_cast<double>(column);
        }
        return true;
    }

    // Moves on by n pixels, at most to the end of the current column.
    void advanceBy(const KernelTask& task, std::int64_t n) {
        next += n;
        row += n;
        if (row <= task.lastRow) return;
        row = task.firstRow;
        if (++column > run[current].last)
            current = -1;
        else
            cr = task.offsetRe + task.stepRe * static_cast<double>(column);
    }

    // n more pixels of the run in slot are written.
    void finish(const KernelTask& task, int slot, std::int64_t n) {
        pixelsLeft[slot] -= n;
        if (pixelsLeft[slot] > 0) return;
        task.columnsDone(task.context, run[slot]);
        pixelsLeft[slot] = -1;
    }
};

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

// Runs the next pixels through the quick pass until the empty queue is nearly full or no pixel is
// left. Pixels that escape within QuickSteps steps, or reach a depth below that, are done here.
// Chunks vectors run side by side, so that one step's latency hides behind the others'.
template <class V, int Chunks>
void runQuickPass(const KernelTask& task, OpenRuns& runs, SurvivorQueue& queue) {
    constexpr int W = V::Width;
    const std::int64_t steps = task.depth < QuickSteps ? task.depth : QuickSteps;
    const typename V::D ten = V::broadcast(10.0);
    const typename V::D two = V::broadcast(2.0);
    const typename V::D one = V::broadcast(1.0);
    const typename V::D depth = V::broadcast(static_cast<double>(task.depth));
    queue.head = 0;
    queue.size = 0;
    while (queue.size <= QueueCapacity - Chunks * W && runs.havePixels(task)) {
        QuickChunk chunk[Chunks];
        typename V::D cr[Chunks], ci[Chunks], zr[Chunks], zi[Chunks], count[Chunks];
        typename V::M alive[Chunks];
#pragma GCC unroll 8
        for (int c = 0; c < Chunks; ++c) {
            const bool any = c == 0 || runs.havePixels(task);
            const std::int64_t rowsLeft = any ? task.lastRow - runs.row + 1 : 0;
            chunk[c].lanes = rowsLeft < W ? static_cast<int>(rowsLeft) : W;
            chunk[c].slot = runs.current;
            chunk[c].firstPixel = runs.next;
            chunk[c].cr = runs.cr;
            cr[c] = V::broadcast(runs.cr);
            const typename V::D rows = V::add(V::broadcast(static_cast<double>(runs.row)), V::laneNumbers());
            ci[c] = V::add(V::broadcast(task.offsetIm), V::mul(V::broadcast(task.stepIm), rows));
            zr[c] = cr[c];
            zi[c] = ci[c];
            count[c] = V::broadcast(0.0);
            alive[c] = V::firstLanes(chunk[c].lanes);
            if (any) runs.advanceBy(task, chunk[c].lanes);
        }
        for (std::int64_t s = 0; s < steps; ++s) {
            unsigned running = 0;
#pragma GCC unroll 8
            for (int c = 0; c < Chunks; ++c) {
                // Exactly the straightforward loop's operations, in its order, lane by lane.
                const typename V::D a = V::mul(zr[c], zr[c]);
                const typename V::D b = V::mul(zi[c], zi[c]);
                zi[c] = V::add(ci[c], V::mul(V::mul(two, zr[c]), zi[c]));
                zr[c] = V::add(cr[c], V::sub(a, b));
                count[c] = V::addWhere(count[c], alive[c], one); // the lanes still running take this step
                alive[c] = V::andNot(alive[c], V::escapedMask(V::add(a, b), ten));
                running |= V::maskBits(alive[c]);
            }
            if (running == 0) break;
        }

#pragma GCC unroll 1
        for (int c = 0; c < Chunks; ++c) {
            alignas(64) double counts[W];
            alignas(64) double endZr[W];
            alignas(64) double endZi[W];
            alignas(64) double startZi[W];
            V::store(counts, count[c]);
            V::store(endZr, zr[c]);
            V::store(endZi, zi[c]);
            V::store(startZi, ci[c]);
            const unsigned running = V::maskBits(alive[c]);
            if ((running == 0 || task.depth <= QuickSteps) && chunk[c].lanes == W && task.colours &&
                !task.counts) {
                V::storeColours(task.colours + chunk[c].firstPixel, count[c], depth);
                runs.finish(task, chunk[c].slot, W);
                continue;
            }
            int written = 0;
            for (int lane = 0; lane < chunk[c].lanes; ++lane) {
                if (!(running & (1u << lane)) || task.depth <= QuickSteps) {
                    storeResult(task, chunk[c].firstPixel + lane, static_cast<std::int64_t>(counts[lane]));
                    ++written;
                    continue;
                }
                const int at = queue.size++;
                queue.zr[at] = endZr[lane];
                queue.zi[at] = endZi[lane];
                queue.cr[at] = chunk[c].cr;
                queue.ci[at] = startZi[lane];
                queue.pixel[at] = chunk[c].firstPixel + lane;
                queue.slot[at] = chunk[c].slot;
            }
            if (written > 0) runs.finish(task, chunk[c].slot, written);
        }
    }
}

// The orbit state of one vector of lanes, apart from the bookkeeping, so that it stays in registers.
template <class V>
struct LaneOrbits {
    typename V::D zr, zi, cr, ci;
};

template <class V>
struct LaneBooks {
    unsigned idle;                  // lanes without a pixel: none was left to take
    unsigned saved;                 // lanes whose saved orbit point belongs to their own pixel
    std::int64_t pixel[V::Width];   // index of each lane's pixel in the task's buffers
    int slot[V::Width];             // the open run it belongs to
    std::int64_t start[V::Width];   // the loop's step count at which the lane's orbit would have begun
    typename V::D savedZr, savedZi; // an earlier point of each lane's orbit
    typename V::D saveAt, interval; // the loop's step count at which to save next, and the step after that
};

// Gives a lane the next pixel that outlived the quick pass, or makes it idle: an idle lane iterates
// the origin, which stays put.
template <class V>
__attribute__((always_inline)) inline void startLane(const KernelTask& task, LaneOrbits<V>& g,
                                                     LaneBooks<V>& books, int lane, OpenRuns& runs,
                                                     SurvivorQueue& queue, std::int64_t step) {
    if (queue.size == 0) runQuickPass<V, 4>(task, runs, queue);
    double zr = 0;
    double zi = 0;
    double cr = 0;
    double ci = 0;
    if (queue.size > 0) {
        const int at = queue.head++;
        --queue.size;
        zr = queue.zr[at];
        zi = queue.zi[at];
        cr = queue.cr[at];
        ci = queue.ci[at];
        books.pixel[lane] = queue.pixel[at];
        books.slot[lane] = queue.slot[at];
        books.start[lane] = step - QuickSteps;
        books.saveAt = V::insert(books.saveAt, lane, static_cast<double>(step + FirstSaveAge - QuickSteps));
        books.interval = V::insert(books.interval, lane, static_cast<double>(FirstSaveAge));
    } else {
        books.idle |= 1u << lane;
    }
    books.saved &= ~(1u << lane);
    g.cr = V::insert(g.cr, lane, cr);
    g.ci = V::insert(g.ci, lane, ci);
    g.zr = V::insert(g.zr, lane, zr);
    g.zi = V::insert(g.zi, lane, zi);
}

// Groups independent vectors run side by side, so that one step's latency hides behind the others'.
// Steps run in blocks of Steps; after a block, escapedAt[g][s] says which lanes of group g saw
// a + b > 10 at step s of the block. Lanes go on with the orbit after their escape until the block
// ends; their count is the step of the first escape, capped at the depth.
//
// Every LookBlocks blocks the loop looks for orbits that cannot escape any more: a NaN never
// compares greater than 10, and an orbit back at a point it passed (all of its steps since then
// stayed inside) repeats those steps for ever. Both reach the depth. Each lane saves its point at
// intervals that double, so cycles of any length are found soon after the orbit settles. Step
// counts are kept in doubles for this; past 2^53 steps saves merely come at rounded times.
template <class V, int Groups, int Steps>
bool runLanes(const KernelTask& task) {
    // A lane asks for a pixel only when the queue is empty; the open runs then hold pixels of other
    // lanes or the cursor's run alone, so a slot is always free and no lane waits for one.
    static_assert(Groups * V::Width < OpenRunSlots);
    constexpr unsigned AllLanes = (1u << V::Width) - 1;
    const std::int64_t depth = task.depth;
    OpenRuns runs;
    SurvivorQueue queue;
    const typename V::D ten = V::broadcast(10.0);
    const typename V::D two = V::broadcast(2.0);

    std::int64_t step = 0; // steps taken by the loop so far
    LaneOrbits<V> groups[Groups];
    LaneBooks<V> books[Groups];
    bool busy = false;
#pragma GCC unroll 8
    for (int i = 0; i < Groups; ++i) {
        LaneOrbits<V>& g = groups[i];
        g.zr = g.zi = g.cr = g.ci = V::broadcast(0.0);
        books[i].idle = 0;
        books[i].saved = 0;
        books[i].savedZr = books[i].savedZi = books[i].saveAt = books[i].interval = V::broadcast(0.0);
        for (int lane = 0; lane < V::Width; ++lane) {
            books[i].pixel[lane] = -1;
            books[i].start[lane] = 0;
            books[i].slot[lane] = 0;
            startLane(task, g, books[i], lane, runs, queue, step);
        }
        busy = busy || books[i].idle != AllLanes;
    }
    if (!busy) return true;

    std::int64_t nextLimit = INT64_MAX; // no lane reaches the depth before this step count
    for (const LaneBooks<V>& lanes : books)
        for (int lane = 0; lane < V::Width; ++lane)
            if (!(lanes.idle & (1u << lane)) && saturatedSum(lanes.start[lane], depth) < nextLimit)
                nextLimit = saturatedSum(lanes.start[lane], depth);
    std::int64_t untilStopCheck = StopCheckBlocks;
    std::int64_t untilLook = LookBlocks;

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
        const bool look = --untilLook == 0;
        if (anyEscaped || limitReached || look) {
            if (look) untilLook = LookBlocks;
            busy = false;
#pragma GCC unroll 8
            for (int i = 0; i < Groups; ++i) {
                LaneOrbits<V>& g = groups[i];
                LaneBooks<V>& lanes = books[i];
                unsigned escaped = 0;
                for (int s = 0; s < Steps; ++s) escaped |= escapedAt[i][s];
                const unsigned settled =
                    look ? V::nanBits(g.zr) | (V::equalBits(g.zr, lanes.savedZr) &
                                               V::equalBits(g.zi, lanes.savedZi) & lanes.saved)
                         : 0u;
                unsigned candidates = (escaped | settled | (limitReached ? AllLanes : 0u)) & ~lanes.idle;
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
                    } else if ((settled & bit) || taken >= depth) {
                        k = depth;
                    } else {
                        continue;
                    }
                    storeResult(task, lanes.pixel[lane], k);
                    runs.finish(task, lanes.slot[lane], 1);
                    startLane(task, g, lanes, lane, runs, queue, step);
                }
                if (look) {
                    const typename V::D now = V::broadcast(static_cast<double>(step));
                    const typename V::M due = V::notGreaterMask(lanes.saveAt, now);
                    lanes.savedZr = V::select(due, lanes.savedZr, g.zr);
                    lanes.savedZi = V::select(due, lanes.savedZi, g.zi);
                    lanes.interval = V::select(due, lanes.interval, V::add(lanes.interval, lanes.interval));
                    lanes.saveAt = V::select(due, lanes.saveAt, V::add(now, lanes.interval));
                    lanes.saved |= V::maskBits(due);
                }
                busy = busy || lanes.idle != AllLanes;
            }
            if (!busy) return true;
            if (limitReached) { // refilled lanes began later, so the bound holds for them until then
                nextLimit = INT64_MAX;
                for (const LaneBooks<V>& lanes : books)
                    for (int lane = 0; lane < V::Width; ++lane)
                        if (!(lanes.idle & (1u << lane)) &&
                            saturatedSum(lanes.start[lane], depth) < nextLimit)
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
