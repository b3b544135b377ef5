// Layout tools built on printing: the header line, the rule, and framed boxes with a title bar.
#include <string>

#include "text/text.h"
#include "tools/strings.h"
#include "tools/utf8.h"
#include "window/window.h"

namespace {

constexpr std::uint8_t RuleGlyph = 156;
constexpr std::uint8_t TitleFillGlyph = 159;
constexpr std::uint8_t TitleLeftEndGlyph = 18;
constexpr std::uint8_t TitleRightEndGlyph = 19;
constexpr std::uint8_t UnshownCode = 63; // "?" stands for what the 8-bit character set lacks
constexpr std::string_view TitleFill = "\u009F";

// Printing takes one cell per Unicode scalar; these helpers count and cut the same way, with the
// same reading of malformed bytes.
std::string_view firstScalars(std::string_view text, std::int64_t count) {
    std::size_t offset = 0;
    for (std::int64_t i = 0; i < count && offset < text.size(); ++i)
        offset += readUtf8Scalar(text, offset).length;
    return text.substr(0, offset);
}

// Splits off the last scalar: the text before it and its code (0 for an empty text).
std::string_view withoutLastScalar(std::string_view text, std::int64_t& lastCode) {
    std::size_t offset = 0;
    std::size_t lastStart = 0;
    lastCode = 0;
    while (offset < text.size()) {
        lastStart = offset;
        const Utf8Scalar scalar = readUtf8Scalar(text, offset);
        offset += scalar.length;
        lastCode = scalar.code;
    }
    return text.substr(0, lastStart);
}

void printAt(std::uint8_t window, std::int64_t column, std::int64_t line, std::string_view text) {
    t_Vtab(window, line);
    t_Htab(window, column);
    t_Print(window, text);
}

} // namespace

void t_Header(std::uint8_t window, std::string_view left, std::string_view right) {
    if (!textGuard("t_Header", window, true)) return;
    const t_Window& w = WindowTable[window];
    const std::uint8_t attribute = w.TextColor;
    const std::string line = justify(left, right, w.TextLastColumn - w.TextFirstColumn + 1);
    std::int64_t lastCode = 0;
    t_Print(window, withoutLastScalar(line, lastCode));
    // The last cell is drawn without advancing, so a line as wide as the area neither wraps nor scrolls.
    const auto lastSymbol = static_cast<std::uint8_t>(lastCode <= 255 ? lastCode : UnshownCode);
    t_PrintSymbol(window, lastSymbol, attribute, w.TextHpos, w.TextVpos);
    if (w.TextLastLine - w.TextFirstLine + 1 < 2) {
        t_Htab(window, 1);
    } else {
        t_Cr(window);
    }
}

void t_TextLine(std::uint8_t window) {
    if (!textGuard("t_TextLine", window, true)) return;
    const t_Window& w = WindowTable[window];
    t_TextHline(window, w.TextHpos, w.TextLastColumn, w.TextVpos, RuleGlyph);
    t_Cr(window);
}

void t_TextHline(std::uint8_t window, std::int64_t x1, std::int64_t x2, std::int64_t line,
                 std::uint8_t code) {
    if (!textGuard("t_TextHline", window, true)) return;
    for (std::int64_t column = x1; column <= x2; ++column)
        t_PrintSymbol(window, code, WindowTable[window].TextColor, column, line);
}

void t_TitleBar(std::uint8_t window, std::string_view title, std::int64_t width) {
    if (!textGuard("t_TitleBar", window, true)) return;
    const std::string shown = " " + std::string(firstScalars(title, width - 4)) + " ";
    const std::int64_t rest = width - utf8ScalarCount(shown);
    const std::int64_t leftFill = (rest - 2) / 2;
    t_Normal(window);
    t_Print(window, repeatstring(TitleFill, leftFill));
    t_PrintSymbol(window, TitleLeftEndGlyph);
    t_CursorRight(window);
    t_Inverse(window);
    t_Print(window, shown);
    t_Normal(window);
    t_PrintSymbol(window, TitleRightEndGlyph);
    t_CursorRight(window);
    t_Print(window, repeatstring(TitleFill, rest - 2 - leftFill));
}

void t_Dialog(std::uint8_t window, std::string_view title, std::int64_t x1, std::int64_t y1, std::int64_t x2,
              std::int64_t y2) {
    if (!textGuard("t_Dialog", window, true)) return;
    t_Window& w = WindowTable[window];
    const std::int64_t previousMode = w.TextDisplayMode;
    t_FullArea(window);
    // In display mode 2 "k", "j" and "l" are the left side, the right side and the bottom of the frame.
    w.TextDisplayMode = 2;
    printAt(window, x1, y1, "k");
    w.TextDisplayMode = 0;
    t_TitleBar(window, title, x2 - x1 - 1);
    w.TextDisplayMode = 2;
    printAt(window, x2, y1, "j");
    for (std::int64_t line = y1 + 1; line <= y2 - 1; ++line) {
        printAt(window, x1, line, "k");
        printAt(window, x2, line, "j");
    }
    printAt(window, x1 + 1, y2, repeatstring("l", x2 - x1 - 1));
    w.TextDisplayMode = 0;
    t_Area(window, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    t_CursorHome(window);
    t_ClearEndOfWindow(window);
    w.TextDisplayMode = previousMode;
}
