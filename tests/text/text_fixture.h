#pragma once
// Text windows for the terminal tests: a window made with t_InitWindow and the regular font, and
// read-back of its pixels and its two text planes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "events/event_queues.h"
#include "support/log_capture.h"
#include "text/text.h"
#include "window/window.h"

namespace text_test {

inline const t_Font& regularFont() {
    static const t_Font font = t_LoadFontResource("MenloRegular 16x32.font");
    return font;
}

inline t_Window& windowRecord(std::uint8_t window) {
    return WindowTable[window];
}

// A window with the fields that survive creation set as a fresh window layer has them.
inline void makeTextWindow(std::uint8_t window, std::int64_t depth, std::int64_t width = 1280,
                           std::int64_t height = 800, const t_Font& font = regularFont()) {
    t_InitWindow(window, depth, false, width, height, 0, 0, font, true);
    t_Window& w = windowRecord(window);
    w.TextInverse = false;
    w.TextDisplayMode = 0;
    w.TextCursorLevel = 0;
    w.TextRedirectOutput = 1;
}

inline std::uint8_t& memoryAt(std::int64_t address) {
    return VideoMemory[static_cast<std::size_t>(address)];
}

inline std::uint8_t code(std::uint8_t window, std::int64_t column, std::int64_t line) {
    return memoryAt(textCharacterAddress(windowRecord(window), column, line));
}
inline std::uint8_t attribute(std::uint8_t window, std::int64_t column, std::int64_t line) {
    const t_Window& w = windowRecord(window);
    return memoryAt(textCharacterAddress(w, column, line) + textColorPlaneOffset(w));
}

// The bytes of pixel (x, y) at depths 8 to 32.
inline std::vector<std::uint8_t> pixelBytes(std::uint8_t window, std::int64_t x, std::int64_t y) {
    const t_Window& w = windowRecord(window);
    const std::int64_t size = w.BitDepth / 8;
    const std::int64_t at = w.MemoryStart + size * (y * w.Width + x);
    return {VideoMemory.begin() + at, VideoMemory.begin() + at + size};
}

// The whole graphic block without its alignment slack.
inline std::vector<std::uint8_t> pixels(std::uint8_t window) {
    const t_Window& w = windowRecord(window);
    const std::int64_t length = w.Width * w.Height * w.BitDepth / 8;
    return {VideoMemory.begin() + w.MemoryStart, VideoMemory.begin() + w.MemoryStart + length};
}

// The grid's cells: every code, then every attribute.
inline std::vector<std::uint8_t> cells(std::uint8_t window) {
    const t_Window& w = windowRecord(window);
    std::vector<std::uint8_t> all;
    for (std::int64_t line = 1; line <= w.TextHeight; ++line)
        for (std::int64_t column = 1; column <= w.TextWidth; ++column)
            all.push_back(code(window, column, line));
    for (std::int64_t line = 1; line <= w.TextHeight; ++line)
        for (std::int64_t column = 1; column <= w.TextWidth; ++column)
            all.push_back(attribute(window, column, line));
    return all;
}

// The codes of one line of the grid as a string.
inline std::string lineText(std::uint8_t window, std::int64_t line) {
    std::string text;
    for (std::int64_t column = 1; column <= windowRecord(window).TextWidth; ++column)
        text.push_back(static_cast<char>(code(window, column, line)));
    return text;
}

// The captured lines without the auto-update routine's, which starts on its own thread with the
// first window and may log at any moment.
inline std::vector<std::string> linesOf(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (line.rfind("t_WindowAutoUpdateProcess: ", 0) != 0) kept.push_back(line);
    return kept;
}
inline std::vector<std::string> linesOf(const LogCapture& log) {
    return linesOf(log.lines());
}

struct Cursor {
    std::int64_t column = 0;
    std::int64_t line = 0;
    bool operator==(const Cursor&) const = default;
    friend void PrintTo(const Cursor& c, std::ostream* os) {
        *os << "(" << c.column << ", " << c.line << ")";
    }
};
inline Cursor cursorOf(std::uint8_t window) {
    return {windowRecord(window).TextHpos, windowRecord(window).TextVpos};
}

// Starts every test with empty key and menu queues.
class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(regularFont().Data.empty()) << "the regular font is missing from the resource folder";
        KeyEventQueue.clear();
        MenuEventQueue.clear();
    }
};

} // namespace text_test
