#pragma once
/// @file
/// Placing, sizing, showing, titling and colouring windows by number: 0-7 graphic windows, 8-12 the
/// auxiliary and main windows. A number with no window logs one line and changes nothing.
#include <cstdint>
#include <string>

/// A measure of window 0-12 by selector. In cells: 0-3 the text area's first column and line and last
/// column and line, 4-5 its columns and lines, 6-7 the grid's. In points: 8-9 the drawing area's width
/// and height, 10 the frame's width, 11-12 its height without and with the title bar, 13 left, 14 top
/// (from the screen's top), 15-16 the screen's width and height, 17 the title bar, 18-19 the borders,
/// 20 bottom. 0 for another selector; logs and gives 0 for a window that does not exist.
std::int64_t t_WindowPos(std::uint8_t window, std::int64_t selector);
/// Places the window with its lower left at x, y and sizes its drawing area, in points; -1 keeps a value.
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
