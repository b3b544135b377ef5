// Saving a picture step by step: capture, pack, run-length and LZW of the program's 1280 x 800
// 16-colour picture window and of a 1312 x 768 24-bit window, and reading the file back.
//
// Windows need the running shell, so main starts it and runs the benchmarks on the program thread.
// The steps log to standard output; the results table goes to standard error.
#include <benchmark/benchmark.h>

#include "shell_bench_main.h"

#include "graphics/graphics.h"
#include "window/window.h"

namespace {

constexpr std::uint8_t kColourWindow = 1; // 4 bit, 1280 x 800, as the program's picture window
constexpr std::uint8_t kRgbWindow = 0;    // 24 bit, 1312 x 768, the size of the program's text window

int escapeTime(double re, double im, int depth) {
    double x = 0.0;
    double y = 0.0;
    for (int iteration = 1; iteration <= depth; ++iteration) {
        const double xx = x * x;
        const double yy = y * y;
        if (xx + yy > 4.0) return iteration;
        y = 2.0 * x * y + im;
        x = xx - yy + re;
    }
    return 0;
}

// The escape-time picture of the default section, coloured as colour numbers or as RGB bands.
void drawPictures() {
    t_InitWindow(kColourWindow, 4, false, 1280, 800, 0, 0, emptyFont(), true);
    t_InitWindow(kRgbWindow, 24, false, 1312, 768, 0, 0, emptyFont(), true);
    for (std::int64_t y = 0; y < 800; ++y)
        for (std::int64_t x = 0; x < 1280; ++x) {
            const int time = escapeTime(-2.2 + 3.4 * x / 1280, 1.2 - 2.4 * y / 800, 256);
            t_Color(kColourWindow, time == 0 ? 0 : 1 + time % 15);
            g_Plot(kColourWindow, x, y);
        }
    t_Window& rgb = WindowTable[kRgbWindow];
    for (std::int64_t y = 0; y < 768; ++y)
        for (std::int64_t x = 0; x < 1312; ++x) {
            const int time = escapeTime(-2.2 + 3.4 * x / 1312, 1.2 - 2.4 * y / 768, 256);
            rgb.RGBColor = {255, static_cast<std::uint8_t>(time * 7), static_cast<std::uint8_t>(time * 13),
                            static_cast<std::uint8_t>(time * 29)};
            g_Plot(kRgbWindow, x, y);
        }
}

struct Saved {
    t_Graphic captured, packed, runLength, lzw;
};

Saved savedSteps(std::uint8_t window) {
    Saved steps;
    steps.captured = g_GetScreen(window);
    steps.packed = g_Pack(steps.captured);
    steps.runLength = g_CompressRLE(steps.packed);
    steps.lzw = g_CompressLZW(steps.runLength);
    return steps;
}

const Saved& savedOf(std::uint8_t window) {
    static const Saved colour = savedSteps(kColourWindow);
    static const Saved rgb = savedSteps(kRgbWindow);
    return window == kColourWindow ? colour : rgb;
}

void report(benchmark::State& state, const t_Graphic& in, const t_Graphic& out) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.Data.size()));
    state.counters["bytes_in"] = static_cast<double>(in.Data.size());
    state.counters["bytes_out"] = static_cast<double>(out.Data.size());
    state.counters["format"] = static_cast<double>(out.Format);
}

void capture(benchmark::State& state, std::uint8_t window) {
    t_Graphic picture;
    for (auto _ : state) {
        picture = g_GetScreen(window);
        benchmark::DoNotOptimize(picture.Data.data());
    }
    report(state, picture, picture);
}

// The capture as one checked reader call per pixel, for comparison with the row-wise copy.
void captureByReaders(benchmark::State& state, std::uint8_t window) {
    const t_Window& w = WindowTable[window];
    Bytes data;
    for (auto _ : state) {
        data.assign(static_cast<std::size_t>(w.Width * w.Height * (w.BitDepth == 4 ? 1 : 3)), 0);
        std::size_t at = 0;
        for (std::int64_t y = 0; y < w.Height; ++y)
            for (std::int64_t x = 0; x < w.Width; ++x) {
                if (w.BitDepth == 4) {
                    data[at++] = static_cast<std::uint8_t>(g_Scrn(window, x, y));
                } else {
                    const t_RGBColor colour = g_ScrnRGBColor(window, x, y);
                    data[at++] = colour.Red;
                    data[at++] = colour.Green;
                    data[at++] = colour.Blue;
                }
            }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

// One step of the save applied to the record the step before it made.
void step(benchmark::State& state, std::uint8_t window, t_Graphic Saved::*input,
          t_Graphic (*apply)(const t_Graphic&)) {
    const Saved& steps = savedOf(window);
    const t_Graphic& in = steps.*input;
    t_Graphic result;
    for (auto _ : state) {
        result = apply(in);
        benchmark::DoNotOptimize(result.Data.data());
    }
    report(state, in, result);
}

void wholeSave(benchmark::State& state, std::uint8_t window) {
    Bytes file;
    for (auto _ : state) {
        file = graphicFileBytes(g_CompressLZW(g_CompressRLE(g_Pack(g_GetScreen(window)))));
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

void readBack(benchmark::State& state, std::uint8_t window) {
    const Saved& steps = savedOf(window);
    const Bytes file = graphicFileBytes(steps.lzw);
    for (auto _ : state) {
        const GraphicReadResult read = readGraphic(file);
        if (read.Graphic.Data != steps.captured.Data) state.SkipWithError("the picture did not come back");
        benchmark::DoNotOptimize(read.Graphic.Data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * steps.captured.Data.size()));
}

void registerSteps(const char* name, std::uint8_t window) {
    const std::string prefix = name;
    benchmark::RegisterBenchmark((prefix + "/capture").c_str(), capture, window)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/capture_per_pixel").c_str(), captureByReaders, window)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/pack").c_str(), step, window, &Saved::captured, g_Pack)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/rle").c_str(), step, window, &Saved::packed, g_CompressRLE)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/lzw").c_str(), step, window, &Saved::runLength, g_CompressLZW)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/whole_save").c_str(), wholeSave, window)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/read_back").c_str(), readBack, window)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    registerSteps("colours16_1280x800", kColourWindow);
    registerSteps("rgb24_1312x768", kRgbWindow);
    // The steps log to standard output; the table goes to standard error.
    runBenchmarksInShell(argc, argv, drawPictures, BenchmarkTable::StandardError);
}
