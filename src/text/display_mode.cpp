// The inverse switch and the display modes that transform codes on their way to the screen,
// with the one-character escape sequences for colours, tabs and the border colour.
#include "text/text.h"
#include "window/window.h"

namespace {

constexpr std::int64_t EscapeCompleted = -1;
constexpr std::int64_t GuardRefused = -2;
constexpr std::uint8_t RefusedColor = 240;

std::int64_t upperHalfOfFont(std::int64_t code) {
    return (code >= 32 && code <= 127) ? code + 128 : code;
}

std::int64_t graphicGlyphs(std::int64_t code) {
    if (code >= 96 && code <= 127) return code + 32;
    if (code >= 64 && code <= 95) return code - 64;
    return code;
}

// Tabs to the next stop of a raster of the given width; past the grid it clears and takes a new line.
void tabToRaster(std::uint8_t window, std::int64_t raster) {
    const t_Window& w = WindowTable[window];
    const std::int64_t stop = (w.TextHpos / raster) * raster + raster + 1;
    if (stop > w.TextWidth - w.TextFirstColumn + 1) {
        t_ClearEndOfLine(window);
        t_Cr(window);
    } else {
        t_PrintTab(window, stop, 32);
    }
}

// The code after Escape. Answers false when the code is no sequence of its own and is to be printed.
bool completeEscape(std::uint8_t window, std::int64_t code, std::uint8_t& color) {
    t_Window& w = WindowTable[window];
    const std::int64_t ink = color / 16;
    const std::int64_t paper = color % 16;
    if (code >= 64 && code <= 79) {
        color = static_cast<std::uint8_t>((code - 64) * 16 + paper);
    } else if (code >= 80 && code <= 95) {
        color = static_cast<std::uint8_t>(ink * 16 + (code - 80));
    } else if (code == 101 || code == 102 || (code >= 105 && code <= 107) || (code >= 110 && code <= 127)) {
        w.TextDisplayMode = 0;
        if (code == 101) t_CursorEnd(window);
        if (code == 102) t_Htab(window, w.TextWidth - w.TextFirstColumn + 1);
        if (code == 105) tabToRaster(window, 10);
        if (code == 106) tabToRaster(window, 20);
        if (code == 107) tabToRaster(window, 40);
        if (code >= 110) t_ColorBorder(window, code - 110);
        return true;
    } else {
        return false;
    }
    w.TextDisplayMode = 0;
    return true;
}

} // namespace

void t_Normal(std::uint8_t window) {
    if (!textGuard("t_Normal", window, false)) return;
    WindowTable[window].TextInverse = false;
}

void t_Inverse(std::uint8_t window) {
    if (!textGuard("t_Inverse", window, false)) return;
    WindowTable[window].TextInverse = true;
}

void t_Reverse(std::uint8_t window) {
    if (!textGuard("t_Reverse", window, false)) return;
    WindowTable[window].TextInverse = !WindowTable[window].TextInverse;
}

DisplayModeResult t_ApplyDisplayMode(std::uint8_t window, std::int64_t code) {
    if (!textGuard("t_ApplyDisplayMode", window, true)) return {GuardRefused, false, RefusedColor};
    const t_Window& w = WindowTable[window];
    DisplayModeResult result{code, w.TextInverse, w.TextColor};
    switch (w.TextDisplayMode) {
    case 1:
        result.code = upperHalfOfFont(code);
        break;
    case 2:
        result.code = graphicGlyphs(code);
        break;
    case 3:
        if (code < 32) {
            t_Inverse(window);
            result.code = code + 64;
        }
        break;
    case 4:
        if (code < 32) {
            t_Color(window, 1);
            result.code = code + 64;
        }
        break;
    case 99:
        if (completeEscape(window, code, result.color)) result.code = EscapeCompleted;
        break;
    default:
        break;
    }
    return result;
}
