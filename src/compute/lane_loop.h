#pragma once
// The lane loop, written once over a vector type V (see lane_vector.h) and compiled by each kernel
// file with its own instruction-set flags. The quick pass (quick_pass.h) finishes the pixels that
// escape early; the lane loop takes the rest one by one into its lanes and refills a lane as soon as
// its orbit ends. Internal to the kernel files, like everything they include.
//
// Groups independent vectors run side by side, so that one step's latency hides behind the others'.
// Steps run in blocks of Steps; after a block, escapedAt[g][s] says which lanes of group g saw
// a + b > 10 at step s of the block. Lanes go on with the orbit after their escape until the block
// ends; their count is the step of the first escape, capped at the depth.
//
// The count. A lane's orbit would have begun at the loop's step count `start` (the quick pass took
// its first QuickSteps steps), so after a block ending at step count `step` the orbit has taken
// `taken = step - start` steps, the last of them at s = Steps-1 of the block. The straightforward
// loop returns n + 1 when the test of its step n (counted from 0) sees a + b > 10: the block's last
// step gives taken, and step s of the block gives taken - (Steps-1-s). So the first escape at `first`
// gives k = taken - (Steps-1-first). A lane whose orbit reached the depth within the block may have
// escaped after it, beyond what the loop does: then k > depth, and the loop's answer is the depth.
//
// Orbits that cannot escape. Every LookDistance = 16 steps (at the end of a block) the loop
// looks for two kinds: a NaN never compares greater than 10; an orbit back at exactly a point it
// saved earlier repeats the steps since then for ever (the iteration is deterministic), all of which
// stayed inside. Both reach the depth. A lane saves its point at a look when its age reaches
// 32, 80, 152, 260, 422, ... steps: each gap is 1.5 times the one before (48, 72, 108, ...), so a gap
// is about half the age at which it starts. An orbit that settled on a cycle of length p is seen at
// a look t after a save s on the cycle when t - s is a multiple of both p and the look distance 16:
// of L = lcm(p, 16), and it is seen before the next save only when the gap is at least L, which
// holds from an age of about 2 L on. So it ends at the first save after both its settling age and
// about 2 L, plus L: at most about 1.5 * max(settle age, 2 L) + L steps. Saves that came twice as
// far apart would see long cycles sooner (from an age of L on) but come up to twice the settling
// age late; the usual orbits inside settle on short cycles, for which 1.5 takes 7 to 17% fewer
// lane-steps on the benchmark's sections with orbits inside. For odd p, L = 16 p: a 999-cycle costs about
// 58,000 steps, a 1000-cycle (L = 2,000) about 7,500, a 25-cycle settling after 1,430 steps about 2,000. Step
// counts are kept in doubles for this; past 2^53 steps saves merely come at rounded times.
#include <cstdint>

#include "compute/kernels.h"
#include "compute/lane_vector.h"
#include "compute/open_runs.h"
#include "compute/pixel_results.h"
#include "compute/quick_pass.h"

namespace {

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

// What one kernel call works with besides the lanes.
template <class V, bool Counting>
struct LaneFeed {
    const KernelTask& task;
    OpenRuns runs;
    SurvivorQueue queue;
};

// Gives a lane the next pixel that outlived the quick pass, or makes it idle: an idle lane iterates
// the origin, which stays put.
template <class V, bool Counting>
__attribute__((always_inline)) inline void startLane(LaneFeed<V, Counting>& feed, LaneOrbits<V>& g,
                                                     LaneBooks<V>& books, int lane, std::int64_t step) {
    SurvivorQueue& queue = feed.queue;
    if (queue.size == 0) runQuickPass<V, 4, Counting>(feed.task, feed.runs, queue);
    double zr = 0, zi = 0, cr = 0, ci = 0;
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
        if constexpr (Counting) ++feed.task.tally->handOffs;
    } else {
        books.idle |= 1u << lane;
    }
    books.saved &= ~(1u << lane);
    g.cr = V::insert(g.cr, lane, cr);
    g.ci = V::insert(g.ci, lane, ci);
    g.zr = V::insert(g.zr, lane, zr);
    g.zi = V::insert(g.zi, lane, zi);
}

// The step count before which no busy lane reaches the depth.
template <class V, int Groups>
std::int64_t earliestLimit(const LaneBooks<V> (&books)[Groups], std::int64_t depth) {
    std::int64_t limit = INT64_MAX;
    for (const LaneBooks<V>& lanes : books)
        for (int lane = 0; lane < V::Width; ++lane)
            if (!(lanes.idle & (1u << lane)) && saturatedSum(lanes.start[lane], depth) < limit)
                limit = saturatedSum(lanes.start[lane], depth);
    return limit;
}

// One block of Steps steps of every group; returns the lanes that escaped in any of them.
template <class V, int Groups, int Steps>
__attribute__((always_inline)) inline unsigned stepBlock(LaneOrbits<V> (&groups)[Groups],
                                                         unsigned (&escapedAt)[Groups][Steps]) {
    const typename V::D ten = V::broadcast(10.0);
    const typename V::D two = V::broadcast(2.0);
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
    return anyEscaped;
}

// Saves the point of every lane whose save is due, and schedules its next save twice as far on.
template <class V>
inline void saveDuePoints(const LaneOrbits<V>& g, LaneBooks<V>& lanes, std::int64_t step) {
    const typename V::D now = V::broadcast(static_cast<double>(step));
    const typename V::M due = V::notGreaterMask(lanes.saveAt, now);
    lanes.savedZr = V::select(due, lanes.savedZr, g.zr);
    lanes.savedZi = V::select(due, lanes.savedZi, g.zi);
    lanes.interval = V::select(due, lanes.interval, V::mul(lanes.interval, V::broadcast(1.5)));
    lanes.saveAt = V::select(due, lanes.saveAt, V::add(now, lanes.interval));
    lanes.saved |= V::maskBits(due);
}

// Ends the orbits of group g that escaped, settled or reached the depth in the block that ended at
// `step`, and refills their lanes.
template <class V, int Steps, bool Counting>
inline void endOrbits(LaneFeed<V, Counting>& feed, LaneOrbits<V>& g, LaneBooks<V>& lanes,
                      const unsigned (&escapedAt)[Steps], bool look, bool limitReached, std::int64_t step) {
    constexpr unsigned AllLanes = (1u << V::Width) - 1;
    const std::int64_t depth = feed.task.depth;
    unsigned escaped = 0;
    for (int s = 0; s < Steps; ++s) escaped |= escapedAt[s];
    const unsigned settled = look ? V::nanBits(g.zr) | (V::equalBits(g.zr, lanes.savedZr) &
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
            while (!(escapedAt[first] & bit)) ++first;
            k = taken - (Steps - 1 - first);
            if (k > depth) k = depth;
        } else if ((settled & bit) || taken >= depth) {
            k = depth;
        } else {
            continue;
        }
        storeResult(feed.task, lanes.pixel[lane], k);
        feed.runs.finish(feed.task, lanes.slot[lane], 1);
        startLane(feed, g, lanes, lane, step);
    }
    if (look) saveDuePoints(g, lanes, step);
}

template <class V, int Groups, bool Counting>
inline void countBlock(const KernelTask& task, const LaneBooks<V> (&books)[Groups], int steps, bool look) {
    if constexpr (Counting) {
        for (const LaneBooks<V>& lanes : books) {
            const std::int64_t idle = __builtin_popcount(lanes.idle);
            task.tally->idleLaneSteps += idle * steps;
            task.tally->laneSteps += (V::Width - idle) * steps;
        }
        if (look) ++task.tally->looks;
    }
}

template <class V, int Groups, int Steps, bool Counting>
bool runLaneLoop(const KernelTask& task) {
    static_assert(checkShape<V>());
    // A lane asks for a pixel only when the queue is empty; the open runs then hold pixels of other
    // lanes or the cursor's run alone, so a slot is always free and no lane waits for one.
    static_assert(Groups * V::Width < OpenRunSlots);
    static_assert(LookDistance % Steps == 0, "looks fall on the end of a block");
    constexpr std::int64_t lookBlocks = LookDistance / Steps;
    constexpr unsigned AllLanes = (1u << V::Width) - 1;
    LaneFeed<V, Counting> feed{task, {}, {}};
    std::int64_t step = 0; // steps taken by the loop so far
    LaneOrbits<V> groups[Groups];
    LaneBooks<V> books[Groups];
    bool busy = false;
    for (int i = 0; i < Groups; ++i) {
        groups[i].zr = groups[i].zi = groups[i].cr = groups[i].ci = V::broadcast(0.0);
        books[i] = LaneBooks<V>{0, 0, {}, {}, {}, groups[i].zr, groups[i].zr, groups[i].zr, groups[i].zr};
        for (int lane = 0; lane < V::Width; ++lane) startLane(feed, groups[i], books[i], lane, step);
        busy = busy || books[i].idle != AllLanes;
    }
    std::int64_t nextLimit = earliestLimit(books, task.depth);
    std::int64_t untilStopCheck = StopCheckBlocks;
    std::int64_t untilLook = lookBlocks;
    while (busy) {
        unsigned escapedAt[Groups][Steps];
        const unsigned anyEscaped = stepBlock<V, Groups, Steps>(groups, escapedAt);
        step += Steps;
        const bool limitReached = step >= nextLimit;
        const bool look = --untilLook == 0;
        countBlock<V, Groups, Counting>(task, books, Steps, look);
        if (anyEscaped || limitReached || look) {
            if (look) untilLook = lookBlocks;
            busy = false;
#pragma GCC unroll 8
            for (int i = 0; i < Groups; ++i) {
                endOrbits<V, Steps, Counting>(feed, groups[i], books[i], escapedAt[i], look, limitReached,
                                              step);
                busy = busy || books[i].idle != AllLanes;
            }
            // refilled lanes began later, so the bound holds for them until then
            if (limitReached) nextLimit = earliestLimit(books, task.depth);
        }
        if (--untilStopCheck == 0) {
            untilStopCheck = StopCheckBlocks;
            if (task.stopped && task.stopped(task.context)) return false;
        }
    }
    return true;
}

// The kernel's entry: counting compiled in only for tasks that carry a tally.
template <class V, int Groups, int Steps>
bool runLanes(const KernelTask& task) {
    return task.tally ? runLaneLoop<V, Groups, Steps, true>(task)
                      : runLaneLoop<V, Groups, Steps, false>(task);
}

} // namespace
