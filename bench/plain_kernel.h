#pragma once
// The plain reference kernel of the engine benchmark: 8-lane AVX-512 vectors of neighbouring rows of
// one column, each run until all 8 have escaped or reached the depth, without any look for cycles.
// It gives exactly the straightforward loop's colours. Plain declarations only: the kernel's file is
// compiled with -mavx512f.
#include <cstdint>

struct PlainSection {
    double offsetRe, offsetIm, stepRe, stepIm; // column x is offsetRe + stepRe * x, row y likewise
    std::int64_t rows;                         // rows 0 to rows - 1
    std::int64_t depth;                        // at least 1
};

// Colour numbers of whole columns, taken one after the other from nextColumn until it says false,
// into colours[x * rows + y]. Four vectors run side by side; each takes the next 8 rows when all of
// its own have ended. The CPU must have AVX-512F.
void plainKernelColours(const PlainSection& section, bool (*nextColumn)(void* context, std::int64_t& x),
                        void* context, std::int8_t* colours);
