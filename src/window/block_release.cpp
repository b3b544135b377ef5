// Giving a window's blocks back and moving the blocks below them up, so that free video memory
// stays one range below HighMemory.
#include <algorithm>
#include <cstring>

#include "tools/log.h"
#include "tools/numbers.h"
#include "window/window_table.h"

namespace {

// Keeps only the low 32 bits, so a negative value is shown in its wrapped unsigned form.
std::string hex(std::int64_t value) {
    return longtohex(static_cast<std::uint32_t>(value));
}

// Moves bytes [start, end] up by distance; memmove copies overlapping ranges as if highest byte first.
void moveBlockUp(std::int64_t start, std::int64_t end, std::int64_t distance) {
    // Returns without copying when start is negative, the range is reversed, or the moved range
    // would reach past the end of VideoMemory.
    if (start < 0 || end < start || end + distance >= static_cast<std::int64_t>(VideoMemory.size())) return;
    std::memmove(VideoMemory.data() + start + distance, VideoMemory.data() + start,
                 static_cast<std::size_t>(end - start + 1));
    noteVideoMemoryWritten();
}

} // namespace

// Frees the window's graphic block and, when present, its text block, then moves up every other
// initialized window whose graphic block starts below the released block's end, each by the
// combined size of the released blocks. Example: a released graphic block $E000..$FFFF and a text
// block of $0FA0 bytes give a distance of $2000 + $0FA0 = $2FA0.
void releaseAndCompact(std::uint8_t window) {
    t_Window& released = WindowTable[window];
    const std::string prefix = "GraphicWindow #" + std::to_string(window);
    // Cleared first, so t_WindowImage returns no image for this window while the other blocks
    // move.
    released.Initialized = false;
    const std::int64_t top = released.MemoryEnd;
    const std::int64_t graphicSize = released.MemoryEnd - released.MemoryStart + 1;
    logLine("t_InitWindow", prefix + " high memory = $" + hex(top) + ", graphic block size to delete = $" +
                                hex(graphicSize) + ".");
    std::int64_t distance = graphicSize;
    // A negative TextMemoryStart marks a window without a text block.
    if (released.TextMemoryStart >= 0) {
        const std::int64_t textSize = released.TextMemoryEnd - released.TextMemoryStart + 1;
        logLine("t_InitWindow", prefix + " high memory = $" + hex(top) + ", text block size to delete = $" +
                                    hex(textSize) + ".");
        distance += textSize;
    }

    // The block nearest the released range moves first, so nothing is overwritten before it moved.
    std::vector<std::uint8_t> below;
    for (std::uint8_t other = 0; other < WindowTable.size(); ++other)
        if (other != window && WindowTable[other].Initialized && WindowTable[other].MemoryStart < top)
            below.push_back(other);
    std::sort(below.begin(), below.end(), [](std::uint8_t a, std::uint8_t b) {
        return WindowTable[a].MemoryStart > WindowTable[b].MemoryStart;
    });

    // Held across all moves; t_WindowClear takes the same lock while it fills text blocks.
    std::lock_guard lock(TextMemoryLock);
    for (std::uint8_t number : below) {
        t_Window& moved = WindowTable[number];
        logLine("t_InitWindow", prefix + " moving graphic block for win #" + std::to_string(number) + "$" +
                                    hex(moved.MemoryStart) + "..." + hex(moved.MemoryEnd) + " to" +
                                    hex(moved.MemoryStart + distance) + "..." +
                                    hex(moved.MemoryEnd + distance));
        moveBlockUp(moved.MemoryStart, moved.MemoryEnd, distance);
        // The text block moves whenever the window has one, although only its graphic block was
        // compared with top.
        if (moved.TextMemoryStart >= 0) {
            logLine("t_InitWindow", prefix + " moving text block for win #" + std::to_string(number) + "$" +
                                        hex(moved.TextMemoryStart) + "..." + hex(moved.TextMemoryEnd) +
                                        " to" + "$" + hex(moved.TextMemoryStart + distance) + "..." +
                                        hex(moved.TextMemoryEnd + distance));
            moveBlockUp(moved.TextMemoryStart, moved.TextMemoryEnd, distance);
            moved.TextMemoryStart += distance;
            moved.TextMemoryEnd += distance;
        }
        moved.MemoryStart += distance;
        moved.MemoryEnd += distance;
        // Runs once MemoryStart and MemoryEnd both hold their new values.
        moved.publishGeometry();
    }
    // The released bytes join the free range below HighMemory.
    HighMemory += distance;
}
