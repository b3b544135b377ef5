// Reading the text screen back: every cell as a character, and the tidied form with CR.
#include <gtest/gtest.h>

#include <string>

#include "text/text_fixture.h"

namespace {

using namespace text_test;

class CaptureTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        makeTextWindow(kWindow, 8, 1280, 64); // 80 x 2 cells
        t_Print(kWindow, "Hallo");
    }
};

TEST_F(CaptureTest, HalloOnAnEmptyScreen) {
    // With CR as separator, trailing blanks and trailing empty lines are dropped, leaving only the
    // word.
    EXPECT_EQ(t_GetScreen(kWindow, "\r"), "Hallo");
    const std::string byLineFeed = t_GetScreen(kWindow, "\n");
    // Any other separator keeps every cell: 2 lines of 80 characters plus 2 separators make 162.
    EXPECT_EQ(byLineFeed.size(), 162u);
    EXPECT_EQ(byLineFeed, "Hallo" + std::string(75, ' ') + "\n" + std::string(80, ' ') + "\n");
    // An empty separator runs the 160 cells together: 5 letters and 155 blanks.
    EXPECT_EQ(t_GetScreen(kWindow, ""), "Hallo" + std::string(155, ' '));
    EXPECT_EQ(t_GetScreen(kWindow, "|"), "Hallo" + std::string(75, ' ') + "|" + std::string(80, ' ') + "|");
}

TEST_F(CaptureTest, CodesAbove127AreLatin1Characters) {
    t_PrintSymbol(kWindow, 228, 0xC0, 1, 2);
    t_PrintSymbol(kWindow, 128, 0xC0, 3, 2);
    EXPECT_EQ(t_GetScreen(kWindow, "\r"), "Hallo\r\u00E4 \u0080");
    EXPECT_EQ(t_GetScreen(kWindow, "").substr(80, 5), "\u00E4 \u0080");
}

TEST_F(CaptureTest, TidyingKeepsInnerEmptyLinesAndCutsAtEveryCarriageReturn) {
    // The taller window replaces the one from SetUp, so the screen starts empty.
    makeTextWindow(kWindow, 8, 1280, 96); // 80 x 3
    EXPECT_EQ(t_GetScreen(kWindow, "\r"), "");
    t_PrintSymbol(kWindow, 'b', 0xC0, 2, 3);
    EXPECT_EQ(t_GetScreen(kWindow, "\r"), "\r\r b");
    // A cell holding 13 splits its line, whatever the separator.
    t_PrintSymbol(kWindow, 13, 0xC0, 3, 1);
    // Even with a line feed as separator, the blanks in columns 1 and 2 before the 13 are trimmed
    // away, while the 77 cells after it are kept.
    EXPECT_EQ(t_GetScreen(kWindow, "\n"), "\r" + std::string(77, ' ') + "\n" + std::string(80, ' ') + "\n b" +
                                              std::string(78, ' ') + "\n");
    EXPECT_EQ(t_GetScreen(kWindow, "\r"), "\r\r\r b");
}

} // namespace
