#pragma once
/// @file
/// Placing, sizing, showing, titling and colouring windows by number: 0-7 graphic windows, 8-12 the
/// auxiliary and main windows. A number with no window logs one line and changes nothing.
#include <cstdint>
#include <string>

/// A measure of window 0-12 in points, by selector: 0-7 the text area and grid (first and last column
/// and line, area columns and lines, grid columns and lines), 8-9 the drawing area, 10-12 the frame with
/// and without title bar, 13-14 left and top, 15-16 the screen, 17-19 title bar and borders, 20 bottom;
/// 0 for another selector. Logs and gives 0 for a window that does not exist.
std::int64_t t_WindowPos(std::uint8_t window, std::int64_t selector);
/// Places and sizes the window's drawing area, lower left at x, y; -1 keeps that value.
void t_WindowSize(std::uint8_t window, std::int64_t x, std::int64_t y, std::int64_t width,
                  std::int64_t height);
void t_WindowCenter(std::uint8_t window);                ///< centres it on its screen
void t_WindowFront(std::uint8_t window);                 ///< shows, raises and activates it
void t_WindowVisible(std::uint8_t window, bool visible); ///< shows and raises it, or hides it
/// Applied asynchronously off the UI thread.
void t_WindowTitle(std::uint8_t window, const std::string& title);
void t_WindowTitleVisible(std::uint8_t window, bool visible); ///< hidden: borderless, no menu bar
void t_ColorBorder(std::uint8_t window, std::int64_t colour); ///< the background around the drawing area
/// The ink of printed text and the colour of drawing, from a palette colour number.
void t_Color(std::uint8_t window, std::int64_t colour);
