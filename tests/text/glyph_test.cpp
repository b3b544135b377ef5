// One glyph into one cell: the bytes written at every depth, the text memory record, the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "text/text_fixture.h"

namespace {

using namespace text_test;

// Bytes of one glyph in the regular font: 16 by 32 pixels with one coverage byte each, so glyph c
// starts at c * 512.
constexpr std::size_t kGlyphBytes = 16 * 32;

// Coverage values of the first glyph row of the probe: paper, ink, the two sides of every threshold.
const std::vector<std::uint8_t> kProbeRow{0, 255, 128, 127, 63, 64, 191, 192};

// The regular font with the first row of "A" replaced by the probe values.
t_Font probeFont() {
    // Only the 16 bytes of row 0 of glyph 65 change. They are cleared, then the 8 probe values go
    // into the first 8 pixels, so pixels 8 to 15 show paper.
    t_Font font = regularFont();
    std::fill_n(font.Data.begin() + 65 * kGlyphBytes, 16, std::uint8_t{0});
    std::copy(kProbeRow.begin(), kProbeRow.end(), font.Data.begin() + 65 * kGlyphBytes);
    return font;
}

// Fills the window's pixel block, MemoryStart through MemoryEnd inclusive, so bytes a draw leaves
// alone keep the marker.
void fillGraphicBlock(std::uint8_t window, std::uint8_t value) {
    const t_Window& w = windowRecord(window);
    std::fill(VideoMemory.begin() + w.MemoryStart, VideoMemory.begin() + w.MemoryEnd + 1, value);
}

using GlyphTest = TextTest;

// Each case draws glyph 65 into cell (1, 1) over the 0x5A marker and compares the first bytes of
// pixel row 0. At 1 bit, pixel 0 is the high bit. At 4 bits, pixel 0 is the high nibble: 0 and 255
// under 0xC0 give 0x0C.
TEST_F(GlyphTest, ProbeRowAtEveryDepth) {
    const struct {
        std::int64_t depth;
        std::uint8_t attribute;
        std::vector<std::uint8_t> firstBytes; // of pixel row 0, from x = 0
    } cases[] = {
        // 1 bit: set from grey level 128 on (128 set, 127 clear).
        {1, 0xF0, {0b0110'0011, 0x00}},
        // 4 bits, ink 12 on 0: grey rule for 0, 12 for 255, dark green 4 for 128; 64 ties 0 and 4: 0.
        {4, 0xC0, {0x0C, 0x44, 0x00, 0x4C, 0x00}},
        // white on black: the four greys by the sum of the channels.
        {4, 0xF0, {0x0F, 0xA5, 0x05, 0xAF, 0x00}},
        {4, 0x10, {0x01, 0x88, 0x00, 0x11, 0x00}},
        {4, 0x69, {0x96, 0x55, 0x98, 0x26, 0x99}},
        // 8 bits, grey 85 on grey 84: each product rounded down on its own (128 gives 83).
        {8, 0xC5, {84, 85, 83, 84, 84, 83, 84, 84, 84}},
        // 16 bits: the alpha byte is kept.
        {16, 0xC5, {0x5A, 84, 0x5A, 85, 0x5A, 83, 0x5A, 84, 0x5A, 84, 0x5A, 83, 0x5A, 84, 0x5A, 84}},
        {24, 0xC5, {84, 84,  84, 0,  255, 0,  41, 169, 41, 42, 169, 42,
                    63, 126, 63, 62, 126, 62, 21, 212, 21, 20, 212, 20}},
        {32, 0x10, {0x5A, 0,  0, 0, 0x5A, 255, 0, 0, 0x5A, 128, 0, 0, 0x5A, 127, 0, 0,
                    0x5A, 63, 0, 0, 0x5A, 64,  0, 0, 0x5A, 191, 0, 0, 0x5A, 192, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth) + ", attribute " + std::to_string(c.attribute));
        makeTextWindow(kWindow, c.depth, 320, 64, probeFont());
        fillGraphicBlock(kWindow, 0x5A);
        t_PrintSymbol(kWindow, 65, c.attribute, 1, 1);
        const t_Window& w = windowRecord(kWindow);
        const std::vector<std::uint8_t> written(VideoMemory.begin() + w.MemoryStart,
                                                VideoMemory.begin() + w.MemoryStart +
                                                    static_cast<std::int64_t>(c.firstBytes.size()));
        EXPECT_EQ(written, c.firstBytes);
        // The next cell of the row is untouched.
        EXPECT_EQ(memoryAt(w.MemoryStart + 16 * c.depth / 8), 0x5A);
        // The text memory records the code and attribute as they were given.
        EXPECT_EQ(code(kWindow, 1, 1), 65);
        EXPECT_EQ(attribute(kWindow, 1, 1), c.attribute);
    }
}

// At 32 bits each pixel is written as 255, 0, the coverage, 0. Inverse writes 255 minus the
// coverage and records attribute 12 instead of 192.
TEST_F(GlyphTest, CapitalAAtDepth32AndItsInverse) {
    makeTextWindow(kWindow, 32);
    const std::uint8_t* glyph = regularFont().Data.data() + 65 * kGlyphBytes;
    for (const bool inverse : {false, true}) {
        SCOPED_TRACE(inverse ? "inverse" : "normal");
        windowRecord(kWindow).TextInverse = inverse;
        t_Print(kWindow, "A");
        std::size_t inkPixels = 0;
        for (std::int64_t y = 0; y < 32; ++y)
            for (std::int64_t x = 0; x < 16; ++x) {
                const std::uint8_t g = glyph[y * 16 + x];
                const std::uint8_t green = inverse ? static_cast<std::uint8_t>(255 - g) : g;
                // ASSERT stops at the first bad pixel instead of reporting all 512.
                ASSERT_EQ(pixelBytes(kWindow, x, y), (std::vector<std::uint8_t>{255, 0, green, 0}))
                    << "pixel (" << x << ", " << y << ")";
                inkPixels += g == 255;
            }
        // Guards against a glyph without ink, which would let the comparison pass on blank pixels.
        EXPECT_GT(inkPixels, 20u);
        EXPECT_EQ(code(kWindow, 1, 1), 65);
        EXPECT_EQ(attribute(kWindow, 1, 1), inverse ? 12 : 192);
        EXPECT_EQ(cursorOf(kWindow), (Cursor{2, 1}));
        // Back to column 1, so the inverse pass draws over the same cell.
        windowRecord(kWindow).TextHpos = 1;
    }
    // The next cell is still black, with its opaque alpha.
    EXPECT_EQ(pixelBytes(kWindow, 16, 0), (std::vector<std::uint8_t>{255, 0, 0, 0}));
}

// With the font covering 32 to 126, codes 200 and 31 leave the pixels as they were and log
// nothing, yet the cell still records code and attribute. 126, the last code of the range, does
// draw.
TEST_F(GlyphTest, CodeOutsideTheFontsRangeKeepsThePixelsButIsRecorded) {
    t_Font font = regularFont();
    font.Start = 32;
    font.End = 126;
    makeTextWindow(kWindow, 24, 1280, 800, font);
    fillGraphicBlock(kWindow, 0x33);
    const std::vector<std::uint8_t> before = pixels(kWindow);
    LogCapture log;
    t_PrintSymbol(kWindow, 200, 0x4E, 3, 2);
    t_PrintSymbol(kWindow, 31, 0x4E, 4, 2);
    EXPECT_EQ(pixels(kWindow), before);
    EXPECT_EQ(code(kWindow, 3, 2), 200);
    EXPECT_EQ(attribute(kWindow, 3, 2), 0x4E);
    EXPECT_EQ(code(kWindow, 4, 2), 31);
    EXPECT_TRUE(linesOf(log).empty());
    t_PrintSymbol(kWindow, 126, 0x4E, 5, 2);
    EXPECT_NE(pixels(kWindow), before);
}

// Any format other than uncompressed grey is refused once per character drawn, so "AB" gives two
// lines. Code 20 lies outside 32 to 126 and gives no line. All three codes still reach the text
// memory.
TEST_F(GlyphTest, FontsThatAreNotUncompressedGreyAreRefusedPerCharacter) {
    const struct {
        std::int64_t format;
        const char* line;
    } cases[] = {
        {102, "t_PrintSymbol: Font format must be uncompressed grey for text-printing."},
        {100, "t_PrintSymbol: Font format must be uncompressed grey for text-printing."},
        {0, "t_PrintSymbol: Font format must be uncompressed grey for text-printing."},
        {3, "t_PrintSymbol: Illegal font format."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format));
        t_Font font = regularFont();
        font.Format = c.format;
        font.Start = 32;
        font.End = 126;
        makeTextWindow(kWindow, 8, 320, 64, font);
        const std::vector<std::uint8_t> before = pixels(kWindow);
        LogCapture log;
        t_Print(kWindow, "AB");
        t_PrintSymbol(kWindow, 20, 0xC0, 3, 1); // outside the range: no message
        EXPECT_EQ(linesOf(log), (std::vector<std::string>{c.line, c.line}));
        EXPECT_EQ(pixels(kWindow), before);
        // Code 20 is 0x14, hence the third byte.
        EXPECT_EQ(lineText(kWindow, 1).substr(0, 3), "AB\x14");
    }
}

// The 1280 by 800 window holds 80 by 25 cells of 16 by 32, so (80, 25) is drawn. The five cells
// just outside, including the largest int64 column, each log their coordinates and change neither
// pixels nor cells.
TEST_F(GlyphTest, CellsOutsideTheWindowAreRefused) {
    makeTextWindow(kWindow, 32);
    LogCapture log;
    t_PrintSymbol(kWindow, 'Z', 0xC0, 80, 25); // the last cell: 80 x 16 = 1280, 25 x 32 = 800
    EXPECT_EQ(code(kWindow, 80, 25), 'Z');
    EXPECT_TRUE(linesOf(log).empty());
    const std::vector<std::uint8_t> pixelsBefore = pixels(kWindow);
    const std::vector<std::uint8_t> cellsBefore = cells(kWindow);
    t_PrintSymbol(kWindow, 'Z', 0xC0, 81, 1);
    t_PrintSymbol(kWindow, 'Z', 0xC0, 0, 1);
    t_PrintSymbol(kWindow, 'Z', 0xC0, 1, 26);
    t_PrintSymbol(kWindow, 'Z', 0xC0, 1, 0);
    t_PrintSymbol(kWindow, 'Z', 0xC0, INT64_MAX, 1);
    EXPECT_EQ(linesOf(log),
              (std::vector<std::string>{
                  "t_PrintSymbol: Window #1 illegal coordinates (x = 81, y = 1).",
                  "t_PrintSymbol: Window #1 illegal coordinates (x = 0, y = 1).",
                  "t_PrintSymbol: Window #1 illegal coordinates (x = 1, y = 26).",
                  "t_PrintSymbol: Window #1 illegal coordinates (x = 1, y = 0).",
                  "t_PrintSymbol: Window #1 illegal coordinates (x = 9223372036854775807, y = 1).",
              }));
    EXPECT_EQ(pixels(kWindow), pixelsBefore);
    EXPECT_EQ(cells(kWindow), cellsBefore);
}

// Glyph c needs data up to (c + 1) * 512. Here A lacks one byte and 200 lies far past the data, so
// both draw nothing but are recorded. @ (64) is complete and draws.
TEST_F(GlyphTest, AFontThatStopsShortDrawsNothingPastItsData) {
    t_Font font = regularFont();
    font.Data.resize(66 * kGlyphBytes - 1); // "A" lacks its last byte
    makeTextWindow(kWindow, 8, 320, 64);
    t_WindowFont(kWindow, font);
    const std::vector<std::uint8_t> before = pixels(kWindow);
    t_PrintSymbol(kWindow, 'A', 0xF0, 1, 1);
    t_PrintSymbol(kWindow, 200, 0xF0, 2, 1);
    EXPECT_EQ(pixels(kWindow), before);
    EXPECT_EQ(code(kWindow, 1, 1), 'A');
    EXPECT_EQ(code(kWindow, 2, 1), 200);
    t_PrintSymbol(kWindow, '@', 0xF0, 3, 1);
    EXPECT_NE(pixels(kWindow), before);
}

// Cell (40, 4) of the 8 by 16 font covers pixels 312 to 319 by 48 to 63, inside the window. The
// text memory holds only the 20 by 2 grid, so nothing is recorded and nothing is logged. Cell (2,
// 1) lies in the grid and is recorded.
TEST_F(GlyphTest, ASmallerFontDrawsButRecordsOnlyCellsOfTheGrid) {
    t_Font half = regularFont();
    half.Width = 8;
    half.Height = 16;
    makeTextWindow(kWindow, 8, 320, 64); // a grid of 20 x 2 cells of 16 x 32
    t_WindowFont(kWindow, half);
    const std::vector<std::uint8_t> cellsBefore = cells(kWindow);
    const t_Window& w = windowRecord(kWindow);
    const std::vector<std::uint8_t> textBlockBefore(VideoMemory.begin() + w.TextMemoryStart,
                                                    VideoMemory.begin() + w.TextMemoryEnd + 1);
    LogCapture log;
    t_PrintSymbol(kWindow, 'A', 0xF0, 40, 4); // inside the window, outside the grid
    EXPECT_TRUE(linesOf(log).empty());
    EXPECT_EQ(std::vector<std::uint8_t>(VideoMemory.begin() + w.TextMemoryStart,
                                        VideoMemory.begin() + w.TextMemoryEnd + 1),
              textBlockBefore);
    t_PrintSymbol(kWindow, 'A', 0xF0, 2, 1);
    EXPECT_EQ(code(kWindow, 2, 1), 'A');
    EXPECT_NE(cells(kWindow), cellsBefore);
}

} // namespace
