// Moving the text cursor inside the grid and the area, and showing it by inverting its cell.
#include "text/text.h"
#include "text/text_internal.h"
#include "window/window.h"

// With TextFirstColumn 5 and TextWidth 80, columns 1 to 76 are taken and give TextHpos 5 to 80;
// any other value leaves the cursor where it was.
void t_Htab(std::uint8_t window, std::int64_t column) {
    if (!textGuard("t_Htab", window, true)) return;
    t_Window& w = WindowTable[window];
    // Counted from the area's first column but bounded by the grid, so the cursor may leave the area.
    if (column >= 1 && column <= w.TextWidth - w.TextFirstColumn + 1)
        w.TextHpos = column + w.TextFirstColumn - 1;
}

void t_Vtab(std::uint8_t window, std::int64_t line) {
    if (!textGuard("t_Vtab", window, true)) return;
    t_Window& w = WindowTable[window];
    // Unlike t_Htab, the line is absolute in the grid, not relative to the area's first line.
    if (line >= 1 && line <= w.TextHeight) w.TextVpos = line;
}

void t_CursorHome(std::uint8_t window) {
    if (!textGuard("t_CursorHome", window, true)) return;
    t_Window& w = WindowTable[window];
    w.TextHpos = w.TextFirstColumn;
    w.TextVpos = w.TextFirstLine;
}

void t_CursorEnd(std::uint8_t window) {
    if (!textGuard("t_CursorEnd", window, true)) return;
    t_Window& w = WindowTable[window];
    w.TextHpos = w.TextLastColumn;
    w.TextVpos = w.TextLastLine;
}

void t_CursorRight(std::uint8_t window) {
    if (!textGuard("t_CursorRight", window, true)) return;
    t_Window& w = WindowTable[window];
    w.TextHpos += 1;
    // Passing the area's last column wraps to the next line through t_Cr, which may scroll the
    // area up.
    if (w.TextHpos > w.TextLastColumn) t_Cr(window);
}

void t_CursorLeft(std::uint8_t window) {
    if (!textGuard("t_CursorLeft", window, true)) return;
    t_Window& w = WindowTable[window];
    w.TextHpos -= 1;
    // Before the area's first column it wraps to the last column of the line above, scrolling down
    // when already on the first line.
    if (w.TextHpos < w.TextFirstColumn) {
        w.TextHpos = w.TextLastColumn;
        t_CursorUp(window);
    }
}

void t_CursorDown(std::uint8_t window) {
    if (!textGuard("t_CursorDown", window, true)) return;
    t_Window& w = WindowTable[window];
    w.TextVpos += 1;
    // Past the last line the area scrolls up and the cursor stays on the last line; under
    // ScrollLock the cursor stays there too, without scrolling.
    if (w.TextVpos > w.TextLastLine) {
        t_ScrollUp(window);
        w.TextVpos -= 1;
    }
}

void t_CursorUp(std::uint8_t window) {
    if (!textGuard("t_CursorUp", window, true)) return;
    t_Window& w = WindowTable[window];
    w.TextVpos -= 1;
    if (w.TextVpos < w.TextFirstLine) {
        t_ScrollDown(window);
        w.TextVpos += 1;
    }
}

void t_Cr(std::uint8_t window) {
    if (!textGuard("t_Cr", window, true)) return;
    t_Window& w = WindowTable[window];
    w.TextHpos = w.TextFirstColumn;
    w.TextVpos += 1;
    if (w.TextVpos > w.TextLastLine) {
        t_ScrollUp(window);
        w.TextVpos -= 1;
    }
}

void t_InvertRect(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    if (!textGuard("t_InvertRect", window, true)) return;
    t_Window& w = WindowTable[window];
    // A rectangle not wholly within the grid is refused whole; nothing is inverted.
    if (x1 < 1 || x1 > x2 || x2 > w.TextWidth || y1 < 1 || y1 > y2 || y2 > w.TextHeight) return;
    // The attribute plane holds the colours after inversion, so drawing inverted again exchanges them.
    const bool inverse = w.TextInverse;
    w.TextInverse = true;
    // Each redraw records the exchanged colours, so inverting the same cells a second time gives
    // back the original ones.
    for (std::int64_t line = y1; line <= y2; ++line)
        for (std::int64_t column = x1; column <= x2; ++column)
            t_PrintSymbol(window, storedCharacter(w, column, line), storedAttribute(w, column, line), column,
                          line);
    w.TextInverse = inverse;
}

// Inverting the cursor's cell shows the cursor, and inverting it again removes it.
void t_CursorDraw(std::uint8_t window) {
    if (!textGuard("t_CursorDraw", window, true)) return;
    const t_Window& w = WindowTable[window];
    t_InvertRect(window, w.TextHpos, w.TextVpos, w.TextHpos, w.TextVpos);
}

void t_CursorOn(std::uint8_t window) {
    if (!textGuard("t_CursorOn", window, true)) return;
    t_Window& w = WindowTable[window];
    // A nesting count: only the step from 0 to 1 draws, so nested calls invert the cell once.
    const std::int64_t old = w.TextCursorLevel;
    w.TextCursorLevel = old + 1;
    if (old == 0) t_CursorDraw(window);
}

void t_CursorOff(std::uint8_t window) {
    if (!textGuard("t_CursorOff", window, true)) return;
    t_Window& w = WindowTable[window];
    const std::int64_t old = w.TextCursorLevel;
    w.TextCursorLevel = old - 1;
    // Only the step from 1 to 0 inverts again; the level may go below zero, and an On that only
    // brings it back to 0 draws nothing.
    if (old == 1) t_CursorDraw(window);
}
