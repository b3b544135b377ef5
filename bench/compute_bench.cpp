// The orbit engine on four 1280 x 800 pictures: the straightforward loop first, then every kernel this
// CPU runs, on one thread and on every worker. Times are wall times; "x_loop" is the straightforward
// loop's time over this one's, from the same run. Items are orbit iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench_section.h"
#include "compute/compute.h"

namespace {

const BenchSection Sections[] = {
    {"default", -2.4, 1.4, -1.8, 1.8, 1000},
    {"seahorse_valley_10000", -0.7454, -0.7446, 0.1126, 0.1131, 10000},
    {"default_100000", -2.4, 1.4, -1.8, 1.8, 100000},
    {"inside_cardioid_black", -0.4, 0.1, -0.2, 0.2, 1000}, // every pixel reaches the depth
};

std::map<std::string, double>& loopSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

// Every pixel's count is the number of its orbit steps.
std::int64_t orbitSteps(const PictureSection& section) {
    std::vector<std::int64_t> counts(static_cast<std::size_t>(BenchWidth * BenchHeight));
    PictureJob job(section, counts.data());
    job.wait();
    std::int64_t total = 0;
    for (std::int64_t k : counts) total += k;
    return total;
}

// Runs the computation as often as the library asks and returns its mean wall time in seconds.
template <typename Compute>
double timed(benchmark::State& state, const BenchSection& s, Compute compute) {
    const PictureSection section = pictureOf(s);
    const std::int64_t steps = orbitSteps(section); // also starts the worker pool outside the timing
    std::vector<std::int8_t> colours(static_cast<std::size_t>(BenchWidth * BenchHeight));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        compute(section, colours.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(colours.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * steps);
    return seconds / static_cast<double>(state.iterations());
}

void straightforwardLoop(benchmark::State& state, const BenchSection& s) {
    loopSeconds()[s.name] = timed(state, s, [](const PictureSection& section, std::int8_t* colours) {
        for (std::int64_t x = 0; x < BenchWidth; ++x)
            for (std::int64_t y = 0; y < BenchHeight; ++y) {
                const std::int64_t k =
                    escapeCount(section.offsetRe + section.stepRe * static_cast<double>(x),
                                section.offsetIm + section.stepIm * static_cast<double>(y), section.depth);
                *colours++ = colourOfCount(k, section.depth);
            }
    });
}

void kernelRun(benchmark::State& state, const BenchSection& s, Kernel kernel, bool everyWorker) {
    if (!kernelSupported(kernel)) {
        state.SkipWithError("this CPU cannot run the kernel");
        return;
    }
    const double seconds = timed(state, s, [&](const PictureSection& section, std::int8_t* colours) {
        if (everyWorker) {
            PictureJob job(section, nullptr, colours, kernel, workerCount());
            job.wait();
        } else {
            computeWithKernel(kernel, section, nullptr, colours);
        }
    });
    const auto loop = loopSeconds().find(s.name);
    if (loop != loopSeconds().end()) state.counters["x_loop"] = loop->second / seconds;
}

// From stop to the moment no worker is inside the job, with every worker deep in orbits of the set:
// on the real axis right of -2 they wander for tens of millions of steps before coming back.
void stopLatency(benchmark::State& state) {
    const PictureSection section = pictureOf({"", -1.99, -1.5, 0, 0, 2'000'000'000});
    std::vector<std::int8_t> colours(static_cast<std::size_t>(BenchWidth * BenchHeight));
    for (auto _ : state) {
        state.PauseTiming();
        PictureJob job(section, colours.data());
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the workers are inside their orbits
        state.ResumeTiming();
        job.stop();
        job.wait();
    }
}

} // namespace

int main(int argc, char** argv) {
    for (const BenchSection& s : Sections) {
        benchmark::RegisterBenchmark((std::string("loop/") + s.name).c_str(), straightforwardLoop, s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (Kernel kernel : knownKernels())
            for (bool everyWorker : {false, true}) {
                const std::string name = std::string(kernelName(kernel)) + "/" + s.name +
                                         "/threads:" + (everyWorker ? std::to_string(workerCount()) : "1");
                benchmark::RegisterBenchmark(name.c_str(), kernelRun, s, kernel, everyWorker)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
    }
    benchmark::RegisterBenchmark("stop_latency", stopLatency)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Iterations(20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
