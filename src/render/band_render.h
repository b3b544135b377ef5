#pragma once
// A section computed in bands of rows, each band handed over in row order while the engine already
// computes the next one: memory stays at a few bands whatever the height.
#include <atomic>
#include <cstdint>
#include <functional>

#include "compute/compute.h"

struct RowBand {
    std::int64_t firstRow = 0; // of the section
    std::int64_t rows = 0;
    std::int64_t width = 0;
    const std::uint8_t* numbers = nullptr; // colour numbers 0 to 15 as the picture draws them, row-major
    const std::int64_t* counts = nullptr;  // escape counts, row-major; nullptr unless asked for
};

struct BandPlan {
    std::int64_t rowsPerBand = 0; // 0: bandRowsFor
    bool counts = false;
};

// Rows per band for a width: about 1 Mi pixels, at least one row.
std::int64_t bandRowsFor(std::int64_t width, std::int64_t height);

enum class BandOutcome { Done, Stopped, Refused };

// Computes the section band after band and hands each to take (false: stop, Refused). progress, when
// given, hears the pixels done now and then; stop is looked at between bands and while one computes.
BandOutcome renderInBands(const PictureSection& section, const BandPlan& plan,
                          const std::function<bool(const RowBand&)>& take,
                          const std::function<void(std::int64_t pixelsDone)>& progress = {},
                          const std::atomic<bool>* stop = nullptr);
