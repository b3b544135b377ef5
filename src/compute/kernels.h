#pragma once
// What the kernel files share: a plain task record and one entry point per kernel. The vector
// kernels are compiled with their own instruction-set flags, so this header holds no inline code.
#include <cstdint>

// One rectangle of pixels for one kernel run.
struct KernelTask {
    double offsetRe;
    double offsetIm;
    double stepRe;
    double stepIm;
    std::int64_t firstColumn;
    std::int64_t lastColumn;
    std::int64_t firstRow;
    std::int64_t lastRow;
    std::int64_t depth;    // at least 1
    std::int64_t* counts;  // escape counts of the rectangle's pixels, column after column, or nullptr
    std::int8_t* colours;  // colour numbers in the same order, or nullptr
    bool (*stopped)(const void* context); // asked every few thousand iterations
    const void* context;
};

// Each returns false when stopped said yes before every pixel was done.
bool runPortableKernel(const KernelTask& task);
bool runAvx2Kernel(const KernelTask& task);
bool runAvx512Kernel(const KernelTask& task);

enum class Kernel;
bool runKernel(Kernel kernel, const KernelTask& task); // the portable one where kernel is not supported
