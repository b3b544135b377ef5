#pragma once
// Text windows for the terminal tests: a window made with t_InitWindow and the regular font, and
// read-back of its pixels and its two text planes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "events/event_queues.h"
#include "support/log_capture.h"
#include "support/window_support.h"
#include "text/text.h"
#include "tools/utf8.h"
#include "window/window.h"

namespace text_test {

// The window the text suites print into.
inline constexpr std::uint8_t kWindow = 1;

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

using test_support::pixelBytes;

// The whole graphic block without its alignment slack.
inline std::vector<std::uint8_t> pixels(std::uint8_t window) {
    return test_support::blockBytes(window);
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

// The codes of one line of the grid as a string, read back through the library's screen capture
// (one character U+0000 to U+00FF per cell).
inline std::string lineText(std::uint8_t window, std::int64_t line) {
    const std::u32string screen = decodeUtf8(t_GetScreen(window, ""));
    const std::int64_t width = windowRecord(window).TextWidth;
    std::string text;
    for (std::int64_t column = 0; column < width; ++column) {
        const std::size_t at = static_cast<std::size_t>((line - 1) * width + column);
        text.push_back(at < screen.size() ? static_cast<char>(screen[at]) : '\0');
    }
    return text;
}

inline std::vector<std::string> linesOf(const std::vector<std::string>& lines) {
    return test_support::withoutAutoUpdateLines(lines);
}
inline std::vector<std::string> linesOf(const LogCapture& log) {
    return test_support::withoutAutoUpdateLines(log);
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
