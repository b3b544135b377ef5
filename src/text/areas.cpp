// The text area: the rectangle of the grid that printing, clearing and scrolling keep to.
#include "text/text.h"
#include "window/window.h"

void t_Area(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    if (!textGuard("t_Area", window, false)) return;
    t_Window& w = WindowTable[window];
    // Each direction is taken only when it lies within the grid; a refused one stays as it was.
    if (1 <= x1 && x1 <= x2 && x2 <= w.TextWidth) {
        w.TextFirstColumn = x1;
        w.TextLastColumn = x2;
    }
    if (1 <= y1 && y1 <= y2 && y2 <= w.TextHeight) {
        w.TextFirstLine = y1;
        w.TextLastLine = y2;
    }
    t_CursorHome(window);
}

void t_FullArea(std::uint8_t window) {
    if (!textGuard("t_FullArea", window, false)) return;
    t_Window& w = WindowTable[window];
    w.TextFirstColumn = 1;
    w.TextLastColumn = w.TextWidth;
    w.TextFirstLine = 1;
    w.TextLastLine = w.TextHeight;
}
