#pragma once
// The runs of columns a kernel call has taken and not yet finished, and the cursor that hands out
// their pixels. Internal to the kernel files, like everything they include (see lane_vector.h).
#include <cstdint>

#include "compute/kernels.h"
#include "compute/lane_vector.h"

namespace {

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

} // namespace
