// The orbit engine beside two references, one table: for each 1280 x 800 section the engine's time,
// the plain reference kernel's (plain_kernel.h) and the straightforward loop's, each on 2 threads,
// and both ratios. Engine and plain kernel run interleaved, best of 5; the loop runs once. Every
// picture is compared pixel for pixel with the loop's. The engine's tally on one thread follows:
// lane-steps, the share of idle lane-steps, hand-offs to lanes and pixels the quick pass finished.
//
//   korvi_bench_engine [--no-loop] [name...]   (sections whose name contains one of the names)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_section.h"
#include "compute/compute.h"
#include "compute/kernels.h"
#include "plain_kernel.h"

namespace {

// Each entry goes through pictureOf at the fixed 1280 x 800 size; the command-line filter matches
// substrings of these names.
const BenchSection Sections[] = {
    {"seahorse_valley_10000", -0.7454, -0.7446, 0.1126, 0.1131, 10000},
    {"1.2e-12_wide_3000", -1.2566000000006, -1.2565999999994, 0.3820999999996, 0.3821000000004, 3000},
    {"default_1000", -2.4, 1.4, -1.8, 1.8, 1000},
    {"default_100000", -2.4, 1.4, -1.8, 1.8, 100000},
};

// Every timed method, the loop included, runs on this many threads, so the ratios compare like
// with like.
constexpr int Threads = 2;
constexpr int Runs = 5;

// Columns from a shared counter on Threads threads.
void everyColumn(const std::function<void(std::int64_t)>& column) {
    // Columns are handed out in order, one per fetch, so the threads balance however uneven the
    // columns' cost. Each thread stops at its first index at or past BenchWidth.
    std::atomic<std::int64_t> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&] {
            for (std::int64_t x = next++; x < BenchWidth; x = next++) column(x);
        });
    for (std::thread& thread : threads) thread.join();
}

void straightforwardLoop(const PictureSection& s, std::int8_t* colours, std::int64_t& steps) {
    std::atomic<std::int64_t> total{0};
    everyColumn([&](std::int64_t x) {
        std::int64_t sum = 0;
        for (std::int64_t y = 0; y < BenchHeight; ++y) {
            const std::int64_t k = escapeCount(s.offsetRe + s.stepRe * static_cast<double>(x),
                                               s.offsetIm + s.stepIm * static_cast<double>(y), s.depth);
            // Column-major: pixel (x, y) sits at x * 800 + y, the same index at which
            // differences() compares the other pictures.
            colours[x * BenchHeight + y] = colourOfCount(k, s.depth);
            sum += k;
        }
        // One atomic add per column rather than per pixel; the total becomes the loop steps in the
        // tally's last column.
        total += sum;
    });
    steps = total;
}

void plainKernel(const PictureSection& s, std::int8_t* colours) {
    // The plain kernel gets a depth of at least 1, and rows is the column height.
    const PlainSection plain{s.offsetRe, s.offsetIm,  s.stepRe,
                             s.stepIm,   BenchHeight, s.depth < 1 ? 1 : s.depth};
    std::atomic<std::int64_t> next{0};
    // The lambda captures nothing, so it converts to the function pointer plainKernelColours
    // takes; the atomic counter travels as the context pointer.
    const auto nextColumn = [](void* context, std::int64_t& x) {
        x = (*static_cast<std::atomic<std::int64_t>*>(context))++;
        return x < BenchWidth;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&] { plainKernelColours(plain, nextColumn, &next, colours); });
    for (std::thread& thread : threads) thread.join();
}

void engine(const PictureSection& s, std::int8_t* colours) {
    // Runs the active kernel on the same two threads, writing colours into the buffer with no
    // counts.
    PictureJob job(s, nullptr, colours, activeKernel(), Threads);
    job.wait();
}

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Assumes both pictures have the same size, which every call here ensures.
std::int64_t differences(const std::vector<std::int8_t>& a, const std::vector<std::int8_t>& b) {
    std::int64_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

} // namespace

int main(int argc, char** argv) {
    bool loop = true;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-loop") == 0)
            loop = false;
        else
            names.emplace_back(argv[i]);
    }
    // The plain kernel needs AVX-512F, so without it nothing runs and the program exits with 77.
    if (!kernelSupported(Kernel::Avx512)) {
        std::printf("the plain reference kernel needs AVX-512F\n");
        return 77;
    }
    std::printf("engine: %s kernel; %d threads; best of %d; loop once\n",
                std::string(kernelName(activeKernel())).c_str(), Threads, Runs);
    std::printf("%-24s %10s %10s %10s %8s %8s %s\n", "section", "engine ms", "plain ms", "loop ms", "x plain",
                "x loop", "pixels off (engine, plain)");
    bool exact = true;
    std::vector<std::string> tallies;
    for (const BenchSection& b : Sections) {
        // An empty filter keeps every section; otherwise a section runs when any argument occurs
        // within its name.
        if (!names.empty() && std::none_of(names.begin(), names.end(), [&](const std::string& n) {
                return std::strstr(b.name, n.c_str());
            }))
            continue;
        const PictureSection s = pictureOf(b);
        const std::size_t pixels = static_cast<std::size_t>(BenchWidth * BenchHeight);
        std::vector<std::int8_t> reference(pixels), ours(pixels), plain(pixels);
        std::int64_t steps = 0;
        // With --no-loop the loop is skipped, and both its time and steps stay 0.
        const double loopSeconds =
            loop ? secondsOf([&] { straightforwardLoop(s, reference.data(), steps); }) : 0;
        // These start high so that the first run sets both minima; the fastest of Runs is kept.
        double engineSeconds = 1e9, plainSeconds = 1e9;
        for (int run = 0; run < Runs; ++run) {
            engineSeconds = std::min(engineSeconds, secondsOf([&] { engine(s, ours.data()); }));
            plainSeconds = std::min(plainSeconds, secondsOf([&] { plainKernel(s, plain.data()); }));
        }
        // Without the loop the plain picture becomes the reference, so plainOff is 0 and the
        // engine is checked against the plain kernel.
        if (!loop) reference = plain;
        const std::int64_t engineOff = differences(reference, ours), plainOff = differences(reference, plain);
        exact = exact && engineOff == 0 && plainOff == 0;
        char line[200];
        // The loop ratio prints as a truncated whole number, or as - when the loop was skipped.
        std::snprintf(
            line, sizeof line, "%-24s %10.2f %10.2f %10.1f %8.2f %8s %lld, %lld\n", b.name,
            engineSeconds * 1e3, plainSeconds * 1e3, loopSeconds * 1e3, plainSeconds / engineSeconds,
            loop ? std::to_string(static_cast<long long>(loopSeconds / engineSeconds)).c_str() : "-",
            static_cast<long long>(engineOff), static_cast<long long>(plainOff));
        std::fputs(line, stdout);
        std::fflush(stdout);
#ifndef KORVI_BENCH_NO_TALLY
        EngineTally tally;
        // A separate single-thread run, outside the timings, fills the tally; it overwrites ours
        // after the comparison has already used it.
        computeWithKernel(activeKernel(), s, nullptr, ours.data(), &tally);
        // The idle share is idle over all lane-steps: 30 M used and 10 M idle give 25 %, and the
        // share is 0 when there are no lane-steps.
        const double all = static_cast<double>(tally.laneSteps + tally.idleLaneSteps);
        std::snprintf(line, sizeof line, "%-24s %8.1f M %8.1f %% %8lld %8lld %10lld\n", b.name,
                      tally.laneSteps / 1e6,
                      all > 0 ? 100.0 * static_cast<double>(tally.idleLaneSteps) / all : 0.0,
                      static_cast<long long>(tally.handOffs), static_cast<long long>(tally.quickPixels),
                      static_cast<long long>(steps));
        // Gathered here and printed after the whole table.
        tallies.emplace_back(line);
#endif
    }
    if (!tallies.empty()) {
        std::printf("\n%-24s %10s %10s %8s %8s %10s\n", "tally, 1 thread", "lane-steps", "idle", "hand-offs",
                    "quick", "loop steps");
        for (const std::string& line : tallies) std::fputs(line.c_str(), stdout);
    }
    if (!exact) std::printf("\nPIXELS DIFFER from the straightforward loop\n");
    // Exits with 1 when any picture differed from the reference and 0 when all matched.
    return exact ? 0 : 1;
}
