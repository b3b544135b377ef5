// Where printed characters go, and reading the text screen back as a string.
#include <string>
#include <vector>

#include "text/character_codes.h"
#include "text/text.h"
#include "text/text_internal.h"
#include "tools/byte_strings.h"
#include "tools/log.h"
#include "tools/utf8.h"
#include "window/window.h"

namespace {

// Codes 0 to 255 are the first 256 Unicode code points.
void appendCodeAsUtf8(std::string& out, std::uint8_t code) {
    appendUtf8(out, code);
}

// One line per CR, no trailing blanks, no empty lines at the end, CR between the lines.
std::string tidyScreen(const std::string& screen) {
    std::vector<Text> lines = splittext(Text{stringtotext(screen)}, CarriageReturn);
    for (Text& line : lines)
        while (!line.Elements.empty() && line.Elements.back() == Blank) line.Elements.pop_back();
    while (lines.size() >= 2 && lines.back().Elements.empty()) lines.pop_back();
    return texttostring(jointext(lines, CarriageReturn));
}

} // namespace

void writeCodeToStandardOutput(std::uint8_t code) {
    std::string bytes;
    appendCodeAsUtf8(bytes, code);
    writeStandardOutput(bytes);
}

void t_RedirectOutput(std::uint8_t window, std::int64_t mode) {
    if (!textGuard("t_RedirectOutput", window, false)) return;
    WindowTable[window].TextRedirectOutput = mode;
}

std::string t_GetScreen(std::uint8_t window, std::string_view separator) {
    if (!textGuard("t_GetScreen", window, true)) return "";
    const t_Window& w = WindowTable[window];
    std::string screen;
    std::unique_lock lock(TextMemoryLock);
    for (std::int64_t line = 1; line <= w.TextHeight; ++line) {
        for (std::int64_t column = 1; column <= w.TextWidth; ++column)
            appendCodeAsUtf8(screen, storedCharacter(w, column, line));
        screen.append(separator);
    }
    lock.unlock();
    if (separator.empty()) return screen;
    return tidyScreen(screen);
}
