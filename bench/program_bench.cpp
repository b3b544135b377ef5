// ComputePicture at the default section and at a deep one; items are iterations of the orbit.
#include <benchmark/benchmark.h>

#include "program/program.h"
#include "shell_bench_main.h"
#include "window/window.h"

namespace {

struct Section {
    double minimumRe, maximumRe, minimumIm, maximumIm;
    std::int64_t depth;
};

std::int64_t iterationsOf(const Section& section) {
    std::int64_t total = 0;
    for (std::int64_t x = StartX; x <= EndX; ++x)
        for (std::int64_t y = StartY; y <= EndY; ++y)
            total += escapeCount(MinimumRe + StepRe * static_cast<double>(x),
                                 MinimumIm + StepIm * static_cast<double>(y), section.depth);
    return total;
}

void computeSection(benchmark::State& state, Section section) {
    MinimumRe = section.minimumRe;
    MaximumRe = section.maximumRe;
    MinimumIm = section.minimumIm;
    MaximumIm = section.maximumIm;
    CalcDepth = section.depth;
    StepRe = (MaximumRe - MinimumRe) / static_cast<double>(PictureWidth - 1);
    StepIm = (MaximumIm - MinimumIm) / static_cast<double>(PictureHeight - 1);
    EndX = PictureWidth - 1 + StartX;
    EndY = PictureHeight - 1 + StartY;
    for (auto _ : state) ComputePicture();
    state.SetItemsProcessed(state.iterations() * iterationsOf(section));
}

void prepareWindows() {
    t_InitWindow(PictureWindow, 4, false, 1280, 800, 0, 0, emptyFont(), true);
    PictureWidth = 1280;
    PictureHeight = 800;
}

} // namespace

BENCHMARK_CAPTURE(computeSection, defaults_depth_1000, Section{-2.4, 1.4, -1.8, 1.8, 1000})
    ->Unit(benchmark::kMillisecond);
// A seahorse-valley section near the boundary, where most points need many iterations.
BENCHMARK_CAPTURE(computeSection, deep_depth_10000, Section{-0.7454, -0.7446, 0.1126, 0.1131, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv) {
    runBenchmarksInShell(argc, argv, prepareWindows);
}
