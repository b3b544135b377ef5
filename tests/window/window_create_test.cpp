// Creating graphic windows: the program's two windows, corrections and refusals with their lines,
// re-creation with compaction, titles and borders. Every test starts on fresh video memory.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/desktop_window.h"
#include "window/window_test_support.h"

namespace {

using namespace window_test;

// Reads the view object for a window number. Callers use it only inside onUserInterface.
DesktopWindow* graphicWindow(int number) {
    return appDelegate()->graphicWindows[static_cast<std::size_t>(number)];
}

// The title is read on the user-interface thread and copied out as a std::string.
std::string qtTitle(int number) {
    return onUserInterface([&] { return graphicWindow(number)->windowTitle().toStdString(); });
}

t_Font boldFont() {
    return t_LoadFontResource("MenloBold 16x32.font");
}

TEST(CreateWindow, TheProgramsTextWindowOnFreshMemory) {
    const t_Font bold = boldFont();
    ASSERT_EQ(bold.Width, 16);
    ASSERT_EQ(bold.Height, 32);
    LogCapture log;
    // The arguments are number, depth, auto-update, width, height, border width, border height,
    // font and title visibility. The memory start-up lines appear inside the window's Start and
    // End lines because creation starts memory itself.
    t_InitWindow(0, 24, true, 1312, 768, 0, 16, bold, true);
    EXPECT_EQ(linesWithoutAutoUpdate(log), (std::vector<std::string>{
                                               "t_InitWindow: GraphicWindow #0 Start.",
                                               "t_InitMemory: Start.",
                                               "t_InitMemory: End.",
                                               "t_InitWindow: GraphicWindow #0 = 1312 x 768 pixel x 24 bit = "
                                               "2.952,00K video-memory = $00D1E000.",
                                               "t_InitWindow: GraphicWindow #0 End.",
                                           }));
    EXPECT_TRUE(waitUntil([&] { return log.contains("t_WindowAutoUpdateProcess: Start."); }));
    EXPECT_TRUE(AutoUpdateRunning);
    EXPECT_EQ(DefaultWindow, 0);

    const t_Window& w = WindowTable[0];
    EXPECT_TRUE(w.Initialized);
    EXPECT_FALSE(w.Visible);
    EXPECT_TRUE(w.AutoUpdate);
    EXPECT_TRUE(w.QuickUpdate);
    EXPECT_TRUE(w.VerticalBlank);
    EXPECT_EQ(w.RefreshRate, 30);
    EXPECT_EQ(w.BitDepth, 24);
    EXPECT_EQ(w.Width, 1312);
    EXPECT_EQ(w.Height, 768);
    EXPECT_EQ(w.BorderWidth, 0);
    EXPECT_EQ(w.BorderHeight, 16);
    EXPECT_EQ(w.TitleHeight, TitleBarHeight.load());
    EXPECT_EQ(w.MemoryStart, 0x00D1E000);
    EXPECT_EQ(w.MemoryEnd, 0x00FFFFFF);
    // 1312 / 16 gives 82 text columns and 768 / 32 gives 24 lines, both counted from 1.
    EXPECT_EQ(w.TextWidth, 82);
    EXPECT_EQ(w.TextHeight, 24);
    EXPECT_EQ(w.TextFirstColumn, 1);
    EXPECT_EQ(w.TextLastColumn, 82);
    EXPECT_EQ(w.TextFirstLine, 1);
    EXPECT_EQ(w.TextLastLine, 24);
    EXPECT_EQ(w.TextHpos, 1);
    EXPECT_EQ(w.TextVpos, 1);
    EXPECT_EQ(w.TextMemoryStart, 0x00D1D000);
    EXPECT_EQ(w.TextMemoryEnd, 0x00D1DFFF);
    EXPECT_EQ(w.TextColor, 0xC0);
    EXPECT_EQ(w.RGBColor, (t_RGBColor{255, 0, 0, 0}));
    EXPECT_EQ(w.RGBColorBorder, (t_RGBColor{255, 84, 84, 84}));
    EXPECT_EQ(w.Font, bold);
    EXPECT_EQ(w.View, t_WindowView(0));
    EXPECT_EQ(w.Window, t_WindowHandle(0));
    EXPECT_EQ(HighMemory, 0x00D1CFFF);

    // Cleared: the pixels black, 82 x 24 blanks from the block's start, their colours from its middle.
    EXPECT_EQ(firstByteNot(0x00D1E000, 1312 * 768 * 3, 0x00), -1);
    // 82*24 = 1968 characters are cleared to blanks. The rest of the first 0x800 bytes keeps the
    // start-up value 0xFF, and the colour plane starts 0x800 into the 4 KiB text block.
    EXPECT_EQ(firstByteNot(0x00D1D000, 1968, 0x20), -1);
    EXPECT_EQ(firstByteNot(0x00D1D000 + 1968, 0x800 - 1968, 0xFF), -1);
    EXPECT_EQ(firstByteNot(0x00D1D800, 1968, 0xC0), -1);
    EXPECT_EQ(firstByteNot(0x00D1D800 + 1968, 0x800 - 1968, 0xFF), -1);
    // The 15 bytes beyond the 16 MiB stay untouched.
    EXPECT_EQ(firstByteNot(0x01000000, 15, 0xFF), -1);
    EXPECT_EQ(textColorPlaneOffset(w), 0x800);
    EXPECT_EQ(qtTitle(0), "Korvitane");
}

TEST(CreateWindow, TheProgramsPictureWindowBelowTheTextWindow) {
    t_InitWindow(0, 24, true, 1312, 768, 0, 16, boldFont(), true);
    LogCapture log;
    // 1280*800*4/8 = 512000 bytes = 500K, placed at 0xCA0000 right below window 0's text block.
    t_InitWindow(1, 4, false, 1280, 800, 0, 0, emptyFont(), true);
    EXPECT_EQ(
        linesWithoutAutoUpdate(log),
        (std::vector<std::string>{
            "t_InitWindow: GraphicWindow #1 Start.",
            "t_InitWindow: GraphicWindow #1 = 1280 x 800 pixel x 4 bit = 500,00K video-memory = $00CA0000.",
            "t_InitWindow: GraphicWindow #1 End.",
        }));
    const t_Window& w = WindowTable[1];
    EXPECT_TRUE(w.Initialized);
    EXPECT_FALSE(w.AutoUpdate);
    EXPECT_EQ(w.MemoryStart, 0x00CA0000);
    EXPECT_EQ(w.MemoryEnd, 0x00D1CFFF);
    // Without a font the text fields stay at -1, and no text block is reserved.
    EXPECT_EQ(w.TextWidth, -1);
    EXPECT_EQ(w.TextHeight, -1);
    EXPECT_EQ(w.TextLastColumn, -1);
    EXPECT_EQ(w.TextMemoryStart, -1);
    EXPECT_EQ(w.TextMemoryEnd, -1);
    EXPECT_EQ(HighMemory, 0x00C9FFFF);
    EXPECT_EQ(DefaultWindow, 0); // the first window stays the default
    EXPECT_EQ(firstByteNot(0x00CA0000, 512000, 0x00), -1);
    // The byte just below the new block keeps 0xFF, so clearing stays inside the block.
    EXPECT_EQ(VideoMemory[0x00C9FFFF], 0xFF);
    EXPECT_EQ(qtTitle(0), "Korvitane");
    EXPECT_EQ(qtTitle(1), "Korvitane-Grafik");
}

TEST(CreateWindow, ANumberAboveSevenIsRefusedWithoutAStartLine) {
    LogCapture log;
    // Number 8 is refused before the Start line and before memory start-up, and DefaultWindow is
    // left unset.
    t_InitWindow(8, 8, false, 64, 64, 0, 0, emptyFont(), true);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"t_InitWindow: Window is not a graphic window."}));
    EXPECT_FALSE(MemoryInitStarted);
    EXPECT_EQ(DefaultWindow, NoWindow);
}

TEST(CreateWindow, SizesAreCorrectedWithTheirMessages) {
    const struct {
        std::int64_t depth, width, height;
        std::vector<std::string> corrections; // after the prefix
        std::int64_t createdWidth, createdHeight;
    } cases[] = {
        {8, 20, 64, {" cannot display 20 horizontal pixel."}, 1280, 64},
        {8,
         9000,
         10,
         {" cannot display 9000 horizontal pixel.", " cannot display 10 vertical pixel."},
         1280,
         800},
        {8, 32, 8192, {}, 32, 8192},
        {8, 8192, 31, {" cannot display 31 vertical pixel."}, 8192, 800},
        {8, 8193, 32, {" cannot display 8193 horizontal pixel."}, 1280, 32},
        {1, 1001, 40, {" width with 1 bit depth must be a multiple of 8."}, 1008, 40},
        {1, 1008, 40, {}, 1008, 40},
        {4, 1281, 40, {" width with 4 bit depth must be a multiple of 4."}, 1280, 40},
        {4, 1282, 40, {" width with 4 bit depth must be a multiple of 4."}, 1280, 40},
        {4, 1283, 40, {" width with 4 bit depth must be a multiple of 4."}, 1284, 40},
        {4, 33, 40, {" width with 4 bit depth must be a multiple of 4."}, 32, 40},
    };
    const std::string p = "t_InitWindow: GraphicWindow #2";
    for (const auto& item : cases) {
        SCOPED_TRACE(std::to_string(item.depth) + " bit, " + std::to_string(item.width) + " x " +
                     std::to_string(item.height));
        LogCapture log;
        t_InitWindow(2, item.depth, false, item.width, item.height, 0, 0, emptyFont(), true);
        // Window 2 is re-created on every pass, so the release lines and the first pass's memory
        // start-up lines are filtered out. What remains is Start, the corrections, the block line
        // and End.
        std::vector<std::string> lines = linesWithoutAutoUpdate(log);
        // Start, (memory start-up the first time), corrections, the block line, End.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const std::string& line) {
                                       return line.rfind("t_InitMemory: ", 0) == 0 ||
                                              line.find(" high memory = $") != std::string::npos;
                                   }),
                    lines.end());
        std::vector<std::string> expected{p + " Start."};
        for (const std::string& correction : item.corrections) expected.push_back(p + correction);
        ASSERT_EQ(lines.size(), expected.size() + 2);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 2), expected);
        EXPECT_EQ(lines.back(), p + " End.");
        const t_Window& w = WindowTable[2];
        EXPECT_TRUE(w.Initialized);
        EXPECT_EQ(w.Width, item.createdWidth);
        EXPECT_EQ(w.Height, item.createdHeight);
        const std::int64_t bytes = item.createdWidth * item.createdHeight * item.depth / 8;
        // The block holds at least the pixel bytes and less than 3072 bytes more, the largest
        // slack the reservation rounding can add.
        EXPECT_GE(w.MemoryEnd - w.MemoryStart + 1, bytes);
        EXPECT_LT(w.MemoryEnd - w.MemoryStart + 1, bytes + 3072);
    }
}

TEST(CreateWindow, AnUnsupportedDepthCreatesNothingAndReleasesAnExistingWindow) {
    for (std::int64_t depth : {2, 12}) {
        SCOPED_TRACE(depth);
        LogCapture log;
        // A refused depth reserves nothing, so HighMemory stays at the top.
        t_InitWindow(3, depth, false, 64, 64, 0, 0, emptyFont(), true);
        const std::vector<std::string> lines = linesWithoutAutoUpdate(log);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(),
                  "t_InitWindow: GraphicWindow #3 unsupported " + std::to_string(depth) + " bit depth.");
        EXPECT_FALSE(WindowTable[3].Initialized);
        EXPECT_EQ(WindowTable[3].MemoryStart, -1);
        EXPECT_EQ(HighMemory, 0xFFFFFF);
    }
    EXPECT_EQ(DefaultWindow, 3); // set by the first call that passed the number check

    t_InitWindow(3, 8, false, 64, 64, 0, 0, emptyFont(), true);
    // Two 8-bit 64 x 64 windows take 4 KiB each: window 3 at 0xFFF000 and window 4 below it at
    // 0xFFE000.
    t_InitWindow(4, 8, false, 64, 64, 0, 0, emptyFont(), true);
    ASSERT_EQ(WindowTable[4].MemoryStart, 0xFFE000);
    fillPattern(0xFFE000, 0xFFEFFF, 9);
    LogCapture log;
    // The refused depth still releases window 3 first, so window 4 rises 0x1000 to 0xFFF000 with
    // its pattern intact.
    t_InitWindow(3, 12, false, 64, 64, 0, 0, emptyFont(), true);
    EXPECT_EQ(linesWithoutAutoUpdate(log),
              (std::vector<std::string>{
                  "t_InitWindow: GraphicWindow #3 Start.",
                  "t_InitWindow: GraphicWindow #3 high memory = $00FFFFFF, graphic block size "
                  "to delete = $00001000.",
                  "t_InitWindow: GraphicWindow #3 moving graphic block for win "
                  "#4$00FFE000...00FFEFFF to00FFF000...00FFFFFF",
                  "t_InitWindow: GraphicWindow #3 unsupported 12 bit depth.",
              }));
    EXPECT_FALSE(WindowTable[3].Initialized);
    EXPECT_EQ(WindowTable[4].MemoryStart, 0xFFF000);
    EXPECT_EQ(firstPatternMismatch(0xFFF000, 0xFFFFFF, 9), -1);
    EXPECT_EQ(HighMemory, 0xFFEFFF);
}

TEST(CreateWindow, AGraphicBlockLargerThanTheMemoryIsRefused) {
    LogCapture log;
    // 8192*8192*4 = 268,435,456 bytes, which is 262,144K. That is far above the memory, so nothing
    // is reserved.
    t_InitWindow(2, 32, false, 8192, 8192, 0, 0, emptyFont(), true);
    const std::vector<std::string> lines = linesWithoutAutoUpdate(log);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{
                  "t_InitWindow: GraphicWindow #2 has not enough graphic-video-memory (16319K available).",
                  "t_InitWindow: Displaying 8192 x 8192 pixel x 32 bit needs 262.144,00K video-memory.",
              }));
    EXPECT_FALSE(WindowTable[2].Initialized);
    EXPECT_EQ(HighMemory, 0xFFFFFF);
}

TEST(CreateWindow, ATextBlockLargerThanTheMemoryIsRefused) {
    LogCapture log;
    // A 1 x 1 font gives 8192 x 8192 cells, each needing a character byte and a colour byte:
    // 134,217,728 bytes, or 131,072K.
    t_InitWindow(2, 1, false, 8192, 8192, 0, 0, cellFont(1, 1), true);
    const std::vector<std::string> lines = linesWithoutAutoUpdate(log);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{
                  "t_InitWindow: GraphicWindow #2 has not enough text-video-memory (16319K available).",
                  "t_InitWindow: Displaying 8192 x 8192 characters needs 131.072,00K text-video-memory.",
              }));
    EXPECT_FALSE(WindowTable[2].Initialized);
    EXPECT_EQ(HighMemory, 0xFFFFFF);
}

TEST(CreateWindow, BlocksThatFitApartButNotTogetherAreRefusedBeforeAnythingIsReserved) {
    // 6 MiB of grey pixels and 12 MiB of text cells: each fits into the 16 MiB, both do not.
    LogCapture log;
    // 3072*2048 = 0x600000 pixel bytes would start at 0xA00000. The text needs 3072*2048*2 bytes =
    // 12,288K, more than remains below.
    t_InitWindow(2, 8, false, 3072, 2048, 0, 0, cellFont(1, 1), true);
    const std::vector<std::string> lines = linesWithoutAutoUpdate(log);
    ASSERT_GE(lines.size(), 2u);
    // What is left for text below the graphic block at 0x00A00000.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{
                  "t_InitWindow: GraphicWindow #2 has not enough text-video-memory (10176K available).",
                  "t_InitWindow: Displaying 3072 x 2048 characters needs 12.288,00K text-video-memory.",
              }));
    EXPECT_FALSE(WindowTable[2].Initialized);
    EXPECT_EQ(WindowTable[2].MemoryStart, -1);
    EXPECT_EQ(HighMemory, 0xFFFFFF);

    // At the boundary: the text block may end right above the 64 KiB that stay free, not lower.
    log.clear();
    // 4096*1361 pixel bytes would start at 0xAAF000. That leaves (0xAAF000 - 0x10000) / 1024 =
    // 10876K, less than the 10,888K the text needs.
    t_InitWindow(2, 8, false, 4096, 1361, 0, 0, cellFont(1, 1), true);
    EXPECT_TRUE(
        log.contains("t_InitWindow: GraphicWindow #2 has not enough text-video-memory (10876K available)."));
    EXPECT_TRUE(
        log.contains("t_InitWindow: Displaying 4096 x 1361 characters needs 10.888,00K text-video-memory."));
    EXPECT_FALSE(WindowTable[2].Initialized);
    EXPECT_EQ(HighMemory, 0xFFFFFF);
    log.clear();
    // With 1360 lines the pixel block starts at 0xAB0000. The 0xAA0000 text bytes then start
    // exactly at 0x10000.
    t_InitWindow(2, 8, false, 4096, 1360, 0, 0, cellFont(1, 1), true);
    EXPECT_TRUE(log.contains("t_InitWindow: GraphicWindow #2 End."));
    EXPECT_TRUE(WindowTable[2].Initialized);
    EXPECT_EQ(WindowTable[2].TextMemoryStart, 0x10000);
    EXPECT_EQ(HighMemory, 0xFFFF);
}

TEST(CreateWindow, AFontWithoutCellWidthGivesNoTextBlock) {
    // A cell width of 0 gives 0 columns and 128 / 32 = 4 lines. No text block is reserved, so
    // HighMemory sits right under the pixel block.
    t_InitWindow(2, 8, false, 256, 128, 0, 0, cellFont(0, 32), true);
    const t_Window& w = WindowTable[2];
    EXPECT_TRUE(w.Initialized);
    EXPECT_EQ(w.TextWidth, 0);
    EXPECT_EQ(w.TextHeight, 4);
    EXPECT_EQ(w.TextMemoryStart, -1);
    EXPECT_EQ(w.TextMemoryEnd, -1);
    EXPECT_EQ(HighMemory, w.MemoryStart - 1);
    EXPECT_EQ(qtTitle(2), "Korvitane-Grafik");
}

TEST(CreateWindow, ThirtyTwoBitPixelsAreClearedToOpaqueBlack) {
    t_InitMemory();
    // A pattern written over the block beforehand proves that creation rewrites every byte.
    fillPattern(0xFFF000, 0xFFFFFF, 4); // nothing may survive the clearing
    t_InitWindow(6, 32, false, 32, 32, 0, 0, emptyFont(), true);
    const t_Window& w = WindowTable[6];
    ASSERT_EQ(w.MemoryStart, 0xFFF000);
    // Each 32-bit pixel is cleared to 255 followed by three zeros, the byte order the converter
    // reads as opaque black.
    for (std::int64_t pixel = 0; pixel < 32 * 32; ++pixel) {
        const std::size_t at = static_cast<std::size_t>(w.MemoryStart + 4 * pixel);
        ASSERT_EQ(VideoMemory[at], 255) << pixel;
        ASSERT_EQ(VideoMemory[at + 1], 0) << pixel;
        ASSERT_EQ(VideoMemory[at + 2], 0) << pixel;
        ASSERT_EQ(VideoMemory[at + 3], 0) << pixel;
    }
}

TEST(CreateWindow, NegativeBordersFillTheScreen) {
    // Negative borders are replaced by the screen size minus the picture. On this 800 x 800 screen
    // that gives 160 and 320.
    t_InitWindow(2, 8, false, 640, 480, -1, -1, emptyFont(), true);
    const std::int64_t screenWidth = t_WindowPos(2, 15);
    const std::int64_t screenHeight = t_WindowPos(2, 16);
    EXPECT_EQ(screenWidth, 800);
    EXPECT_EQ(screenHeight, 800);
    EXPECT_EQ(WindowTable[2].BorderWidth, 160);
    EXPECT_EQ(WindowTable[2].BorderHeight, 320);
}

TEST(CreateWindow, AnInvisibleTitleIsAnnouncedAndTakesNoHeight) {
    ASSERT_GT(TitleBarHeight.load(), 0);
    LogCapture log;
    t_InitWindow(2, 8, false, 64, 48, 4, 6, emptyFont(), false);
    const std::string p = "t_InitWindow: GraphicWindow #2";
    const std::vector<std::string> lines = linesWithoutAutoUpdate(log);
    // The six lines are Start, the two memory start-up lines, the invisible-title notice, the
    // block line and End.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], p + " Start.");
    EXPECT_EQ(lines[3], p + " title will be invisible.");
    EXPECT_EQ(lines[4], p + " = 64 x 48 pixel x 8 bit = 3,00K video-memory = $00FFF400.");
    EXPECT_EQ(WindowTable[2].TitleHeight, 0);
    // Without a title the height is the picture plus both borders: 48 + 2*6.
    EXPECT_EQ(t_WindowPos(2, 12), 48 + 12);
    const bool frameless =
        onUserInterface([] { return graphicWindow(2)->windowFlags().testFlag(Qt::FramelessWindowHint); });
    EXPECT_TRUE(frameless);
    const QSize client = onUserInterface([] { return graphicWindow(2)->geometry().size(); });
    // The frame holds the picture plus both borders on each axis: 64 + 2*4 by 48 + 2*6.
    EXPECT_EQ(client, QSize(64 + 8, 48 + 12));
}

TEST(CreateWindow, RecreatingTheTextWindowMovesThePictureWindowUp) {
    const t_Font bold = boldFont();
    t_InitWindow(0, 24, true, 1312, 768, 0, 16, bold, true);
    t_InitWindow(1, 4, false, 1280, 800, 0, 0, emptyFont(), true);
    fillPattern(0x00CA0000, 0x00D1CFFF, 7);
    LogCapture log;
    // Re-creating window 0 frees 0x2E2000 + 0x1000 bytes. Window 1 moves from 0xCA0000 up to
    // 0xF83000, and window 0 is reserved again below it at 0xCA1000 with its text at 0xCA0000.
    t_InitWindow(0, 24, true, 1312, 768, 0, 16, bold, true);
    const std::string p = "t_InitWindow: GraphicWindow #0";
    EXPECT_EQ(linesWithoutAutoUpdate(log),
              (std::vector<std::string>{
                  p + " Start.",
                  p + " high memory = $00FFFFFF, graphic block size to delete = $002E2000.",
                  p + " high memory = $00FFFFFF, text block size to delete = $00001000.",
                  p + " moving graphic block for win #1$00CA0000...00D1CFFF to00F83000...00FFFFFF",
                  p + " = 1312 x 768 pixel x 24 bit = 2.952,00K video-memory = $00CA1000.",
                  p + " End.",
              }));
    EXPECT_EQ(WindowTable[1].MemoryStart, 0x00F83000);
    EXPECT_EQ(WindowTable[1].MemoryEnd, 0x00FFFFFF);
    EXPECT_EQ(firstPatternMismatch(0x00F83000, 0x00FFFFFF, 7), -1);
    EXPECT_EQ(WindowTable[0].MemoryStart, 0x00CA1000);
    EXPECT_EQ(WindowTable[0].MemoryEnd, 0x00F82FFF);
    EXPECT_EQ(WindowTable[0].TextMemoryStart, 0x00CA0000);
    EXPECT_EQ(WindowTable[0].TextMemoryEnd, 0x00CA0FFF);
    // The sizes are unchanged, so HighMemory ends where it was before the re-creation.
    EXPECT_EQ(HighMemory, 0x00C9FFFF);
    EXPECT_TRUE(WindowTable[0].Initialized);
    EXPECT_TRUE(WindowTable[1].Initialized);
    EXPECT_EQ(qtTitle(0), "Korvitane");
    EXPECT_EQ(qtTitle(1), "Korvitane-Grafik");
}

} // namespace
