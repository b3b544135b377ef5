#pragma once
/// @file
/// Copying a graphic window, or a rectangle of it, out of video memory into a picture record in the
/// base format of the window's bit depth. Failures log one line and give emptyGraphic().
#include <cstdint>

#include "graphics/formats.h"

t_Graphic g_GetScreen(std::uint8_t window); ///< the whole window
t_Graphic g_GetScreenRect(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                          std::int64_t y2); ///< both corners included; the far corner is clamped
