// Video memory and the window table: start-up state, block reservation, releasing and compacting.
// Every test runs in a process of its own, so each starts before t_InitMemory.
#include <gtest/gtest.h>

#include <algorithm>

#include "window/window_test_support.h"

namespace {

using namespace window_test;

// Starting memory is idempotent: the first call logs Start and End and sets everything up, and a
// second call changes nothing and logs nothing.
TEST(InitMemory, CreatesMemoryAndTableOnceAndNamesTheProgramThread) {
    LogCapture log;
    t_InitMemory();
    const std::vector<std::string> lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "t_InitMemory: Start.");
    EXPECT_EQ(lines.back(), "t_InitMemory: End.");
    EXPECT_TRUE(MemoryInitStarted);
    EXPECT_TRUE(MemoryInitialized);
    // HighMemory starts at the top of the 16 MiB space, and blocks are later reserved downward
    // from it.
    EXPECT_EQ(HighMemory, 0xFFFFFF);
    // 16777231 is 0x1000000 plus 15 bytes beyond the 16 MiB. Every byte starts as 0xFF.
    ASSERT_EQ(VideoMemory.size(), 16777231u);
    EXPECT_TRUE(
        std::all_of(VideoMemory.begin(), VideoMemory.end(), [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(DefaultWindow, NoWindow);
    // The calling thread is given the name Main Program.
    EXPECT_NE(platform::currentThreadDescription().find("name = Main Program"), std::string::npos);
    // Every window starts uncreated and hidden, with -1 for all four block bounds, refresh rate
    // 30, VerticalBlank set, black colours and an empty font.
    for (std::size_t number = 0; number < WindowTable.size(); ++number) {
        SCOPED_TRACE(number);
        const t_Window& w = WindowTable[number];
        EXPECT_FALSE(w.Initialized);
        EXPECT_FALSE(w.Visible);
        EXPECT_EQ(w.MemoryStart, -1);
        EXPECT_EQ(w.MemoryEnd, -1);
        EXPECT_EQ(w.TextMemoryStart, -1);
        EXPECT_EQ(w.TextMemoryEnd, -1);
        EXPECT_EQ(w.RefreshRate, 30);
        EXPECT_TRUE(w.VerticalBlank);
        EXPECT_EQ(w.TextRedirectOutput, 1);
        EXPECT_EQ(w.RGBColor, (t_RGBColor{255, 0, 0, 0}));
        EXPECT_EQ(w.RGBColorBorder, (t_RGBColor{255, 0, 0, 0}));
        EXPECT_EQ(w.TextColor, 0x00);
        EXPECT_TRUE(w.Font.Data.empty());
    }

    // A second call leaves everything as the program made it.
    log.clear();
    // Changes to memory, HighMemory and the table made after start-up must all survive a repeated
    // call.
    VideoMemory[100] = 0x12;
    HighMemory = 0x123456;
    WindowTable[2].RefreshRate = 7;
    t_InitMemory();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(VideoMemory[100], 0x12);
    EXPECT_EQ(HighMemory, 0x123456);
    EXPECT_EQ(WindowTable[2].RefreshRate, 7);
}

TEST(ReserveBlock, TheProgramsThreeBlocksFollowEachOtherDownward) {
    t_InitMemory();
    // 1312*768*3 = 3,022,848 = 0x2E2000 bytes, which fits exactly below 0x1000000 and starts at
    // 0xD1E000.
    const MemoryBlock graphic0 = reserveBlock(1312 * 768 * 3);
    EXPECT_EQ(graphic0.start, 0x00D1E000);
    EXPECT_EQ(graphic0.end, 0x00FFFFFF);
    // 3936 bytes below 0xD1E000 would start at 0xD1D0A0. Rounding down to a KiB gives 0xD1D000, so
    // the block is 4 KiB.
    const MemoryBlock text0 = reserveBlock(3936);
    EXPECT_EQ(text0.start, 0x00D1D000);
    EXPECT_EQ(text0.end, 0x00D1DFFF);
    // 512000 = 0x7D000 bytes below 0xD1D000 gives 0xCA0000, already aligned. HighMemory then sits
    // one byte under it.
    const MemoryBlock graphic1 = reserveBlock(512000);
    EXPECT_EQ(graphic1.start, 0x00CA0000);
    EXPECT_EQ(graphic1.end, 0x00D1CFFF);
    EXPECT_EQ(HighMemory, 0x00C9FFFF);
}

TEST(ReserveBlock, StartsOnAKibibyteWithBitElevenClear) {
    t_InitMemory();
    // Each case gives HighMemory before the call, the size asked for and the start expected. The
    // start is the top plus one minus the size, rounded down to a KiB, then with bit 11 cleared.
    const struct {
        std::int64_t high;
        std::int64_t size;
        std::int64_t start;
    } cases[] = {
        {0xFFFFFF, 4096, 0xFFF000}, // exact fit
        {0xFFFFFF, 3072, 0xFFF400}, // bit 10 may stay
        {0xFFFFFF, 1024, 0xFFF400}, // 0xFFFC00 has bit 11 set: 2,048 bytes lower
        {0xFFFFFF, 2048, 0xFFF000}, // 0xFFF800: bit 11 cleared
        {0xFFFFFF, 1025, 0xFFF000}, // the longest slack: 3,071 bytes
        {0xFFFFFF, 1, 0xFFF400},    {0xFFF3FF, 1024, 0xFFF000},
        {0xFFEFFF, 1, 0xFFE400},    {0x0107FF, 2048, 0x010000},
    };
    // For 1 byte below 0xFFEFFF, 0xFFEFFF rounds down to 0xFFEC00, and clearing bit 11 gives
    // 0xFFE400.
    for (const auto& item : cases) {
        SCOPED_TRACE(std::to_string(item.high) + " - " + std::to_string(item.size));
        HighMemory = item.high;
        const MemoryBlock block = reserveBlock(item.size);
        EXPECT_EQ(block.start, item.start);
        EXPECT_EQ(block.end, item.high);
        // 0xBFF covers bits 0 to 9, for KiB alignment, and bit 11.
        EXPECT_EQ(block.start & 0xBFF, 0);
        EXPECT_GE(block.end - block.start + 1, item.size);
        // The block always runs up to the old HighMemory, which becomes one below the new start.
        EXPECT_EQ(HighMemory, item.start - 1);
    }
}

TEST(Palette, KnownEntriesAndOpaqueBlackOutside) {
    const struct {
        std::int64_t index;
        t_RGBColor colour;
    } cases[] = {
        {0, {255, 0, 0, 0}},    {5, {255, 84, 84, 84}},     {7, {255, 0, 128, 255}}, {8, {255, 128, 64, 0}},
        {12, {255, 0, 255, 0}}, {15, {255, 255, 255, 255}}, {16, {255, 0, 0, 0}},    {200, {255, 0, 0, 0}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.index);
        EXPECT_EQ(t_PaletteColor(item.index), item.colour);
    }
}

// Three windows whose numbers do not follow their addresses: 5 on top, 2 below it, 7 lowest.
class Compaction : public ::testing::Test {
  protected:
    // Window 5 takes 256*128 = 0x8000 bytes from 0xFF8000. Its 64 text cells need 128 bytes, which
    // round down to 0xFF7C00; bit 11 is set there, so the text block starts at 0xFF7400 and is
    // 0xC00 long.
    void SetUp() override {
        t_InitWindow(5, 8, false, 256, 128, 0, 0, cellFont(16, 32), true);
        // Window 2's 2048 pixel bytes land on 0xFF6C00, which has bit 11 set, so the block starts
        // at 0xFF6400 and is 4 KiB. Its 16 text bytes take 0xFF6000..0xFF63FF.
        t_InitWindow(2, 4, false, 64, 64, 0, 0, cellFont(16, 32), true);
        // 40*40*3 = 4800 bytes round down to 0xFF4C00, and clearing bit 11 gives 0xFF4400. The
        // empty font gives window 7 no text block.
        t_InitWindow(7, 24, false, 40, 40, 0, 0, emptyFont(), true);
        ASSERT_TRUE(WindowTable[5].Initialized && WindowTable[2].Initialized && WindowTable[7].Initialized);
        ASSERT_EQ(WindowTable[5].MemoryStart, 0xFF8000);
        ASSERT_EQ(WindowTable[5].TextMemoryStart, 0xFF7400);
        ASSERT_EQ(WindowTable[2].MemoryStart, 0xFF6400);
        ASSERT_EQ(WindowTable[2].MemoryEnd, 0xFF73FF);
        ASSERT_EQ(WindowTable[2].TextMemoryStart, 0xFF6000);
        ASSERT_EQ(WindowTable[2].TextMemoryEnd, 0xFF63FF);
        ASSERT_EQ(WindowTable[7].MemoryStart, 0xFF4400);
        ASSERT_EQ(WindowTable[7].MemoryEnd, 0xFF5FFF);
        ASSERT_EQ(HighMemory, 0xFF43FF);
        // Distinct pattern seeds let each moved block be checked for arriving intact at its new
        // place.
        fillPattern(WindowTable[2].MemoryStart, WindowTable[2].MemoryEnd, 1);
        fillPattern(WindowTable[2].TextMemoryStart, WindowTable[2].TextMemoryEnd, 2);
        fillPattern(WindowTable[7].MemoryStart, WindowTable[7].MemoryEnd, 3);
    }
};

TEST_F(Compaction, ReleasingTheTopWindowMovesBothLowerWindowsUpNearestFirst) {
    LogCapture log;
    // Re-creating window 5 first releases 0x8000 + 0xC00 bytes from the top. The blocks below then
    // move up by that amount, highest first: 0xFF6400 + 0x8C00 = 0xFFF000.
    t_InitWindow(5, 8, false, 256, 128, 0, 0, cellFont(16, 32), true);
    const std::string p = "t_InitWindow: GraphicWindow #5";
    EXPECT_EQ(linesWithoutAutoUpdate(log),
              (std::vector<std::string>{
                  p + " Start.",
                  p + " high memory = $00FFFFFF, graphic block size to delete = $00008000.",
                  p + " high memory = $00FFFFFF, text block size to delete = $00000C00.",
                  p + " moving graphic block for win #2$00FF6400...00FF73FF to00FFF000...00FFFFFF",
                  p + " moving text block for win #2$00FF6000...00FF63FF to$00FFEC00...00FFEFFF",
                  p + " moving graphic block for win #7$00FF4400...00FF5FFF to00FFD000...00FFEBFF",
                  p + " = 256 x 128 pixel x 8 bit = 32,00K video-memory = $00FF5000.",
                  p + " End.",
              }));
    const t_Window& w2 = WindowTable[2];
    const t_Window& w7 = WindowTable[7];
    EXPECT_EQ(w2.MemoryStart, 0xFFF000);
    EXPECT_EQ(w2.MemoryEnd, 0xFFFFFF);
    EXPECT_EQ(w2.TextMemoryStart, 0xFFEC00);
    EXPECT_EQ(w2.TextMemoryEnd, 0xFFEFFF);
    EXPECT_EQ(w7.MemoryStart, 0xFFD000);
    EXPECT_EQ(w7.MemoryEnd, 0xFFEBFF);
    EXPECT_EQ(w7.TextMemoryStart, -1);
    EXPECT_EQ(firstPatternMismatch(w2.MemoryStart, w2.MemoryEnd, 1), -1);
    EXPECT_EQ(firstPatternMismatch(w2.TextMemoryStart, w2.TextMemoryEnd, 2), -1);
    EXPECT_EQ(firstPatternMismatch(w7.MemoryStart, w7.MemoryEnd, 3), -1);

    // The re-created window lies below the moved ones, cleared.
    const t_Window& w5 = WindowTable[5];
    EXPECT_TRUE(w5.Initialized);
    // Re-reserved below the moved blocks with the same sizes, window 5 ends at the HighMemory it
    // had before, 0xFF43FF.
    EXPECT_EQ(w5.MemoryStart, 0xFF5000);
    EXPECT_EQ(w5.MemoryEnd, 0xFFCFFF);
    EXPECT_EQ(w5.TextMemoryStart, 0xFF4400);
    EXPECT_EQ(w5.TextMemoryEnd, 0xFF4FFF);
    EXPECT_EQ(HighMemory, 0xFF43FF);
    EXPECT_EQ(firstByteNot(w5.MemoryStart, 256 * 128, 0x00), -1);
    // Text is cleared to 0x20 from the block's start, and colours to 0xC0 from its middle, 0x600
    // into the 0xC00 block.
    EXPECT_EQ(firstByteNot(w5.TextMemoryStart, 16 * 4, 0x20), -1);
    EXPECT_EQ(firstByteNot(w5.TextMemoryStart + 0x600, 16 * 4, 0xC0), -1);
}

TEST_F(Compaction, ReleasingTheMiddleWindowMovesOnlyTheOneBelow) {
    LogCapture log;
    // Depth 3 is refused after the release: the window is given back and nothing new is reserved.
    t_InitWindow(2, 3, false, 64, 64, 0, 0, cellFont(16, 32), true);
    const std::string p = "t_InitWindow: GraphicWindow #2";
    EXPECT_EQ(linesWithoutAutoUpdate(log),
              (std::vector<std::string>{
                  p + " Start.",
                  p + " high memory = $00FF73FF, graphic block size to delete = $00001000.",
                  p + " high memory = $00FF73FF, text block size to delete = $00000400.",
                  p + " moving graphic block for win #7$00FF4400...00FF5FFF to00FF5800...00FF73FF",
                  p + " unsupported 3 bit depth.",
              }));
    EXPECT_FALSE(WindowTable[2].Initialized);
    EXPECT_EQ(WindowTable[5].MemoryStart, 0xFF8000); // above the released range: stays
    EXPECT_EQ(WindowTable[7].MemoryStart, 0xFF5800);
    EXPECT_EQ(WindowTable[7].MemoryEnd, 0xFF73FF);
    EXPECT_EQ(firstPatternMismatch(0xFF5800, 0xFF73FF, 3), -1);
    EXPECT_EQ(HighMemory, 0xFF57FF);

    // A released window is never moved again, whatever its block fields still say.
    log.clear();
    // Releasing window 5 frees 0x8C00 bytes, so window 7 rises from 0xFF5800 to 0xFFE400. Window 2
    // is not among the moved blocks.
    t_InitWindow(5, 3, false, 256, 128, 0, 0, emptyFont(), true);
    EXPECT_EQ(
        linesWithoutAutoUpdate(log),
        (std::vector<std::string>{
            "t_InitWindow: GraphicWindow #5 Start.",
            "t_InitWindow: GraphicWindow #5 high memory = $00FFFFFF, graphic block size to delete = "
            "$00008000.",
            "t_InitWindow: GraphicWindow #5 high memory = $00FFFFFF, text block size to delete = $00000C00.",
            "t_InitWindow: GraphicWindow #5 moving graphic block for win #7$00FF5800...00FF73FF "
            "to00FFE400...00FFFFFF",
            "t_InitWindow: GraphicWindow #5 unsupported 3 bit depth.",
        }));
    EXPECT_EQ(firstPatternMismatch(0xFFE400, 0xFFFFFF, 3), -1);
    EXPECT_EQ(HighMemory, 0xFFE3FF);
}

TEST_F(Compaction, ReleasingTheLowestWindowMovesNothing) {
    LogCapture log;
    // The released block is the lowest, so nothing sits below it to move. The same size is
    // reserved again at the same 0xFF4400 and cleared.
    t_InitWindow(7, 24, false, 40, 40, 0, 0, emptyFont(), true);
    const std::string p = "t_InitWindow: GraphicWindow #7";
    EXPECT_EQ(linesWithoutAutoUpdate(log),
              (std::vector<std::string>{
                  p + " Start.",
                  p + " high memory = $00FF5FFF, graphic block size to delete = $00001C00.",
                  p + " = 40 x 40 pixel x 24 bit = 4,68K video-memory = $00FF4400.",
                  p + " End.",
              }));
    EXPECT_EQ(WindowTable[2].MemoryStart, 0xFF6400);
    EXPECT_EQ(firstPatternMismatch(WindowTable[2].MemoryStart, WindowTable[2].MemoryEnd, 1), -1);
    EXPECT_EQ(firstPatternMismatch(WindowTable[2].TextMemoryStart, WindowTable[2].TextMemoryEnd, 2), -1);
    EXPECT_EQ(WindowTable[7].MemoryStart, 0xFF4400);
    EXPECT_EQ(firstByteNot(0xFF4400, 40 * 40 * 3, 0x00), -1);
    EXPECT_EQ(HighMemory, 0xFF43FF);
}

} // namespace
