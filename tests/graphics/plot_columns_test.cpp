// Columns of colour numbers drawn in one call, against one t_Color and g_Plot per pixel.
#include <gtest/gtest.h>

#include "graphics_test_support.h"

namespace {

using namespace graphics_test;

// The origin may be negative and the area may run past the window; name only labels the trace.
struct Rectangle {
    const char* name;
    std::int64_t x, y, width, height;
};

// Colour numbers of every kind: not drawn (negative), 0 to 15, 16 and above (taken modulo 16).
std::vector<std::int8_t> colourNumbers(const Rectangle& r, bool lastOneNotDrawn) {
    // One entry per pixel. Example: i = 3 and i = 10 give -1 (not drawn), i = 4 gives (20 + 1) %
    // 40 = 21, so values span 0 to 39.
    std::vector<std::int8_t> colours;
    for (std::int64_t i = 0; i < r.width * r.height; ++i)
        colours.push_back(i % 7 == 3 ? std::int8_t{-1} : static_cast<std::int8_t>((i * 5 + i / 3) % 40));
    // A different negative value, on the last pixel of the last column.
    if (lastOneNotDrawn) colours.back() = -5;
    return colours;
}

// The colours are column-major, index column * height + row, the same layout g_PlotColumns is
// given. A negative entry skips both t_Color and g_Plot, so the current colour stays at the last
// drawn pixel.
void plotOneByOne(std::uint8_t window, const Rectangle& r, const std::vector<std::int8_t>& colours) {
    for (std::int64_t column = 0; column < r.width; ++column)
        for (std::int64_t row = 0; row < r.height; ++row) {
            const std::int8_t colour = colours[static_cast<std::size_t>(column * r.height + row)];
            if (colour < 0) continue;
            t_Color(window, colour);
            g_Plot(window, r.x + column, r.y + row);
        }
}

TEST(PlotColumns, WritesWhatOnePlotPerPixelWritesAtEveryDepth) {
    // The windows are 64 x 32. "Over every edge" covers -3 to 66 and -2 to 33, and the last
    // rectangle ends at 68, 36.
    const Rectangle rectangles[] = {
        {"inside, from an even column", 4, 2, 12, 9},
        {"inside, from an odd column to an odd one", 7, 0, 9, 32},
        {"one column", 30, 5, 1, 11},
        {"one row", 3, 22, 61, 1},
        {"over every edge", -3, -2, 70, 36},
        {"last pixel outside the window", 60, 28, 9, 9},
    };
    for (std::int64_t depth : {1, 4, 8, 16, 24, 32})
        for (std::int64_t mode : {0, 7})
            for (const Rectangle& r : rectangles)
                for (bool lastOneNotDrawn : {false, true}) {
                    SCOPED_TRACE(std::string(r.name) + ", depth " + std::to_string(depth) + ", mode " +
                                 std::to_string(mode) + (lastOneNotDrawn ? ", last not drawn" : ""));
                    // Two windows of the same depth get the same picture, mode and last plot, so
                    // any difference comes from the two drawing paths.
                    createWindow(2, depth);
                    createWindow(3, depth);
                    for (std::uint8_t window : {2, 3}) {
                        drawVariedPicture(window, true);
                        record(window).DrawingMode = mode;
                        t_Color(window, 6);
                        g_Plot(window, 1, 1);
                    }
                    const std::vector<std::int8_t> colours = colourNumbers(r, lastOneNotDrawn);
                    g_PlotColumns(2, r.x, r.y, r.width, r.height, colours.data());
                    plotOneByOne(3, r, colours);
                    // An assertion: the loops stop at the first case whose pixels differ.
                    ASSERT_EQ(blockBytes(2), blockBytes(3));
                    // The state must match too: colour number, red, alpha and pen position as left
                    // by the last drawn pixel.
                    EXPECT_EQ(record(2).TextColor, record(3).TextColor);
                    EXPECT_EQ(record(2).RGBColor.Red, record(3).RGBColor.Red);
                    EXPECT_EQ(record(2).RGBColor.Alpha, record(3).RGBColor.Alpha);
                    EXPECT_EQ(record(2).PositionX, record(3).PositionX);
                    EXPECT_EQ(record(2).PositionY, record(3).PositionY);
                }
}

TEST(PlotColumns, NothingToDrawChangesNothingAndABadWindowIsReported) {
    createWindow(2, 4);
    drawVariedPicture(2, false);
    const std::vector<std::uint8_t> before = blockBytes(2);
    const std::uint8_t colour = record(2).TextColor;
    // 5 x 8 = 40 entries, all not drawn.
    const std::vector<std::int8_t> none(40, -1);
    g_PlotColumns(2, 3, 3, 5, 8, none.data());
    // Zero width is given a null pointer, so the call must not read any colours.
    g_PlotColumns(2, 3, 3, 0, 8, nullptr);
    EXPECT_EQ(blockBytes(2), before);
    EXPECT_EQ(record(2).TextColor, colour);

    LogCapture log;
    // Window 8 gives the not-a-graphic-window line, and window 5, which this test never creates,
    // gives the not-initialized line, in that order.
    g_PlotColumns(8, 0, 0, 1, 1, none.data());
    g_PlotColumns(5, 0, 0, 1, 1, none.data());
    EXPECT_EQ(linesOf(log), (std::vector<std::string>{"g_PlotColumns: Window is not a graphic window.",
                                                      "g_PlotColumns: Graphic window #5 not initialized."}));
}

} // namespace
