#pragma once
// Helpers the graphics files share; not part of the subsystem's interface.
#include <cstddef>
#include <cstdint>

#include "window/window_table.h"

// The window check every drawing and capture operation runs first: logs and returns false when the
// number is above 7, video memory is not set up or the window does not exist.
bool graphicWindowGuard(const char* routine, std::uint8_t window);

// The first byte of row y of a window's graphic block; rows follow each other without padding.
inline std::uint8_t* graphicRow(const t_Window& w, std::int64_t y) {
    return VideoMemory.data() + w.MemoryStart + y * (w.Width * w.BitDepth / 8);
}

inline std::uint8_t greyLevel(const t_RGBColor& colour) {
    return static_cast<std::uint8_t>((colour.Red + colour.Green + colour.Blue) / 3);
}
