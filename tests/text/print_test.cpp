// Printing strings and characters at the cursor: characters of UTF-8 and byte strings, tabs and
// blanks, control codes, and where the characters go under each redirection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/stdout_capture.h"
#include "text/text_fixture.h"

namespace {

using namespace text_test;

class PrintTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        makeTextWindow(kWindow, 24, 320, 128); // 20 x 4 cells
    }
    // Returns the live record, so fields read after t_Print show the state that printing left.
    static t_Window& window() { return windowRecord(kWindow); }
};

TEST_F(PrintTest, EachUnicodeScalarIsOneCharacter) {
    const struct {
        const char* label;
        std::string text;
        std::string cells;
    } cases[] = {
        {"Latin-1 letters are their codes", "a\u00E4\u00FF", "a\xE4\xFF"},
        {"the euro sign has no code", "1\u20AC2", "1?2"},
        {"a character beyond the plane", "\U0001F600!", "?!"},
        {"a sequence cut short is one character", std::string("x\xE2\x82y"), "x?y"},
        {"a stray continuation byte", std::string("\x80z"), "?z"},
        {"bytes no UTF-8 has", std::string("\xFF\xFE"), "??"},
        {"an overlong slash", std::string("\xC0\xAF"), "??"},
        {"an encoded surrogate", std::string("\xED\xA0\x80"), "???"},
        {"a lead byte at the very end", std::string("q\xF0"), "q?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case remakes the window so the cursor starts at 1,1. The cursor ending at column
        // size+1 shows that each bad sequence took exactly the cells listed. For example, E2 82
        // followed by y gives x, one ?, y, and leaves the cursor at 4.
        makeTextWindow(kWindow, 24, 320, 128);
        t_Print(kWindow, c.text);
        EXPECT_EQ(lineText(kWindow, 1).substr(0, c.cells.size() + 1), c.cells + " ");
        EXPECT_EQ(cursorOf(kWindow), (Cursor{static_cast<std::int64_t>(c.cells.size()) + 1, 1}));
    }
}

TEST_F(PrintTest, ByteStringsPrintEachByte) {
    t_Print(kWindow, Text{{'a', 228, 13, 'b', 0xE2, 0x82, 0xAC}});
    EXPECT_EQ(lineText(kWindow, 1).substr(0, 3), "a\xE4 ");
    EXPECT_EQ(lineText(kWindow, 2).substr(0, 5), "b\xE2\x82\xAC ");
    EXPECT_EQ(cursorOf(kWindow), (Cursor{5, 2}));
}

TEST_F(PrintTest, PrintCharTakesControlCodesAsGlyphs) {
    // Unlike t_Print, t_PrintChar stores 13 in the cell as a code and advances the cursor instead
    // of starting a new line.
    t_PrintChar(kWindow, 13);
    t_PrintChar(kWindow, 'k');
    EXPECT_EQ(code(kWindow, 1, 1), 13);
    EXPECT_EQ(code(kWindow, 2, 1), 'k');
    EXPECT_EQ(cursorOf(kWindow), (Cursor{3, 1}));
}

TEST_F(PrintTest, TabsAndBlanks) {
    t_Print(kWindow, "abc");
    // From column 4 the tab fills columns 4 to 10 with '.' and stops at 11. Tabs to the current
    // column, to 2 and to INT64_MIN leave the cursor where it is, and so do widths 0 and -3 for
    // t_PrintSpc.
    t_PrintTab(kWindow, 11, '.');
    EXPECT_EQ(lineText(kWindow, 1), "abc.......          ");
    EXPECT_EQ(cursorOf(kWindow), (Cursor{11, 1}));
    t_PrintTab(kWindow, 11, '.');
    t_PrintTab(kWindow, 2, '.');
    t_PrintTab(kWindow, INT64_MIN, '.');
    EXPECT_EQ(cursorOf(kWindow), (Cursor{11, 1}));
    t_Print(kWindow, "x");
    t_PrintSpc(kWindow, 0);
    t_PrintSpc(kWindow, -3);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{12, 1}));
    t_PrintSpc(kWindow, 3);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{15, 1}));
    // The tab column counts in the grid, also when the area starts further right.
    t_Area(kWindow, 5, 2, 20, 4);
    // After t_Area the line shows the cursor at the area's first cell, 5,2. Tabbing to grid column
    // 8 fills columns 5, 6 and 7.
    t_PrintTab(kWindow, 8, '-');
    EXPECT_EQ(lineText(kWindow, 2), "    ---             ");
}

TEST_F(PrintTest, ControlCodes) {
    // The first text is built with an explicit length of 13 because it holds a NUL byte, at which
    // a bare char pointer would end. A lone 27 leaves TextDisplayMode at 99 rather than 0, 1 or 2,
    // the modes that codes 19, 20 and 31 set.
    const struct {
        const char* label;
        std::string text;
        Cursor cursor;
        std::int64_t mode;
        bool inverse;
    } cases[] = {
        {"codes without an action",
         std::string("ab\x00\x01\x02\x03\x04\x05\x06\x09\x10\x15\x18", 13),
         {3, 1},
         0,
         false},
        {"8 backspace", "abc\x08\x08", {2, 1}, 0, false},
        {"8 at the area's first cell goes to the last column", "\x08", {20, 1}, 0, false},
        {"10 line feed keeps the column", "ab\x0A", {3, 2}, 0, false},
        {"13 carriage return", "ab\x0D", {1, 2}, 0, false},
        {"18 to the area's first column", "abc\x12", {1, 1}, 0, false},
        {"25 home",
         "ab\x0D"
         "cd\x19",
         {1, 1},
         0,
         false},
        {"28 right", "\x1C\x1C", {3, 1}, 0, false},
        {"30 up", "\x0A\x0A\x1E", {1, 2}, 0, false},
        {"15 inverse", "\x0F", {1, 1}, 0, true},
        {"14 normal", "\x0F\x0E", {1, 1}, 0, false},
        {"17 reverse", "\x11", {1, 1}, 0, true},
        {"20 upper half", "\x14", {1, 1}, 1, false},
        {"31 graphic glyphs", "\x1F", {1, 1}, 2, false},
        {"19 back to plain", "\x1F\x13", {1, 1}, 0, false},
        {"27 opens an escape sequence", "\x1B", {1, 1}, 99, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The window is remade for every case, so a mode or inverse state set by one text does not
        // carry into the next.
        makeTextWindow(kWindow, 24, 320, 128);
        t_Print(kWindow, c.text);
        EXPECT_EQ(cursorOf(kWindow), c.cursor);
        EXPECT_EQ(window().TextDisplayMode, c.mode);
        EXPECT_EQ(window().TextInverse, c.inverse);
    }
}

TEST_F(PrintTest, ControlCodesThatClear) {
    // fill rebuilds the same screen before each code: lines of a, b, c and d, with the cursor
    // placed at 5,2.
    const auto fill = [] {
        makeTextWindow(kWindow, 24, 320, 128);
        // Four full lines: the last character is drawn without moving the cursor, so nothing scrolls.
        for (int line = 0; line < 4; ++line)
            t_Print(kWindow, std::string(line < 3 ? 20 : 19, static_cast<char>('a' + line)));
        t_PrintSymbol(kWindow, 'd', 0xC0, 20, 4);
        t_Vtab(kWindow, 2);
        t_Htab(kWindow, 5);
    };
    const std::string blank(20, ' ');
    fill();
    t_Print(kWindow, "\x1D"); // to the end of the line
    EXPECT_EQ(lineText(kWindow, 2), "bbbb                ");
    EXPECT_EQ(lineText(kWindow, 3), std::string(20, 'c'));
    EXPECT_EQ(cursorOf(kWindow), (Cursor{5, 2}));
    fill();
    t_Print(kWindow, "\x0B"); // to the end of the area
    EXPECT_EQ(lineText(kWindow, 1), std::string(20, 'a'));
    EXPECT_EQ(lineText(kWindow, 2), "bbbb                ");
    EXPECT_EQ(lineText(kWindow, 3), blank);
    EXPECT_EQ(lineText(kWindow, 4), blank);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{5, 2}));
    fill();
    // Clearing the cursor's line also sends the cursor to that line's first column. Clearing the
    // whole area sends it home to 1,1.
    t_Print(kWindow, "\x1A"); // the cursor's line
    EXPECT_EQ(lineText(kWindow, 2), blank);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{1, 2}));
    fill();
    t_Print(kWindow, "\x0C"); // the whole area
    for (int line = 1; line <= 4; ++line) EXPECT_EQ(lineText(kWindow, line), blank);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{1, 1}));
    fill();
    t_Print(kWindow, "\x17"); // scroll up
    EXPECT_EQ(lineText(kWindow, 1), std::string(20, 'b'));
    EXPECT_EQ(lineText(kWindow, 4), blank);
    fill();
    t_Print(kWindow, "\x16"); // scroll down
    EXPECT_EQ(lineText(kWindow, 1), blank);
    EXPECT_EQ(lineText(kWindow, 2), std::string(20, 'a'));
    EXPECT_EQ(cursorOf(kWindow), (Cursor{5, 2}));
}

TEST_F(PrintTest, PrintingFillsTheAreaLineByLineAndScrolls) {
    t_Area(kWindow, 3, 2, 6, 3); // 4 x 2 cells
    t_Print(kWindow, "abcdefgh");
    EXPECT_EQ(lineText(kWindow, 2).substr(0, 8), "  efgh  ");
    EXPECT_EQ(lineText(kWindow, 3).substr(0, 8), "        ");
    EXPECT_EQ(cursorOf(kWindow), (Cursor{3, 3}));
}

TEST_F(PrintTest, RedirectedToStandardOutput) {
    const std::vector<std::uint8_t> pixelsBefore = pixels(kWindow);
    const std::vector<std::uint8_t> cellsBefore = cells(kWindow);
    StdoutCapture output;
    // Mode 2 sends each character to standard output as UTF-8 (228 as C3 A4, symbol 255 as C3 BF),
    // passes 13 and 7 through as bytes, and draws nothing. The cursor still counts A, B, ä and c,
    // from 1 to 5, while 13, 7 and the t_PrintSymbol at 1,1 leave it alone.
    t_RedirectOutput(kWindow, 2);
    t_Print(kWindow, "AB\r");
    t_Print(kWindow, Text{{228, 0x07, 'c'}});
    t_PrintSymbol(kWindow, 255, 0xC0, 1, 1);
    EXPECT_EQ(output.bytesWithoutLogLines(), "AB\r\xC3\xA4\x07"
                                             "c\xC3\xBF");
    EXPECT_EQ(pixels(kWindow), pixelsBefore);
    EXPECT_EQ(cells(kWindow), cellsBefore);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{5, 1})); // printable characters advance, CR is not carried out
    // Drawing again from the next character on.
    t_RedirectOutput(kWindow, 1);
    t_Print(kWindow, "d");
    EXPECT_EQ(code(kWindow, 5, 1), 'd');
    EXPECT_EQ(output.bytesWithoutLogLines(), "AB\r\xC3\xA4\x07"
                                             "c\xC3\xBF");
    // Switching between modes 2 and 1 writes no log lines of its own.
    EXPECT_TRUE(linesOf(output.logLines()).empty());
}

TEST_F(PrintTest, RedirectedScrollingWritesTheBlanksOfTheNewLine) {
    t_Print(kWindow, "top");
    t_Vtab(kWindow, 4);
    t_Htab(kWindow, 20);
    StdoutCapture output;
    // The cursor sits at the grid's last cell, 20,4, so printing x scrolls. Redirected, the scroll
    // writes the new line's 20 blanks after the x instead of drawing them.
    t_RedirectOutput(kWindow, 2);
    t_Print(kWindow, "x");
    EXPECT_EQ(output.bytesWithoutLogLines(), "x" + std::string(20, ' '));
    // The fast path still moved text memory: "top" has left the grid.
    EXPECT_EQ(lineText(kWindow, 1), std::string(20, ' '));
    EXPECT_EQ(cursorOf(kWindow), (Cursor{1, 4}));
}

TEST_F(PrintTest, RedirectedNowhere) {
    // The modes 0, 5 and -1 are stored as given and print nowhere: no output, no pixels, no cells.
    // Codes 13, 12 and 15 have no effect either, not even the clear or the inverse. The letters a,
    // b and c still move the cursor from 1 to 4.
    for (const std::int64_t mode : {0, 5, -1}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        makeTextWindow(kWindow, 24, 320, 128);
        const std::vector<std::uint8_t> pixelsBefore = pixels(kWindow);
        const std::vector<std::uint8_t> cellsBefore = cells(kWindow);
        StdoutCapture output;
        t_RedirectOutput(kWindow, mode);
        EXPECT_EQ(window().TextRedirectOutput, mode);
        t_Print(kWindow, "ab\r\x0C\x0F"
                         "c");
        EXPECT_EQ(output.bytesWithoutLogLines(), "");
        EXPECT_EQ(pixels(kWindow), pixelsBefore);
        EXPECT_EQ(cells(kWindow), cellsBefore);
        EXPECT_EQ(cursorOf(kWindow), (Cursor{4, 1}));
        EXPECT_FALSE(window().TextInverse);
    }
}

TEST_F(PrintTest, RedirectionOfAWindowWithoutText) {
    // Window 2 is made with the empty font. With redirection 2 both calls still write q and 13 to
    // standard output without a log line.
    t_InitWindow(2, 8, false, 320, 64, 0, 0, emptyFont(), true);
    windowRecord(2).TextRedirectOutput = 2;
    {
        StdoutCapture output;
        t_PrintSymbol(2, 'q', 0xC0, 1, 1);
        t_PrintControl(2, 13);
        EXPECT_EQ(output.bytesWithoutLogLines(), "q\r");
        EXPECT_TRUE(linesOf(output.logLines()).empty());
    }
    const struct {
        std::int64_t mode;
        std::vector<std::string> lines;
    } cases[] = {
        {1, {"t_PrintSymbol: Window #2 not initialized.", "t_PrintControl: Window #2 not initialized."}},
        {0, {}},
    };
    for (const auto& c : cases) {
        // With mode 1 both calls log that window 2 is not initialized. With mode 0 they return
        // without a line.
        windowRecord(2).TextRedirectOutput = c.mode;
        LogCapture log;
        t_PrintSymbol(2, 'q', 0xC0, 1, 1);
        t_PrintControl(2, 13);
        EXPECT_EQ(linesOf(log), c.lines);
    }
    LogCapture log;
    // For window 8, t_PrintControl logs a different message and names it not a graphic window.
    t_PrintControl(8, 13);
    EXPECT_EQ(linesOf(log), std::vector<std::string>{"t_PrintControl: Window is not a graphic window."});
}

} // namespace
