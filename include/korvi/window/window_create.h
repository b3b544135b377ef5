#pragma once
/// @file
/// Creating a graphic window: its depth, size, blocks in video memory, record and platform window.
#include <cstdint>
#include <string>

#include "window/font.h"

/// Creates graphic window 0-7 of bitDepth 1, 4, 8, 16, 24 or 32 with a drawing area of width x height
/// pixels (32 to 8192; another size is logged and replaced), borders in points (negative: the screen's
/// width or height less the drawing area's), the font of its text grid (an empty font: no text) and the
/// title bar shown or not. A window that existed gives its blocks back first. Program thread.
void t_InitWindow(std::uint8_t window, std::int64_t bitDepth, bool autoUpdate, std::int64_t width,
                  std::int64_t height, std::int64_t borderWidth, std::int64_t borderHeight,
                  const t_Font& font, bool titleVisible);
void t_WindowClear(std::uint8_t window); ///< graphic block to its cleared value, text cells to blanks

std::string windowTitleFor(std::uint8_t window); ///< from the bundle name: "Korvitane" or "Korvitane-Grafik"
