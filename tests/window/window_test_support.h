#pragma once
// Helpers shared by the window tests: hand-offs with a result, waits, fonts and byte patterns.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "support/log_capture.h"
#include "support/window_support.h"
#include "window/window.h"

namespace window_test {

using test_support::onUserInterface;
using test_support::waitUntil;

// The captured lines without those of the auto-update routine, which starts on its own thread, and
// without what the memory start-up does between its own Start and End lines (menu tidying).
inline std::vector<std::string> linesWithoutAutoUpdate(const LogCapture& log) {
    std::vector<std::string> lines;
    bool inMemoryStartUp = false;
    for (const std::string& line : log.lines()) {
        if (line == "t_InitMemory: End.") inMemoryStartUp = false;
        if (inMemoryStartUp || test_support::isAutoUpdateLine(line)) continue;
        lines.push_back(line);
        if (line == "t_InitMemory: Start.") inMemoryStartUp = true;
    }
    return lines;
}

// A font with glyph data of the given cell size; creation only looks at the size and whether data exists.
inline t_Font cellFont(std::int64_t width, std::int64_t height) {
    t_Font font = emptyFont();
    font.Width = width;
    font.Height = height;
    font.Start = 0;
    font.End = 255;
    font.Data.assign(static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 1), 0xAA);
    return font;
}

inline std::uint8_t patternByte(std::int64_t index, std::uint8_t seed) {
    return static_cast<std::uint8_t>((index * 31 + index / 251 + seed) & 0xFF);
}

// Fills an inclusive address range with a pattern that differs from one seed to another.
inline void fillPattern(std::int64_t start, std::int64_t end, std::uint8_t seed) {
    for (std::int64_t address = start; address <= end; ++address)
        VideoMemory[static_cast<std::size_t>(address)] = patternByte(address - start, seed);
    noteVideoMemoryWritten();
}

// The index of the first byte in [start, end] that is not the pattern, or -1.
inline std::int64_t firstPatternMismatch(std::int64_t start, std::int64_t end, std::uint8_t seed) {
    for (std::int64_t address = start; address <= end; ++address)
        if (VideoMemory[static_cast<std::size_t>(address)] != patternByte(address - start, seed))
            return address - start;
    return -1;
}

// The index of the first byte in [start, start + count) that is not value, or -1.
inline std::int64_t firstByteNot(std::int64_t start, std::int64_t count, std::uint8_t value) {
    for (std::int64_t i = 0; i < count; ++i)
        if (VideoMemory[static_cast<std::size_t>(start + i)] != value) return i;
    return -1;
}

} // namespace window_test
