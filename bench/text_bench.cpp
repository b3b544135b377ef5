// Text output into the program's text window: a full screen of characters, a full-width scroll
// (three memory moves) and the scroll of a boxed area (every cell redrawn).
#include <benchmark/benchmark.h>

#include "shell_bench_main.h"

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "text/text.h"
#include "window/window.h"

namespace {

constexpr std::uint8_t kTextWindow = 0;
constexpr std::int64_t kColumns = 82;
constexpr std::int64_t kLines = 24;

const t_Font& boldFont() {
    static const t_Font font = t_LoadFontResource("MenloBold 16x32.font");
    return font;
}

// The program's text window, 1312 x 768 pixels at the given depth: 82 x 24 cells.
void makeTextWindow(std::int64_t depth) {
    t_Window& w = WindowTable[kTextWindow];
    if (w.Initialized && w.BitDepth == depth) {
        t_FullArea(kTextWindow);
        return;
    }
    t_InitWindow(kTextWindow, depth, false, 1312, 768, 0, 16, boldFont(), true);
}

std::string screenOfText() {
    std::string text;
    for (std::int64_t i = 0; i < kColumns * kLines; ++i)
        text.push_back(static_cast<char>('!' + (i * 7) % 94));
    return text;
}

void BM_PrintFullScreen(benchmark::State& state) {
    makeTextWindow(state.range(0));
    const std::string screen = screenOfText();
    for (auto _ : state) {
        t_CursorHome(kTextWindow);
        t_Print(kTextWindow, screen); // the last character wraps and scrolls once
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kLines);
}
BENCHMARK(BM_PrintFullScreen)
    ->ArgName("depth")
    ->Arg(24)
    ->Arg(32)
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_ScrollFullWidth(benchmark::State& state) {
    makeTextWindow(24);
    t_CursorHome(kTextWindow);
    t_Print(kTextWindow, screenOfText());
    for (auto _ : state) t_ScrollUp(kTextWindow);
    const t_Window& w = WindowTable[kTextWindow];
    state.SetBytesProcessed(state.iterations() * w.Width * w.Height * 3);
}
BENCHMARK(BM_ScrollFullWidth)->Unit(benchmark::kMicrosecond);

// A box of the given inner size in the middle of the screen, scrolled cell by cell.
void BM_ScrollBoxedArea(benchmark::State& state) {
    makeTextWindow(24);
    t_CursorHome(kTextWindow);
    t_Print(kTextWindow, screenOfText());
    const std::int64_t columns = state.range(0);
    const std::int64_t lines = state.range(1);
    t_Area(kTextWindow, 2, 2, 1 + columns, 1 + lines);
    for (auto _ : state) t_ScrollUp(kTextWindow);
    state.SetItemsProcessed(state.iterations() * columns * lines); // cells drawn per scroll
    t_FullArea(kTextWindow);
}
BENCHMARK(BM_ScrollBoxedArea)
    ->ArgNames({"columns", "lines"})
    ->Args({39, 6})
    ->Args({80, 22})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    runBenchmarksInShell(argc, argv);
}
