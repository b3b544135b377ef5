#pragma once
/// @file
/// Creating a graphic window: its depth, size, blocks in video memory, record and platform window.
#include <cstdint>
#include <string>

#include "window/font.h"

/// Creates graphic window 0-7 of bitDepth 1, 4, 8, 16, 24 or 32 with a drawing area of width x height
/// pixels, borders in points (negative: from the screen size), the font of its text grid and the title
/// bar shown or not; a window that existed is made anew. Program thread.
void t_InitWindow(std::uint8_t window, std::int64_t bitDepth, bool autoUpdate, std::int64_t width,
                  std::int64_t height, std::int64_t borderWidth, std::int64_t borderHeight,
                  const t_Font& font, bool titleVisible);
void t_WindowClear(std::uint8_t window); ///< graphic block to its cleared value, text cells to blanks

std::string windowTitleFor(std::uint8_t window); ///< from the bundle name: "Korvitane" or "Korvitane-Grafik"
