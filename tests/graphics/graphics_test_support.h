#pragma once
// Windows for the graphics tests, a varied picture drawn with the primitives, and the capture record
// built the slow way, one reader call per pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "support/log_capture.h"
#include "support/window_support.h"
#include "window/window.h"

namespace graphics_test {

inline t_Window& record(std::uint8_t window) {
    return WindowTable[window];
}

// A window without text, as the program's picture window is made.
inline void createWindow(std::uint8_t window, std::int64_t depth, std::int64_t width = 64,
                         std::int64_t height = 32) {
    t_InitWindow(window, depth, false, width, height, 0, 0, emptyFont(), true);
    ASSERT_TRUE(record(window).Initialized);
    ASSERT_EQ(record(window).Width, width);
    ASSERT_EQ(record(window).Height, height);
}

using test_support::blockBytes;
using test_support::pixelBytes;

// Bytes one after the other, for files put together by hand.
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<std::string> linesOf(const LogCapture& log) {
    return test_support::withoutAutoUpdateLines(log);
}

// Lines in several colours and drawing modes, single pixels in many colours, and a few cleared
// rows on top. With varyAlpha the drawing colours' alpha changes too (depths 16 and 32 store it).
inline void drawVariedPicture(std::uint8_t window, bool varyAlpha) {
    t_Window& w = record(window);
    g_ClearScreen(window, 2, 0);
    for (std::int64_t colour = 0; colour < 16; ++colour) {
        t_Color(window, colour);
        g_Line(window, colour * 3, 0, w.Width - 1 - colour, w.Height - 1);
        g_Line(window, 0, colour * 2, w.Width - 1, colour);
    }
    for (std::int64_t mode = 0; mode <= 8; ++mode) {
        w.DrawingMode = mode;
        w.RGBColor = {static_cast<std::uint8_t>(varyAlpha ? 40 + mode * 20 : 255),
                      static_cast<std::uint8_t>(30 * mode), static_cast<std::uint8_t>(200 - 11 * mode),
                      static_cast<std::uint8_t>(7 + 25 * mode)};
        g_Line(window, mode * 5, w.Height - 1, w.Width - 1, mode * 3);
    }
    w.DrawingMode = 0;
    for (std::int64_t y = 1; y < w.Height; y += 3)
        for (std::int64_t x = y % 5; x < w.Width; x += 7) {
            t_Color(window, x + y);
            w.RGBColor = {static_cast<std::uint8_t>(varyAlpha ? (x * y) & 0xFF : 255),
                          static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 9),
                          static_cast<std::uint8_t>(x ^ y)};
            g_Plot(window, x, y);
        }
    g_ClearScreen(window, 13, 3);
}

// The capture of a rectangle exactly as defined: clamped far corner, then one reader call per pixel.
inline t_Graphic captureByReaders(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                                  std::int64_t y2) {
    const t_Window& w = record(window);
    x2 = std::min(x2, w.Width - 1);
    y2 = std::min(y2, w.Height - 1);
    t_Graphic picture;
    const std::int64_t width = x2 - x1 + 1;
    const std::int64_t height = y2 - y1 + 1;
    picture.Size = width * height;
    picture.Width = width;
    picture.Height = height;
    for (std::int64_t y = y1; y <= y2; ++y)
        for (std::int64_t x = x1; x <= x2; ++x) {
            const t_RGBColor colour = g_ScrnRGBColor(window, x, y);
            switch (w.BitDepth) {
            case 1:
            case 4:
                picture.Data.push_back(static_cast<std::uint8_t>(g_Scrn(window, x, y)));
                break;
            case 8:
                picture.Data.push_back(colour.Red);
                break;
            case 16:
                picture.Data.push_back(colour.Alpha);
                picture.Data.push_back(
                    static_cast<std::uint8_t>((colour.Red + colour.Green + colour.Blue) / 3));
                break;
            case 24:
                picture.Data.insert(picture.Data.end(), {colour.Red, colour.Green, colour.Blue});
                break;
            case 32:
                picture.Data.insert(picture.Data.end(),
                                    {colour.Alpha, colour.Red, colour.Green, colour.Blue});
                break;
            default:
                break;
            }
        }
    switch (w.BitDepth) {
    case 1:
        picture.Format = g_FormatMonochrome;
        break;
    case 4:
        picture.Format = g_Format16Color;
        break;
    case 8:
        picture.Format = g_FormatGrey;
        break;
    case 16:
        picture.Format = g_FormatAGrey;
        break;
    case 24:
        picture.Format = g_FormatRGBColor;
        break;
    default:
        picture.Format = g_FormatARGBColor;
        break;
    }
    return picture;
}

} // namespace graphics_test
