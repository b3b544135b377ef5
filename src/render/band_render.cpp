#include "render/band_render.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct ColumnBuffers {
    std::vector<std::int8_t> colours;
    std::vector<std::int64_t> counts;
};

PictureSection bandOf(const PictureSection& section, std::int64_t firstRow, std::int64_t rows) {
    PictureSection band = section;
    band.firstRow = firstRow;
    band.lastRow = firstRow + rows - 1;
    return band;
}

// The engine's columns become rows; colour number 16 and "not drawn" are drawn as 0, as in the window.
void toRows(const ColumnBuffers& from, std::int64_t width, std::int64_t rows,
            std::vector<std::uint8_t>& numbers, std::vector<std::int64_t>& counts, bool withCounts) {
    constexpr std::int64_t Block = 16; // rows read together from each column
    for (std::int64_t y0 = 0; y0 < rows; y0 += Block) {
        const std::int64_t y1 = std::min(rows, y0 + Block);
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int8_t* column = from.colours.data() + x * rows;
            for (std::int64_t y = y0; y < y1; ++y)
                numbers[static_cast<std::size_t>(y * width + x)] =
                    column[y] < 0 ? 0 : static_cast<std::uint8_t>(column[y] & 15);
            if (!withCounts) continue;
            const std::int64_t* countColumn = from.counts.data() + x * rows;
            for (std::int64_t y = y0; y < y1; ++y)
                counts[static_cast<std::size_t>(y * width + x)] = countColumn[y];
        }
    }
}

} // namespace

std::int64_t bandRowsFor(std::int64_t width, std::int64_t height) {
    constexpr std::int64_t BandPixels = std::int64_t{1} << 22;
    return std::clamp<std::int64_t>(BandPixels / std::max<std::int64_t>(width, 1), 1,
                                    std::max<std::int64_t>(height, 1));
}

BandOutcome renderInBands(const PictureSection& section, const BandPlan& plan,
                          const std::function<bool(const RowBand&)>& take,
                          const std::function<void(std::int64_t pixelsDone)>& progress,
                          const std::atomic<bool>* stop) {
    const std::int64_t width = section.columns();
    const std::int64_t height = section.rows();
    if (width == 0 || height == 0) return BandOutcome::Done;
    const std::int64_t bandRows =
        plan.rowsPerBand > 0 ? std::min(plan.rowsPerBand, height) : bandRowsFor(width, height);
    const std::size_t bandPixels = static_cast<std::size_t>(width * bandRows);
    // Two column buffers: the engine fills one while the other is turned into rows.
    ColumnBuffers buffers[2];
    for (ColumnBuffers& buffer : buffers) {
        buffer.colours.resize(bandPixels);
        if (plan.counts) buffer.counts.resize(bandPixels);
    }
    std::vector<std::uint8_t> numbers(bandPixels);
    std::vector<std::int64_t> counts(plan.counts ? bandPixels : 0);
    const auto stopped = [stop] { return stop && stop->load(); };

    auto start = [&](std::int64_t firstRow, int which) {
        const std::int64_t rows = std::min(bandRows, height - firstRow);
        ColumnBuffers& buffer = buffers[which];
        return std::make_unique<PictureJob>(bandOf(section, section.firstRow + firstRow, rows),
                                            plan.counts ? buffer.counts.data() : nullptr,
                                            buffer.colours.data(), activeKernel(), workerCount());
    };
    std::unique_ptr<PictureJob> job = start(0, 0);
    int which = 0;
    for (std::int64_t firstRow = 0; firstRow < height; firstRow += bandRows) {
        const std::int64_t rows = std::min(bandRows, height - firstRow);
        while (!job->complete()) {
            if (stopped()) return BandOutcome::Stopped; // the job's destructor stops the workers
            job->waitAtMost(100);
            if (progress) progress(firstRow * width + job->finishedColumns() * rows);
        }
        job->wait();
        std::unique_ptr<PictureJob> next;
        if (firstRow + bandRows < height) next = start(firstRow + bandRows, 1 - which);
        toRows(buffers[which], width, rows, numbers, counts, plan.counts);
        RowBand band;
        band.firstRow = firstRow;
        band.rows = rows;
        band.width = width;
        band.numbers = numbers.data();
        band.counts = plan.counts ? counts.data() : nullptr;
        if (!take(band)) return BandOutcome::Refused;
        if (progress) progress((firstRow + rows) * width);
        job = std::move(next);
        which = 1 - which;
    }
    return stopped() ? BandOutcome::Stopped : BandOutcome::Done;
}
