#pragma once
// The Mandelbrot program: its routine runs on the program thread.
#include <cstdint>
#include <string_view>

constexpr std::uint8_t TextWindow = 0;    // header, help text, status line and parameter boxes
constexpr std::uint8_t PictureWindow = 1; // the picture; it has no text font

void ProgramMain();
void ShowIntroduction();                    // help text and the three boxes
void PrintStatus(std::string_view message); // the one line of messages in the status box
