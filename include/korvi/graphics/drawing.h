#pragma once
/// @file
/// Pixels, lines and filled rows in a graphic window's video memory, and single pixels read back.
/// Depths 1 and 4 draw with the ink colour number of TextColor, depths 8 to 32 with RGBColor.
#include <cstdint>

#include "window/window_table.h"

void g_ClearScreen(std::uint8_t window, std::int64_t colour,
                   std::int64_t lines); ///< the first rows in a palette colour
void g_Plot(std::uint8_t window, std::int64_t x,
            std::int64_t y); ///< one pixel in DrawingMode; moves the position
void g_Line(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2,
            std::int64_t y2);                                       ///< every point through g_Plot
void g_LineTo(std::uint8_t window, std::int64_t x, std::int64_t y); ///< from the current position
/// Colour numbers of width columns of height pixels each, column after column, starting at (x, y):
/// a negative number leaves its pixel alone; every other one is drawn exactly as t_Color and g_Plot
/// would draw it, and the window's colour and position end as after the last of those calls.
void g_PlotColumns(std::uint8_t window, std::int64_t x, std::int64_t y, std::int64_t width,
                   std::int64_t height, const std::int8_t* colours);
std::int64_t g_Scrn(std::uint8_t window, std::int64_t x,
                    std::int64_t y); ///< colour number, 0 where there is none
t_RGBColor g_ScrnRGBColor(std::uint8_t window, std::int64_t x,
                          std::int64_t y); ///< opaque black where there is none
