#pragma once
/// @file
/// Creating a graphic window: its depth, size, blocks in video memory, record and platform window.
#include <cstdint>
#include <string>

#include "window/font.h"

void t_InitWindow(std::uint8_t window, std::int64_t bitDepth, bool autoUpdate, std::int64_t width,
                  std::int64_t height, std::int64_t borderWidth, std::int64_t borderHeight,
                  const t_Font& font, bool titleVisible);
void t_WindowClear(std::uint8_t window); ///< graphic block to its cleared value, text cells to blanks

std::string windowTitleFor(std::uint8_t window); ///< from the bundle name: "Korvitane" or "Korvitane-Grafik"
