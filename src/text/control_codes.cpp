// Control codes below 32: cursor movement, clearing, scrolling, display modes and the bell.
#include <string>

#include "text/text.h"
#include "text/text_internal.h"
#include "tools/log.h"
#include "tools/toolbox.h"
#include "window/window.h"

namespace {

// The cursor ends at the area's home, since t_ClearEndOfWindow puts it back where it started.
void clearArea(std::uint8_t window) {
    t_CursorHome(window);
    t_ClearEndOfWindow(window);
}

// t_Htab(window, 1) means the area's first column, so the whole area line is cleared and the
// cursor stays at its start.
void clearLineOfArea(std::uint8_t window) {
    t_Htab(window, 1);
    t_ClearEndOfLine(window);
}

// Codes 19, 20, 27 and 31 only set TextDisplayMode, which t_ApplyDisplayMode reads for the codes
// that follow; codes not listed do nothing.
void performControlCode(std::uint8_t window, std::uint8_t code) {
    t_Window& w = WindowTable[window];
    switch (code) {
    case 7:
        beep();
        break;
    case 8:
        t_CursorLeft(window);
        break;
    case 10:
        t_CursorDown(window);
        break;
    case 11:
        t_ClearEndOfWindow(window);
        break;
    case 12:
        clearArea(window);
        break;
    case 13:
        t_Cr(window);
        break;
    case 14:
        t_Normal(window);
        break;
    case 15:
        t_Inverse(window);
        break;
    case 17:
        t_Reverse(window);
        break;
    case 18:
        t_Htab(window, 1);
        break;
    case 19:
        w.TextDisplayMode = 0;
        break;
    case 20:
        w.TextDisplayMode = 1;
        break;
    case 22:
        t_ScrollDown(window);
        break;
    case 23:
        t_ScrollUp(window);
        break;
    case 25:
        t_CursorHome(window);
        break;
    case 26:
        clearLineOfArea(window);
        break;
    case 27:
        w.TextDisplayMode = 99;
        break; // an escape sequence follows
    case 28:
        t_CursorRight(window);
        break;
    case 29:
        t_ClearEndOfLine(window);
        break;
    case 30:
        t_CursorUp(window);
        break;
    case 31:
        w.TextDisplayMode = 2;
        break;
    default:
        break;
    }
}

} // namespace

void t_PrintControl(std::uint8_t window, std::uint8_t code) {
    // Refused before WindowTable is indexed with the number.
    if (window > 7) {
        logLine("t_PrintControl", "Window is not a graphic window.");
        return;
    }
    const t_Window& w = WindowTable[window];
    const std::int64_t redirect = w.TextRedirectOutput;
    // Only output mode 1 with a ready window and text memory acts on the code.
    if (MemoryInitialized && w.Initialized && w.TextMemoryStart >= 0 && redirect == 1) {
        performControlCode(window, code);
        return;
    }
    // With memory not set up, or in mode 1 on an unready window, a line is logged; mode 2 passes
    // the raw code to standard output; any other mode drops it silently.
    if (!MemoryInitialized || redirect == 1)
        logLine("t_PrintControl", "Window #" + std::to_string(window) + " not initialized.");
    else if (redirect == 2)
        writeCodeToStandardOutput(code);
}
