#pragma once
/// @file
/// Placing, sizing, showing, titling and colouring windows by number.
#include <cstdint>
#include <string>

std::int64_t t_WindowPos(std::uint8_t window, std::int64_t selector);
void t_WindowSize(std::uint8_t window, std::int64_t x, std::int64_t y, std::int64_t width,
                  std::int64_t height);
void t_WindowCenter(std::uint8_t window);
void t_WindowFront(std::uint8_t window);
void t_WindowVisible(std::uint8_t window, bool visible);
void t_WindowTitle(std::uint8_t window,
                   const std::string& title); ///< applied asynchronously off the UI thread
void t_WindowTitleVisible(std::uint8_t window, bool visible);
void t_ColorBorder(std::uint8_t window, std::int64_t colour);
void t_Color(std::uint8_t window, std::int64_t colour);
