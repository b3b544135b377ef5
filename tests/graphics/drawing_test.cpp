// Drawing primitives: pixels at every depth and drawing mode, the current position, lines by the
// floating-point DDA, filled rows, the pixel readers and the window checks with their messages.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "graphics_test_support.h"

namespace {

using namespace graphics_test;

using Point = std::pair<std::int64_t, std::int64_t>;

// The points of a 24-bit window that are not black.
std::set<Point> pointsSet(std::uint8_t window) {
    std::set<Point> points;
    const t_Window& w = record(window);
    for (std::int64_t y = 0; y < w.Height; ++y)
        for (std::int64_t x = 0; x < w.Width; ++x)
            if (pixelBytes(window, x, y) != std::vector<std::uint8_t>{0, 0, 0}) points.insert({x, y});
    return points;
}

TEST(Plot, OutsideTheWindowDrawsNothingSaysNothingAndKeepsThePosition) {
    createWindow(0, 24, 64, 32);
    // Sets the position to (5, 6) before the plots outside the window.
    g_Plot(0, 5, 6);
    const std::vector<std::uint8_t> before = blockBytes(0);
    LogCapture log;
    // The right and bottom edges are exclusive (x 64, y 32), and even the int64 extremes leave the
    // block and the position unchanged.
    for (const Point& p : std::vector<Point>{{64, 0}, {0, 32}, {-1, 0}, {0, -1}, {INT64_MAX, INT64_MIN}})
        g_Plot(0, p.first, p.second);
    EXPECT_TRUE(linesOf(log).empty());
    EXPECT_EQ(blockBytes(0), before);
    EXPECT_EQ(record(0).PositionX, 5);
    EXPECT_EQ(record(0).PositionY, 6);
}

TEST(Plot, AnIllegalDepthIsReportedAndStillMovesThePosition) {
    createWindow(0, 8, 64, 32);
    const std::vector<std::uint8_t> before = blockBytes(0);
    // The depth is changed after creation, so the block was laid out for 8 bits. It is set back to
    // 8 before the checks, so the record is valid again whatever they find.
    record(0).BitDepth = 2;
    LogCapture log;
    g_Plot(0, 7, 9);
    record(0).BitDepth = 8;
    EXPECT_EQ(linesOf(log), std::vector<std::string>{"g_Plot: Illegal bit depth (2)."});
    EXPECT_EQ(blockBytes(0), before);
    EXPECT_EQ(record(0).PositionX, 7);
    EXPECT_EQ(record(0).PositionY, 9);
}

TEST(Plot, MonochromeSetsTheBitFromColourNineOn) {
    createWindow(0, 1, 64, 32);
    const std::int64_t start = record(0).MemoryStart;
    // At monochrome, colour 9 lights the pixel and colour 8 clears it. Bits run from the top bit,
    // so x 9 is bit 6 of the second byte (0x40).
    t_Color(0, 9);
    g_Plot(0, 0, 0);
    g_Plot(0, 9, 0);
    EXPECT_EQ(VideoMemory[start], 0x80);
    EXPECT_EQ(VideoMemory[start + 1], 0x40);
    // A lit monochrome pixel reads as colour 15 and a clear one as 0, and the RGB reader maps both
    // through the palette.
    EXPECT_EQ(g_Scrn(0, 9, 0), 15);
    t_Color(0, 8);
    g_Plot(0, 0, 0);
    EXPECT_EQ(VideoMemory[start], 0x00);
    EXPECT_EQ(g_Scrn(0, 0, 0), 0);
    EXPECT_EQ(g_ScrnRGBColor(0, 9, 0), t_PaletteColor(15));
    EXPECT_EQ(g_ScrnRGBColor(0, 0, 0), t_PaletteColor(0));
}

TEST(Plot, SixteenColoursFillOneNibbleEach) {
    createWindow(0, 4, 64, 32);
    t_Color(0, 5);
    g_Plot(0, 0, 1);
    t_Color(0, 12);
    g_Plot(0, 1, 1);
    // 64 pixels at 4 bits make 32 bytes a row, so row 1 starts 32 bytes in. x 0 is the high nibble
    // and x 1 the low one.
    const std::int64_t row1 = record(0).MemoryStart + 32;
    EXPECT_EQ(VideoMemory[row1], 0x5C);
    t_Color(0, 7);
    g_Plot(0, 0, 1);
    // Replacing colour 5 by 7 leaves the other nibble's 12 (0xC) alone.
    EXPECT_EQ(VideoMemory[row1], 0x7C);
    EXPECT_EQ(g_Scrn(0, 1, 1), 12);
    EXPECT_EQ(g_ScrnRGBColor(0, 0, 1), t_PaletteColor(7));
}

TEST(Plot, GreyAndAlphaGreyIgnoreTheDrawingMode) {
    createWindow(0, 8, 64, 32);
    createWindow(1, 16, 64, 32);
    for (const std::uint8_t window : {std::uint8_t{0}, std::uint8_t{1}}) {
        record(window).RGBColor = {77, 10, 20, 31}; // grey (10 + 20 + 31) / 3 = 20
        // Mode 7 is exclusive-or at 24 and 32 bits, where two plots would undo each other, but the
        // grey depths just store the value both times.
        record(window).DrawingMode = 7;
        g_Plot(window, 3, 2);
        g_Plot(window, 3, 2);
    }
    // An 8-bit pixel is the grey byte alone, and a 16-bit pixel is alpha then grey.
    EXPECT_EQ(pixelBytes(0, 3, 2), (std::vector<std::uint8_t>{20}));
    EXPECT_EQ(pixelBytes(1, 3, 2), (std::vector<std::uint8_t>{77, 20}));
    EXPECT_EQ(g_ScrnRGBColor(0, 3, 2), (t_RGBColor{0, 20, 20, 20}));
    EXPECT_EQ(g_ScrnRGBColor(1, 3, 2), (t_RGBColor{77, 20, 20, 20}));
    // Grey depths have no colour numbers, so g_Scrn gives 0.
    EXPECT_EQ(g_Scrn(0, 3, 2), 0);
    EXPECT_EQ(g_Scrn(1, 3, 2), 0);
}

// Colour (A 100, R 200, G 60, B 15) plotted over the old pixel (alpha 33, R 100, G 250, B 240).
TEST(Plot, EveryDrawingModeAtTwentyFourAndThirtyTwoBit) {
    const struct {
        std::int64_t mode;
        std::vector<std::uint8_t> rgb;  // 24 bit: red, green, blue
        std::vector<std::uint8_t> argb; // 32 bit: alpha, red, green, blue
    } cases[] = {
        {0, {200, 60, 15}, {100, 200, 60, 15}},
        // 200·100/255 + 100·155/255 = 78 + 60; 60·100/255 + 250·155/255 = 23 + 151; 15·100/255 + 240·155/255
        // = 5 + 145
        {1, {150, 155, 127}, {33, 138, 174, 150}},
        {2, {200, 60, 15}, {255, 200, 60, 15}},
        {3, {200, 60, 15}, {33, 200, 60, 15}},
        {4, {150, 155, 127}, {33, 150, 155, 127}},
        {5, {200 & 100, 60 & 250, 15 & 240}, {33, 200 & 100, 60 & 250, 15 & 240}},
        {6, {200 | 100, 60 | 250, 15 | 240}, {33, 200 | 100, 60 | 250, 15 | 240}},
        {7, {200 ^ 100, 60 ^ 250, 15 ^ 240}, {33, 200 ^ 100, 60 ^ 250, 15 ^ 240}},
        {8, {100, 250, 240}, {33, 100, 250, 240}},
        {9, {100, 250, 240}, {33, 100, 250, 240}},
        {-1, {100, 250, 240}, {33, 100, 250, 240}},
    };
    // Modes: 0 copies colour and alpha, 1 blends by the colour's alpha, and 2 copies with alpha
    // 255. Mode 3 copies the colour but keeps the old alpha, and mode 4 averages each channel:
    // (200+100)/2 = 150, (60+250)/2 = 155, (15+240)/2 = 127. Modes 5 to 7 are and, or and
    // exclusive-or, and 8, 9 and -1 leave the pixel as it was.
    createWindow(0, 24, 64, 32);
    createWindow(1, 32, 64, 32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        for (const std::uint8_t window : {std::uint8_t{0}, std::uint8_t{1}}) {
            t_Window& w = record(window);
            // Byte offset of pixel (6, 4) is bytes per pixel × (4 rows × 64 + 6). At 32 bits the
            // alpha byte comes first and the RGB bytes follow it.
            const std::int64_t pixel = w.MemoryStart + (w.BitDepth / 8) * (4 * w.Width + 6);
            const std::int64_t rgb = w.BitDepth == 32 ? pixel + 1 : pixel;
            if (w.BitDepth == 32) VideoMemory[pixel] = 33;
            VideoMemory[rgb] = 100;
            VideoMemory[rgb + 1] = 250;
            VideoMemory[rgb + 2] = 240;
            w.RGBColor = {100, 200, 60, 15};
            w.DrawingMode = c.mode;
            // PositionX is reset so each case shows that the plot itself moves it to 6.
            w.PositionX = 0;
            g_Plot(window, 6, 4);
            EXPECT_EQ(w.PositionX, 6);
            EXPECT_EQ(w.PositionY, 4);
        }
        EXPECT_EQ(pixelBytes(0, 6, 4), c.rgb);
        EXPECT_EQ(pixelBytes(1, 6, 4), c.argb);
    }
}

TEST(Plot, BlendingAtThirtyTwoBitWithNoAndFullAlpha) {
    createWindow(0, 32, 64, 32);
    t_Window& w = record(0);
    // In blend mode, alpha 0 keeps the old pixel and alpha 255 takes the colour's RGB. In both
    // cases the stored alpha 7 is untouched.
    w.DrawingMode = 1;
    const std::int64_t at = w.MemoryStart;
    VideoMemory[at] = 7;
    VideoMemory[at + 1] = 1;
    VideoMemory[at + 2] = 2;
    VideoMemory[at + 3] = 3;
    w.RGBColor = {0, 250, 251, 252};
    g_Plot(0, 0, 0);
    EXPECT_EQ(pixelBytes(0, 0, 0), (std::vector<std::uint8_t>{7, 1, 2, 3}));
    w.RGBColor = {255, 250, 251, 252};
    g_Plot(0, 0, 0);
    EXPECT_EQ(pixelBytes(0, 0, 0), (std::vector<std::uint8_t>{7, 250, 251, 252}));
    EXPECT_EQ(g_ScrnRGBColor(0, 0, 0), (t_RGBColor{7, 250, 251, 252}));
    EXPECT_EQ(g_Scrn(0, 0, 0), 15);
    EXPECT_EQ(g_Scrn(0, 1, 0), 0); // cleared: alpha 255, black
}

TEST(Plot, ExclusiveOrTwiceGivesThePixelBack) {
    createWindow(0, 24, 64, 32);
    createWindow(1, 32, 64, 32);
    for (const std::uint8_t window : {std::uint8_t{0}, std::uint8_t{1}}) {
        // Clearing to colour 11 first gives a pixel that is not black, so the change made by the
        // first plot can be seen.
        g_ClearScreen(window, 11, 0);
        record(window).RGBColor = {9, 0x5A, 0xC3, 0x0F};
        record(window).DrawingMode = 7;
        const std::vector<std::uint8_t> before = pixelBytes(window, 2, 3);
        g_Plot(window, 2, 3);
        EXPECT_NE(pixelBytes(window, 2, 3), before);
        g_Plot(window, 2, 3);
        EXPECT_EQ(pixelBytes(window, 2, 3), before);
    }
}

TEST(Line, PlotsTheRoundedPointsOfTheDda) {
    // For (0,0) to (3,1), three steps of 1/3 in y give 0, 0.33, 0.67 and 1, which round to 0, 0,
    // 1, 1. For (0,0) to (2,5), five steps of 0.4 in x give 0, 0.4, 0.8, 1.2, 1.6 and 2, which
    // round to 0, 0, 1, 1, 2, 2.
    const struct {
        std::int64_t x1, y1, x2, y2;
        std::set<Point> points;
    } cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}}, // 1 - 1/3 and 1 - 2/3 round to 1 and 0
        {5, 5, 5, 5, {{5, 5}}},
        {2, 7, 2, 3, {{2, 7}, {2, 6}, {2, 5}, {2, 4}, {2, 3}}},
        {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {10, 2, 4, 4, {{10, 2}, {9, 2}, {8, 3}, {7, 3}, {6, 3}, {5, 4}, {4, 4}}},
    };
    createWindow(0, 24, 64, 32);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        g_ClearScreen(0, 0, 0);
        t_Color(0, 15);
        g_Line(0, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(pointsSet(0), c.points);
        // The position ends at the second end point.
        EXPECT_EQ(record(0).PositionX, c.x2);
        EXPECT_EQ(record(0).PositionY, c.y2);
    }
}

TEST(Line, InExclusiveOrModeEveryPointIsPlottedOnce) {
    createWindow(0, 24, 64, 32);
    t_Window& w = record(0);
    const std::int64_t lines[][4] = {{0, 0, 63, 31},  {63, 0, 0, 31}, {5, 30, 40, 2}, {0, 17, 63, 16},
                                     {20, 0, 21, 31}, {7, 7, 7, 7},   {62, 3, 1, 4},  {10, 10, 16, 31}};
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
        g_ClearScreen(0, 0, 0);
        w.DrawingMode = 7;
        w.RGBColor = {255, 0x81, 0x42, 0x24};
        g_Line(0, l[0], l[1], l[2], l[3]);
        // The DDA takes max(|dx|, |dy|) steps and plots steps + 1 points. Under exclusive-or a
        // point plotted twice turns black again, so this count shows every plotted point is
        // distinct.
        const std::int64_t steps = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
        const std::set<Point> points = pointsSet(0);
        EXPECT_EQ(static_cast<std::int64_t>(points.size()), steps + 1);
        for (const Point& p : points)
            EXPECT_EQ(pixelBytes(0, p.first, p.second), (std::vector<std::uint8_t>{0x81, 0x42, 0x24}));
        // The same line again leaves the window black.
        g_Line(0, l[0], l[1], l[2], l[3]);
        EXPECT_TRUE(pointsSet(0).empty());
    }
}

TEST(Line, ANegativeStartIsRoundedTowardZeroAndPlottedTwice) {
    createWindow(0, 24, 64, 32);
    record(0).DrawingMode = 7;
    record(0).RGBColor = {255, 1, 2, 3};
    g_Line(0, -1, 0, 5, 0);
    // (0, 0) is the rounded start and the first intermediate point: exclusive-or twice, black again.
    EXPECT_EQ(pointsSet(0), (std::set<Point>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
}

TEST(Line, LineToStartsFromTheLastPointThatWasInside) {
    createWindow(0, 24, 64, 32);
    t_Color(0, 15);
    // The line leaves the window at x 64, so the position stops at the last point inside, 63.
    g_Line(0, 40, 10, 100, 10);
    EXPECT_EQ(record(0).PositionX, 63);
    EXPECT_EQ(record(0).PositionY, 10);
    g_ClearScreen(0, 0, 0);
    // g_LineTo starts at the stored position (63, 10).
    g_LineTo(0, 63, 13);
    EXPECT_EQ(pointsSet(0), (std::set<Point>{{63, 10}, {63, 11}, {63, 12}, {63, 13}}));
    EXPECT_EQ(record(0).PositionY, 13);
}

TEST(Line, FarEndPointsDrawTheirInsidePartWithoutOverflow) {
    createWindow(0, 24, 64, 32);
    t_Color(0, 15);
    // An end at INT64_MAX still draws the part inside the window and leaves the position at 63.
    g_Line(0, 0, 5, INT64_MAX, 5);
    EXPECT_EQ(record(0).PositionX, 63);
    EXPECT_EQ(record(0).PositionY, 5);
    g_ClearScreen(0, 0, 0);
    g_Line(0, 3, 3, INT64_MIN, 3); // -1 rounds to 0, which is plotted again
    EXPECT_EQ(pointsSet(0), (std::set<Point>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(record(0).PositionX, 0);
    g_Line(0, INT64_MIN, INT64_MIN, INT64_MIN, INT64_MAX); // never inside, over 2^64 steps
    // This line starts above the window and never passes a point inside, so neither the pixels nor
    // the position change.
    g_Line(0, 100, -5, INT64_MAX, INT64_MAX);
    EXPECT_EQ(pointsSet(0), (std::set<Point>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(record(0).PositionX, 0);
}

TEST(ClearScreen, FillsRowsWithThePaletteColourAtEveryDepth) {
    const struct {
        std::int64_t depth;
        std::int64_t colour;
        std::vector<std::uint8_t> pattern; // the bytes every row repeats
    } cases[] = {
        {1, 0, {0x00}},
        {1, 1, {0xFF}},
        {1, -3, {0xFF}},
        {4, 5, {0x55}},
        {4, 21, {0x55}},
        {4, -1, {0xFF}},
        {8, 7, {(0 + 128 + 255) / 3}},
        {8, 99, {0}},
        {16, 11, {255, (255 + 128 + 128) / 3}},
        {24, 9, {255, 128, 0}},
        {32, 14, {255, 0, 255, 255}},
        {32, 16, {255, 0, 0, 0}},
    };
    // Monochrome colours 1 and -3 light every bit. Sixteen colours use the low four bits (21 → 5,
    // -1 → 15) in both nibbles. 8 bits store the average of the palette colour's RGB, and 16 bits
    // store alpha 255 then that average. 24 and 32 bits store the RGB, with alpha 255 first at 32.
    // Colours 99 (8 bits) and 16 (32 bits) give black.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " colour " << c.colour);
        createWindow(0, c.depth, 64, 32);
        t_Window& w = record(0);
        // Bytes per row are 64 pixels × depth / 8.
        const std::int64_t rowBytes = w.Width * w.BitDepth / 8;
        // MemoryEnd is inclusive, hence the + 1. The 0xA7 fill makes any byte the clear leaves
        // alone stand out.
        std::fill(VideoMemory.begin() + w.MemoryStart, VideoMemory.begin() + w.MemoryEnd + 1, 0xA7);
        w.PositionX = 3;
        // Clears the first 10 rows only, and the position is not moved.
        g_ClearScreen(0, c.colour, 10);
        std::vector<std::uint8_t> expected;
        while (static_cast<std::int64_t>(expected.size()) < 10 * rowBytes)
            expected.insert(expected.end(), c.pattern.begin(), c.pattern.end());
        const std::vector<std::uint8_t> block = blockBytes(0);
        EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 10 * rowBytes), expected);
        EXPECT_EQ(block[10 * rowBytes], 0xA7) << "row 10 is left alone";
        EXPECT_EQ(block.back(), 0xA7);
        EXPECT_EQ(w.PositionX, 3);
    }
}

TEST(ClearScreen, ZeroNegativeOrTooManyLinesClearTheWholeWindow) {
    createWindow(0, 24, 64, 32);
    // Zero, negative values, and 33 in a 32-row window all clear the whole window.
    for (const std::int64_t lines : {std::int64_t{0}, std::int64_t{-4}, std::int64_t{33}, INT64_MIN}) {
        SCOPED_TRACE(lines);
        g_ClearScreen(0, 1, 1);
        g_ClearScreen(0, 4, lines);
        EXPECT_EQ(pixelBytes(0, 0, 0), (std::vector<std::uint8_t>{0, 128, 0}));
        EXPECT_EQ(pixelBytes(0, 63, 31), (std::vector<std::uint8_t>{0, 128, 0}));
    }
    // Exactly 32 lines reach the last row too.
    g_ClearScreen(0, 1, 32);
    EXPECT_EQ(pixelBytes(0, 63, 31), (std::vector<std::uint8_t>{255, 0, 0}));
}

TEST(ClearScreen, AnUnknownDepthLeavesTheBlockAlone) {
    createWindow(0, 8, 64, 32);
    const std::vector<std::uint8_t> before = blockBytes(0);
    // Unlike g_Plot, g_ClearScreen at an unknown depth writes nothing and logs nothing.
    record(0).BitDepth = 12;
    LogCapture log;
    g_ClearScreen(0, 15, 0);
    record(0).BitDepth = 8;
    EXPECT_TRUE(linesOf(log).empty());
    EXPECT_EQ(blockBytes(0), before);
}

TEST(Readers, NeutralResultsOutsideTheWindowAndForDepthsWithoutColourNumbers) {
    createWindow(0, 24, 64, 32);
    g_ClearScreen(0, 15, 0);
    EXPECT_EQ(g_Scrn(0, 1, 1), 0);
    // The window is white after clearing to 15, yet g_Scrn at 24 bits has no colour number and
    // gives 0.
    EXPECT_EQ(g_ScrnRGBColor(0, 1, 1), (t_RGBColor{0, 255, 255, 255}));
    // Outside the window the RGB reader gives opaque black, alpha 255.
    EXPECT_EQ(g_ScrnRGBColor(0, 64, 0), (t_RGBColor{255, 0, 0, 0}));
    EXPECT_EQ(g_ScrnRGBColor(0, 0, -1), (t_RGBColor{255, 0, 0, 0}));
    EXPECT_EQ(g_Scrn(0, -1, 0), 0);
    createWindow(1, 4, 64, 32);
    g_ClearScreen(1, 6, 0);
    EXPECT_EQ(g_Scrn(1, 63, 31), 6);
    EXPECT_EQ(g_Scrn(1, 64, 31), 0);
    // At depth 2 the RGB reader falls back to opaque black. The depth is set back to 4 afterwards.
    record(1).BitDepth = 2;
    EXPECT_EQ(g_ScrnRGBColor(1, 0, 0), (t_RGBColor{255, 0, 0, 0}));
    record(1).BitDepth = 4;
}

// Pairs the name an operation puts in its messages with a call of that operation on a given
// window.
struct Operation {
    const char* name;
    std::function<void(std::uint8_t)> call;
};

TEST(WindowCheck, EveryOperationNamesItselfForAFalseOrMissingWindow) {
    const std::vector<Operation> operations{
        {"g_ClearScreen", [](std::uint8_t w) { g_ClearScreen(w, 1, 0); }},
        {"g_Plot", [](std::uint8_t w) { g_Plot(w, 1, 1); }},
        {"g_Line", [](std::uint8_t w) { g_Line(w, 0, 0, 4, 4); }},
        {"g_LineTo", [](std::uint8_t w) { g_LineTo(w, 4, 4); }},
        {"g_Scrn", [](std::uint8_t w) { EXPECT_EQ(g_Scrn(w, 1, 1), 0); }},
        {"g_Scrn",
         [](std::uint8_t w) {
             EXPECT_EQ(g_ScrnRGBColor(w, 1, 1), (t_RGBColor{255, 0, 0, 0}));
         }},
    };
    createWindow(0, 24, 64, 32);
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        const std::string name = operation.name;
        // Windows 8 and 255 are not graphic windows.
        for (const std::uint8_t window : {std::uint8_t{8}, std::uint8_t{255}}) {
            LogCapture log;
            operation.call(window);
            EXPECT_EQ(linesOf(log), std::vector<std::string>{name + ": Window is not a graphic window."});
        }
        LogCapture log;
        ASSERT_FALSE(record(7).Initialized) << "no graphics test creates window 7";
        operation.call(7);
        EXPECT_EQ(linesOf(log), std::vector<std::string>{name + ": Graphic window #7 not initialized."});
        // Window 0 exists, but video memory counts as not set up.
        log.clear();
        // With video memory marked as not set up, even window 0 must report not initialized. The
        // flag is restored before the check so later tests see it set.
        MemoryInitialized = false;
        operation.call(0);
        MemoryInitialized = true;
        EXPECT_EQ(linesOf(log), std::vector<std::string>{name + ": Graphic window #0 not initialized."});
    }
    // None of the failed calls drew on window 0.
    EXPECT_EQ(pointsSet(0), std::set<Point>{}) << "no operation drew";
}

} // namespace
