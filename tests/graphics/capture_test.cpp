// Screen capture: the record of a window or rectangle at every depth, the clamped far corner, the
// order of the checks, and the row-wise copy against one reader call per pixel.
#include <gtest/gtest.h>

#include "graphics_test_support.h"

namespace {

using namespace graphics_test;

TEST(Capture, TheRowWiseCopyIsTheRecordOfOneReaderCallPerPixel) {
    // Depths 16 and 32 vary alpha as well, since their base formats 4 and 5 carry it, as the depth
    // table further down shows.
    const struct {
        std::int64_t depth;
        bool varyAlpha;
    } windows[] = {{1, false}, {4, false}, {8, false}, {16, true}, {24, false}, {32, true}};
    // The corners cover the whole 72 x 40 window, a far corner past it, a single pixel, an inner
    // block, the right edge, the bottom-right corner and the last row, so both the clamp and the
    // row offsets are exercised.
    const std::int64_t rects[][4] = {{0, 0, 71, 39}, {0, 0, 1000, 1000}, {3, 5, 3, 5},   {1, 2, 14, 9},
                                     {9, 0, 70, 39}, {63, 17, 71, 39},   {0, 39, 71, 39}};
    for (const auto& window : windows) {
        SCOPED_TRACE(testing::Message() << "depth " << window.depth);
        createWindow(2, window.depth, 72, 40);
        drawVariedPicture(2, window.varyAlpha);
        // The window's bytes are saved so that the check after the inner loop can show capturing
        // left them unchanged.
        const std::vector<std::uint8_t> block = blockBytes(2);
        for (const auto& r : rects) {
            SCOPED_TRACE(testing::Message() << r[0] << "," << r[1] << " - " << r[2] << "," << r[3]);
            const t_Graphic captured = g_GetScreenRect(2, r[0], r[1], r[2], r[3]);
            EXPECT_EQ(captured, captureByReaders(2, r[0], r[1], r[2], r[3]));
        }
        // g_GetScreen must equal the rectangle from 0,0 to 71,39, the window's last pixel.
        EXPECT_EQ(g_GetScreen(2), captureByReaders(2, 0, 0, 71, 39));
        EXPECT_EQ(blockBytes(2), block) << "capture only reads";
    }
}

TEST(Capture, AFarCornerBeyondTheWindowIsClampedToIt) {
    createWindow(0, 24, 64, 32);
    drawVariedPicture(0, false);
    const t_Graphic whole = g_GetScreen(0);
    // Both far corners clamp to 63,31, so even INT64_MAX yields the whole 64 x 32 picture.
    EXPECT_EQ(g_GetScreenRect(0, 0, 0, 100000, 100000), whole);
    EXPECT_EQ(g_GetScreenRect(0, 0, 0, INT64_MAX, INT64_MAX), whole);
    EXPECT_EQ(whole.Format, g_FormatRGBColor);
    // Size is the pixel count 2048, while the data holds 3 bytes per pixel, 6144 in all.
    EXPECT_EQ(whole.Size, 64 * 32);
    EXPECT_EQ(whole.Width, 64);
    EXPECT_EQ(whole.Height, 32);
    EXPECT_EQ(whole.Data.size(), 64u * 32 * 3);
    EXPECT_EQ(whole.HeaderSize, 16);
    EXPECT_EQ(whole.Identifier, (Bytes{'q', 'x', 'g', 'r'}));
    EXPECT_EQ(whole.Aux1, 1);
    EXPECT_EQ(whole.Aux2, 1);
    EXPECT_EQ(whole.Reserved, 0);
}

TEST(Capture, IllegalCornersAreRefusedXBeforeYBeforeTheDepth) {
    createWindow(0, 8, 64, 32);
    const struct {
        std::int64_t x1, y1, x2, y2;
        bool illegalDepth;
        const char* line;
    } cases[] = {
        {5, 0, 4, 0, false, "g_GetScreenRect: Illegal x-value"},
        {0, -1, 0, 0, false, "g_GetScreenRect: Illegal y-value"},
        {-1, -1, 0, 0, false, "g_GetScreenRect: Illegal x-value"},
        {64, 0, 100, 0, false, "g_GetScreenRect: Illegal x-value"}, // x2 clamps to 63, below x1
        {0, 32, 0, 40, false, "g_GetScreenRect: Illegal y-value"},
        {0, 5, 0, 4, false, "g_GetScreenRect: Illegal y-value"},
        {-1, 0, 0, 0, true, "g_GetScreenRect: Illegal x-value"},
        {0, -1, 0, 0, true, "g_GetScreenRect: Illegal y-value"},
        {0, 0, 3, 3, true, "g_GetScreenRect: Illegal window graphic format."},
    };
    // Only the first failing check is logged, x before y and both before the depth. So a bad x
    // hides a bad y, and depth 12 is reported only when the corners pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        record(0).BitDepth = c.illegalDepth ? 12 : 8;
        LogCapture log;
        const t_Graphic result = g_GetScreenRect(0, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(linesOf(log), std::vector<std::string>{c.line});
        EXPECT_EQ(result, emptyGraphic());
    }
    // Puts back the depth the window was created with, since the loop can leave 12 in the record.
    record(0).BitDepth = 8;
}

TEST(Capture, OnePixelRecordsAndTheBaseFormatOfEachDepth) {
    const struct {
        std::int64_t depth;
        std::int64_t format;
        std::size_t bytesPerPixel;
    } depths[] = {{1, 0, 1}, {4, 1, 1}, {8, 2, 1}, {16, 4, 2}, {24, 3, 3}, {32, 5, 4}};
    for (const auto& d : depths) {
        SCOPED_TRACE(d.depth);
        createWindow(1, d.depth, 64, 32);
        const t_Graphic pixel = g_GetScreenRect(1, 3, 4, 3, 4);
        EXPECT_EQ(pixel.Format, d.format);
        EXPECT_EQ(pixel.Size, 1);
        EXPECT_EQ(pixel.Width, 1);
        EXPECT_EQ(pixel.Height, 1);
        EXPECT_EQ(pixel.Data.size(), d.bytesPerPixel);
        EXPECT_EQ(pixel.Aux1, 1);
        EXPECT_EQ(pixel.Aux2, 1);
        EXPECT_EQ(pixel.Reserved, 0);
    }
}

TEST(Capture, PixelValuesOfEachDepth) {
    createWindow(0, 1, 64, 32);
    t_Color(0, 15);
    g_Plot(0, 0, 0);
    // Only the plotted pixel holds 15; the other seven pixels of the row read 0.
    EXPECT_EQ(g_GetScreenRect(0, 0, 0, 7, 0).Data, (Bytes{15, 0, 0, 0, 0, 0, 0, 0}));

    createWindow(1, 8, 64, 32);
    record(1).RGBColor = {255, 90, 30, 0}; // grey 40
    g_Plot(1, 1, 0);
    EXPECT_EQ(g_GetScreenRect(1, 0, 0, 2, 0).Data, (Bytes{0, 40, 0}));

    createWindow(2, 16, 64, 32);
    record(2).RGBColor = {17, 90, 30, 0};
    g_Plot(2, 1, 0);
    // The same colour components as in the 8-bit case give grey 40 again, and the first field 17
    // comes first as the pixel's alpha. Pixel 0 was never plotted and reads 0, 0.
    EXPECT_EQ(g_GetScreenRect(2, 0, 0, 1, 0).Data, (Bytes{0, 0, 17, 40}));

    createWindow(3, 24, 64, 32);
    record(3).RGBColor = {0, 1, 2, 3};
    g_Plot(3, 0, 0);
    record(3).RGBColor = {0, 4, 5, 6};
    g_Plot(3, 1, 0);
    const t_Graphic rgb = g_GetScreenRect(3, 0, 0, 1, 0);
    EXPECT_EQ(rgb.Format, g_FormatRGBColor);
    EXPECT_EQ(rgb.Size, 2);
    // At depth 24 the first of the four colour fields is dropped, leaving the other three for each
    // pixel.
    EXPECT_EQ(rgb.Data, (Bytes{1, 2, 3, 4, 5, 6}));

    createWindow(4, 32, 64, 32);
    EXPECT_EQ(g_GetScreenRect(4, 5, 5, 5, 5).Data, (Bytes{255, 0, 0, 0})); // the cleared value
}

TEST(Capture, WindowChecksOfBothOperations) {
    // Windows 8 and 200 are refused as non-graphic by both operations, each logging its own line.
    for (const std::uint8_t window : {std::uint8_t{8}, std::uint8_t{200}}) {
        LogCapture log;
        EXPECT_EQ(g_GetScreen(window), emptyGraphic());
        EXPECT_EQ(g_GetScreenRect(window, 0, 0, 1, 1), emptyGraphic());
        EXPECT_EQ(linesOf(log),
                  (std::vector<std::string>{"g_GetScreen: Window is not a graphic window.",
                                            "g_GetScreenRect: Window is not a graphic window."}));
    }
    createWindow(0, 8, 64, 32);
    LogCapture log;
    EXPECT_EQ(g_GetScreen(5), emptyGraphic());
    EXPECT_EQ(g_GetScreenRect(5, 0, 0, 1, 1), emptyGraphic());
    // With MemoryInitialized false, even window 0, created above, is reported as not initialized.
    // The flag is set back at once so later tests see it true.
    MemoryInitialized = false;
    EXPECT_EQ(g_GetScreen(0), emptyGraphic());
    MemoryInitialized = true;
    EXPECT_EQ(linesOf(log), (std::vector<std::string>{"g_GetScreen: Graphic window #5 not initialized.",
                                                      "g_GetScreenRect: Graphic window #5 not initialized.",
                                                      "g_GetScreen: Graphic window #0 not initialized."}));
}

} // namespace
