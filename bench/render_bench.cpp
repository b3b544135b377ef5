// Building a window's picture: convertPixels at every depth, next to a plain copy of the same
// 32-bit output. Bytes per second count the output pixels (4 bytes each) in both.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "window/render.h"

namespace {

std::vector<std::uint8_t> randomBlock(std::size_t bytes) {
    std::mt19937 random(2024);
    std::vector<std::uint8_t> block(bytes);
    for (std::uint8_t& byte : block) byte = static_cast<std::uint8_t>(random());
    return block;
}

void convert(benchmark::State& state) {
    const std::int64_t depth = state.range(0);
    const std::int64_t width = state.range(1);
    const std::int64_t height = state.range(2);
    const std::vector<std::uint8_t> block = randomBlock(static_cast<std::size_t>(width * height * depth / 8));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (auto _ : state) {
        if (!convertPixels(block.data(), width, height, depth, pixels.data())) state.SkipWithError("depth");
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * height * 4);
}

void copyOutput(benchmark::State& state) {
    const std::int64_t width = state.range(0);
    const std::int64_t height = state.range(1);
    const std::size_t bytes = static_cast<std::size_t>(width * height * 4);
    const std::vector<std::uint8_t> source = randomBlock(bytes);
    std::vector<std::uint8_t> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

} // namespace

// Window 0 of the program (1312 x 768 at 24 bits), window 1 (1280 x 800 at 4 bits), then every depth.
BENCHMARK(convert)
    ->ArgNames({"depth", "width", "height"})
    ->Args({24, 1312, 768})
    ->Args({4, 1280, 800})
    ->Args({1, 1280, 800})
    ->Args({8, 1280, 800})
    ->Args({16, 1280, 800})
    ->Args({24, 1280, 800})
    ->Args({32, 1280, 800});
BENCHMARK(copyOutput)->ArgNames({"width", "height"})->Args({1312, 768})->Args({1280, 800});
