#pragma once
// What the kernel files share: a plain task record and one entry point per kernel. The vector
// kernels are compiled with their own instruction-set flags, so this header holds no inline code.
#include <cstdint>

// What a kernel call did, counted only when the task asks for it (tests and benchmarks): the kernels
// are compiled once with the counting and once without, so a task without a tally pays nothing.
struct EngineTally {
    std::int64_t quickPixels = 0;   // pixels finished by the quick pass
    std::int64_t handOffs = 0;      // pixels handed to a lane of the lane loop
    std::int64_t laneSteps = 0;     // steps of lanes that held a pixel
    std::int64_t idleLaneSteps = 0; // steps of lanes that held none
    std::int64_t looks = 0;         // looks for orbits that turned NaN or came back
};

// Columns first to last (inclusive) of the section, handed out as one piece of work.
struct ColumnRun {
    std::int64_t first;
    std::int64_t last;
    std::int64_t id; // the giver's number for it
};

// One kernel call: it takes runs of columns until none is left, so that its lanes stay full from
// one run to the next, and reports each run as soon as every pixel of it is done.
struct KernelTask {
    double offsetRe;
    double offsetIm;
    double stepRe;
    double stepIm;
    std::int64_t firstColumn; // the section's: buffer index 0 is this column's first row
    std::int64_t firstRow;
    std::int64_t lastRow;
    std::int64_t depth;   // at least 1
    std::int64_t* counts; // escape counts of the section's pixels, column after column, or nullptr
    std::int8_t* colours; // colour numbers in the same order, or nullptr
    bool (*takeColumns)(void* context, ColumnRun& run);       // the next run; false when none is left
    void (*columnsDone)(void* context, const ColumnRun& run); // every pixel of the run is written
    bool (*stopped)(void* context);                           // asked every few thousand iterations
    void* context;
    EngineTally* tally; // added to when not nullptr
};

// A kernel's entry point; it returns false when stopped said yes before every pixel was done.
using KernelEntry = bool (*)(const KernelTask& task);

enum class Kernel;
// A row of the table of kernels (kernel_table.cpp), which everything else reads.
struct KernelRow {
    Kernel kernel;
    const char* name;    // as KORVITANE_KERNEL spells it
    bool (*supported)(); // this build and this CPU can run it
    KernelEntry run;
};
// The rows, fastest first; the last one runs everywhere.
const KernelRow* kernelTable(int& rows);

bool runKernel(Kernel kernel, const KernelTask& task); // the portable one where kernel is not supported
