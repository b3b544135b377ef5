// Printing characters and strings at the cursor: display modes, control codes and the output pause.
#include <string>

#include "text/character_codes.h"
#include "text/text.h"
#include "tools/log.h"
#include "tools/utf8.h"
#include "window/window.h"

namespace {

constexpr std::int64_t ControlS = 19;
constexpr std::int64_t QuestionMark = 63;

void printOneCharacter(std::uint8_t window, std::int64_t code) {
    t_Window& w = WindowTable[window];
    if (code < 32 && w.TextDisplayMode < 3) {
        if (code == CarriageReturn) t_KeyPause(ControlS, true);
        t_PrintControl(window, static_cast<std::uint8_t>(code));
        return;
    }
    const DisplayModeResult result = t_ApplyDisplayMode(window, code);
    std::int64_t shown = result.code;
    if (shown >= 256) {
        if (w.TextDisplayMode == 4) t_Color(window, 1);
        shown = QuestionMark;
    }
    if (shown >= 0) {
        t_PrintSymbol(window, static_cast<std::uint8_t>(shown), w.TextColor, w.TextHpos, w.TextVpos);
        t_CursorRight(window);
    }
    w.TextInverse = result.inverse;
    w.TextColor = result.color;
}

// nextCode(code) hands out the characters one by one and answers false after the last.
template <typename NextCode>
void printCharacters(std::uint8_t window, NextCode nextCode) {
    if (!textGuard("t_Print", window, true)) return;
    if (WindowTable[window].Font.Data.empty()) {
        logLine("t_Print", "Window #" + std::to_string(window) + " has no text font.");
        return;
    }
    std::int64_t code = 0;
    while (nextCode(code)) printOneCharacter(window, code);
    t_KeyPause(ControlS, true);
}

} // namespace

void t_PrintChar(std::uint8_t window, std::uint8_t code) {
    if (!textGuard("t_PrintChar", window, true)) return;
    t_Window& w = WindowTable[window];
    const DisplayModeResult result = t_ApplyDisplayMode(window, code);
    if (result.code >= 0 && result.code <= 255) {
        t_PrintSymbol(window, static_cast<std::uint8_t>(result.code), w.TextColor, w.TextHpos, w.TextVpos);
        t_CursorRight(window);
    }
    w.TextInverse = result.inverse;
    w.TextColor = result.color;
}

void t_Print(std::uint8_t window, std::string_view text) {
    std::size_t offset = 0;
    printCharacters(window, [&](std::int64_t& code) {
        if (offset >= text.size()) return false;
        // Bytes that are no UTF-8 read as U+FFFD, which prints as "?".
        const Utf8Scalar scalar = readUtf8Scalar(text, offset);
        offset += scalar.length;
        code = scalar.code;
        return true;
    });
}

void t_Print(std::uint8_t window, const Text& text) {
    std::size_t offset = 0;
    printCharacters(window, [&](std::int64_t& code) {
        if (offset >= text.Elements.size()) return false;
        code = text.Elements[offset++];
        return true;
    });
}

void t_PrintSpc(std::uint8_t window, std::int64_t count) {
    if (!textGuard("t_PrintSpc", window, true)) return;
    for (std::int64_t i = 0; i < count; ++i) t_PrintChar(window, 32);
}

void t_PrintTab(std::uint8_t window, std::int64_t column, std::uint8_t fill) {
    if (!textGuard("t_PrintTab", window, true)) return;
    const std::int64_t hpos = WindowTable[window].TextHpos;
    if (column <= hpos) return;
    const std::int64_t count = column - hpos;
    for (std::int64_t i = 0; i < count; ++i) t_PrintChar(window, fill);
}

void t_WindowFont(std::uint8_t window, const t_Font& font) {
    if (!textGuard("t_WindowFont", window, false)) return;
    WindowTable[window].Font = font;
}
