#include "render/band_render.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <type_traits>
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

constexpr std::int64_t Tile = 64;

// Eight words of eight bytes transposed as an 8 x 8 matrix: byte j of word i goes to byte i of word
// j, by swapping ever larger blocks (bytes, pairs, quads) between pairs of words.
void transpose8x8(std::uint64_t w[8]) {
    for (int i = 0; i < 8; i += 2) {
        const std::uint64_t t = ((w[i] >> 8) ^ w[i + 1]) & 0x00FF00FF00FF00FFull;
        w[i + 1] ^= t;
        w[i] ^= t << 8;
    }
    for (int i : {0, 1, 4, 5}) {
        const std::uint64_t t = ((w[i] >> 16) ^ w[i + 2]) & 0x0000FFFF0000FFFFull;
        w[i + 2] ^= t;
        w[i] ^= t << 16;
    }
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t t = ((w[i] >> 32) ^ w[i + 4]) & 0x00000000FFFFFFFFull;
        w[i + 4] ^= t;
        w[i] ^= t << 32;
    }
}

// A whole tile of colour numbers, eight by eight: the engine's "not drawn" (-1, high bit set) and
// 16 become 0, everything else its low four bits.
void fillColourTile(const std::int8_t* columns, std::int64_t rows, std::uint8_t tile[Tile][Tile]) {
    for (std::int64_t x = 0; x < Tile; x += 8)
        for (std::int64_t y = 0; y < Tile; y += 8) {
            std::uint64_t w[8];
            for (int i = 0; i < 8; ++i) std::memcpy(&w[i], columns + (x + i) * rows + y, 8);
            transpose8x8(w);
            for (int i = 0; i < 8; ++i) {
                const std::uint64_t negative = ((w[i] & 0x8080808080808080ull) >> 7) * 0xFF;
                const std::uint64_t number = w[i] & 0x0F0F0F0F0F0F0F0Full & ~negative;
                std::memcpy(&tile[y + i][x], &number, 8);
            }
        }
}

// Column-major to row-major through a small square tile, so that both the reads and the writes go
// along whole cache lines: the naive loop writes at a stride of the width, a power of two for most
// posters, where every store misses.
template <class From, class To, class Map>
void transpose(const From* columns, std::int64_t width, std::int64_t rows, To* out, Map map) {
    To tile[Tile][Tile];
    // Down a group of columns first: the group is one contiguous stretch of the engine's buffer.
    for (std::int64_t x0 = 0; x0 < width; x0 += Tile) {
        const std::int64_t xn = std::min(Tile, width - x0);
        for (std::int64_t y0 = 0; y0 < rows; y0 += Tile) {
            const std::int64_t yn = std::min(Tile, rows - y0);
            if constexpr (std::is_same_v<From, std::int8_t> && std::endian::native == std::endian::little) {
                if (xn == Tile && yn == Tile) {
                    fillColourTile(columns + x0 * rows + y0, rows, tile);
                    for (std::int64_t y = 0; y < Tile; ++y)
                        std::memcpy(out + (y0 + y) * width + x0, tile[y], Tile * sizeof(To));
                    continue;
                }
            }
            for (std::int64_t x = 0; x < xn; ++x) {
                const From* column = columns + (x0 + x) * rows + y0;
                for (std::int64_t y = 0; y < yn; ++y) tile[y][x] = map(column[y]);
            }
            for (std::int64_t y = 0; y < yn; ++y)
                std::memcpy(out + (y0 + y) * width + x0, tile[y], static_cast<std::size_t>(xn) * sizeof(To));
        }
    }
}

// The engine's columns become rows; colour number 16 and "not drawn" are drawn as 0, as in the window.
void toRows(const ColumnBuffers& from, std::int64_t width, std::int64_t rows,
            std::vector<std::uint8_t>& numbers, std::vector<std::int64_t>& counts, bool withCounts) {
    transpose(from.colours.data(), width, rows, numbers.data(),
              [](std::int8_t c) { return c < 0 ? std::uint8_t{0} : static_cast<std::uint8_t>(c & 15); });
    if (withCounts)
        transpose(from.counts.data(), width, rows, counts.data(), [](std::int64_t c) { return c; });
}

} // namespace

std::int64_t bandRowsFor(std::int64_t width, std::int64_t height) {
    constexpr std::int64_t BandPixels = std::int64_t{1} << 20;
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
