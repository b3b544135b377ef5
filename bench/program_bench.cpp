// ComputePicture as the program runs it: workers, columns drawn into window 1, key checks; items are
// iterations of the orbit.
#include <benchmark/benchmark.h>

#include <vector>

#include "compute/compute.h"
#include "program/program.h"
#include "shell_bench_main.h"
#include "window/window.h"

namespace {

struct Section {
    double minimumRe, maximumRe, minimumIm, maximumIm;
    std::int64_t depth;
};

// Every pixel's escape count is the number of its orbit steps.
std::int64_t iterationsOf() {
    const PictureSection picture = currentPictureSection();
    std::vector<std::int64_t> counts(static_cast<std::size_t>(picture.columns() * picture.rows()));
    PictureJob job(picture, counts.data());
    job.wait();
    std::int64_t total = 0;
    for (std::int64_t k : counts) total += k;
    return total;
}

void computeSection(benchmark::State& state, Section section) {
    MinimumRe = section.minimumRe;
    MaximumRe = section.maximumRe;
    MinimumIm = section.minimumIm;
    MaximumIm = section.maximumIm;
    CalcDepth = section.depth;
    for (auto _ : state) ComputePicture(); // derives the steps from the bounds
    state.SetItemsProcessed(state.iterations() * iterationsOf());
}

void prepareWindows() {
    t_InitWindow(PictureWindow, 4, false, 1280, 800, 0, 0, emptyFont(), true);
    PictureWidth = 1280;
    PictureHeight = 800;
}

} // namespace

BENCHMARK_CAPTURE(computeSection, defaults_depth_1000, Section{-2.4, 1.4, -1.8, 1.8, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// A seahorse-valley section near the boundary, where most points need many iterations.
BENCHMARK_CAPTURE(computeSection, deep_depth_10000, Section{-0.7454, -0.7446, 0.1126, 0.1131, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(computeSection, defaults_depth_100000, Section{-2.4, 1.4, -1.8, 1.8, 100000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Inside the main cardioid: every pixel reaches the depth and nothing is drawn.
BENCHMARK_CAPTURE(computeSection, black_depth_1000, Section{-0.4, 0.1, -0.2, 0.2, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    runBenchmarksInShell(argc, argv, prepareWindows);
}
