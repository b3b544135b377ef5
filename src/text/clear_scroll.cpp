// Clearing to the end of the line or the area, and scrolling the area up or down by one line.
#include <algorithm>
#include <cstring>

#include "text/character_codes.h"
#include "text/text.h"
#include "text/text_internal.h"
#include "window/window.h"

namespace {

// Goes through t_PrintSymbol, so the blank is both drawn and recorded in text memory, in the
// window's current colour and under its inverse switch.
void blankCell(std::uint8_t window, std::int64_t column, std::int64_t line) {
    t_PrintSymbol(window, Blank, WindowTable[window].TextColor, column, line);
}

// Blanks only the area's columns of the line; cells of the grid outside the area keep their
// contents.
void blankLineOfArea(std::uint8_t window, std::int64_t line) {
    const t_Window& w = WindowTable[window];
    for (std::int64_t column = w.TextFirstColumn; column <= w.TextLastColumn; ++column)
        blankCell(window, column, line);
}

// An overlapping move of count bytes, kept inside the block [blockStart, blockEnd] so that a font of
// another cell size than the grid's cannot move bytes of other windows.
void moveVideoMemory(std::int64_t source, std::int64_t destination, std::int64_t count,
                     std::int64_t blockStart, std::int64_t blockEnd) {
    // A move that would start before the block is dropped whole rather than shortened.
    if (source < blockStart || destination < blockStart) return;
    // Shortens the move so that neither range passes blockEnd; with blockEnd 99, source 90,
    // destination 80 and count 20, the minimum of 20, 10 and 20 moves 10 bytes.
    count = std::min({count, blockEnd + 1 - source, blockEnd + 1 - destination});
    // A source or destination past blockEnd leaves a count of zero or less, and nothing moves.
    if (count < 1) return;
    // memmove rather than memcpy because the ranges of a scroll overlap by all but one line.
    std::memmove(VideoMemory.data() + destination, VideoMemory.data() + source,
                 static_cast<std::size_t>(count));
    noteVideoMemoryWritten();
}

// Both text planes: count bytes from plane index from to plane index to.
void moveTextPlanes(const t_Window& w, std::int64_t from, std::int64_t to, std::int64_t count) {
    // The attribute plane lies this many bytes after the character plane, so the same offsets
    // apply to both.
    const std::int64_t colours = textColorPlaneOffset(w);
    // One lock over both moves, so other holders of TextMemoryLock never see characters moved
    // without their attributes.
    std::lock_guard lock(TextMemoryLock);
    for (const std::int64_t plane : {w.TextMemoryStart, w.TextMemoryStart + colours})
        moveVideoMemory(plane + from, plane + to, count, w.TextMemoryStart, w.TextMemoryEnd);
}

// Full-width scrolling moves whole pixel rows and both planes, whatever the font.
void scrollUpFast(const t_Window& w) {
    const std::int64_t first = w.TextFirstLine;
    const std::int64_t last = w.TextLastLine;
    const std::int64_t columns = w.TextWidth;
    // Text memory rows are TextWidth bytes, so lines first+1 to last move up one row; with first
    // 2, last 5 and 80 columns, 240 bytes go from offset 160 to 80.
    moveTextPlanes(w, first * columns, (first - 1) * columns, (last - first) * columns);
    const std::int64_t bits = w.BitDepth;
    const std::int64_t rowPixels = w.Width;
    const std::int64_t cellHeight = w.Font.Height;
    // One text line is cellHeight pixel rows of Width pixels at BitDepth bits each; source is the
    // top pixel row of line first+1. With depth 8, cell height 16, width 640 and first 1, source
    // is MemoryStart + 10240.
    const std::int64_t source = w.MemoryStart + (bits * cellHeight * first * rowPixels) / 8;
    const std::int64_t destination = source - (bits * cellHeight * rowPixels) / 8;
    // end is just past the grid's columns in the bottom pixel row of line last, so the move covers
    // whole pixel rows up to there.
    const std::int64_t end =
        w.MemoryStart + ((w.Font.Width * columns + (cellHeight * last - 1) * rowPixels) * bits) / 8;
    moveVideoMemory(source, destination, end - source, w.MemoryStart, w.MemoryEnd);
}

void scrollDownFast(const t_Window& w) {
    const std::int64_t first = w.TextFirstLine;
    const std::int64_t last = w.TextLastLine;
    const std::int64_t columns = w.TextWidth;
    moveTextPlanes(w, (first - 1) * columns, first * columns, (last - first) * columns);
    const std::int64_t bits = w.BitDepth;
    const std::int64_t rowPixels = w.Width;
    const std::int64_t cellHeight = w.Font.Height;
    // Here the block starts at the top of line first and goes one text line lower; it stops in the
    // bottom pixel row of line last-1, so the old last line is the one overwritten.
    const std::int64_t source = w.MemoryStart + (bits * cellHeight * (first - 1) * rowPixels) / 8;
    const std::int64_t destination = source + (bits * cellHeight * rowPixels) / 8;
    const std::int64_t end =
        w.MemoryStart + ((w.Font.Width * columns + (cellHeight * (last - 1) - 1) * rowPixels) * bits) / 8;
    moveVideoMemory(source, destination, end - source, w.MemoryStart, w.MemoryEnd);
}

// Redraws the area's cells of line from into line to, exactly as text memory holds them.
void copyLineOfArea(std::uint8_t window, std::int64_t from, std::int64_t to) {
    // storedCharacter and storedAttribute read line from; t_PrintSymbol then draws and records
    // them at line to.
    const t_Window& w = WindowTable[window];
    for (std::int64_t column = w.TextFirstColumn; column <= w.TextLastColumn; ++column)
        t_PrintSymbol(window, storedCharacter(w, column, from), storedAttribute(w, column, from), column, to);
}

// Only an area spanning the grid's full width lets whole rows move as one block; a narrower area
// must be redrawn cell by cell.
bool spansGridWidth(const t_Window& w) {
    return w.TextFirstColumn == 1 && w.TextLastColumn == w.TextWidth;
}

} // namespace

void t_ClearEndOfLine(std::uint8_t window) {
    if (!textGuard("t_ClearEndOfLine", window, true)) return;
    const t_Window& w = WindowTable[window];
    // The first cell is blanked even when the cursor stands right of TextLastColumn, where the
    // loop runs zero times.
    blankCell(window, w.TextHpos, w.TextVpos);
    for (std::int64_t column = w.TextHpos + 1; column <= w.TextLastColumn; ++column)
        blankCell(window, column, w.TextVpos);
}

void t_ClearEndOfWindow(std::uint8_t window) {
    if (!textGuard("t_ClearEndOfWindow", window, true)) return;
    t_Window& w = WindowTable[window];
    // The position is saved because each following line is cleared by moving the cursor there, and
    // t_ClearEndOfLine reads the cursor from the window.
    const std::int64_t hpos = w.TextHpos;
    const std::int64_t vpos = w.TextVpos;
    t_ClearEndOfLine(window);
    for (std::int64_t line = vpos + 1; line <= w.TextLastLine; ++line) {
        w.TextHpos = w.TextFirstColumn;
        w.TextVpos = line;
        t_ClearEndOfLine(window);
    }
    w.TextHpos = hpos;
    w.TextVpos = vpos;
}

void t_ScrollUp(std::uint8_t window) {
    if (!textGuard("t_ScrollUp", window, true)) return;
    t_Window& w = WindowTable[window];
    // Under ScrollLock nothing moves and no line is blanked; the cursor functions still step
    // TextVpos back afterwards.
    if (w.ScrollLock) return;
    if (spansGridWidth(w)) {
        scrollUpFast(w);
    } else {
        // Text memory holds the colours after inversion, so the cells are redrawn without it.
        const bool inverse = w.TextInverse;
        w.TextInverse = false;
        // Top to bottom, so each line is read before the line below overwrites it.
        for (std::int64_t line = w.TextFirstLine; line < w.TextLastLine; ++line)
            copyLineOfArea(window, line + 1, line);
        w.TextInverse = inverse;
    }
    // The inverse switch is back in force here, so the freed line is blanked under it.
    blankLineOfArea(window, w.TextLastLine);
}

void t_ScrollDown(std::uint8_t window) {
    if (!textGuard("t_ScrollDown", window, true)) return;
    t_Window& w = WindowTable[window];
    if (w.ScrollLock) return;
    if (spansGridWidth(w)) {
        scrollDownFast(w);
    } else {
        const bool inverse = w.TextInverse;
        w.TextInverse = false;
        // Bottom to top, the reverse order, so no line is overwritten before it is copied.
        for (std::int64_t line = w.TextLastLine; line > w.TextFirstLine; --line)
            copyLineOfArea(window, line - 1, line);
        w.TextInverse = inverse;
    }
    blankLineOfArea(window, w.TextFirstLine);
}
