// Cursor movement inside the grid and the area, inverting cells and the cursor's visibility level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "text/text_fixture.h"

namespace {

using namespace text_test;

class CursorTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        // At 16 by 32 pixels a cell; at depth 24 a pixel has the three bytes the green-paper check
        // below reads.
        makeTextWindow(kWindow, 24, 1312, 800); // 82 x 25 cells
    }
    // The window's record, whose cursor, colour, inverse and level fields the tests set and read
    // directly.
    static t_Window& window() { return windowRecord(kWindow); }
};

TEST_F(CursorTest, TabsCountColumnsFromTheAreaAndLinesFromTheGrid) {
    // With the area starting at column 2, column c lands on grid column c + 1 (1 to 2, 40 to 41,
    // 81 to 82); 82, 0 and -1 all leave the cursor on 82.
    t_Area(kWindow, 2, 7, 81, 20);
    const struct {
        std::int64_t column;
        std::int64_t expected;
    } columns[] = {{1, 2}, {81, 82}, {82, 82}, {0, 82}, {-1, 82}, {40, 41}};
    window().TextHpos = 82;
    for (const auto& c : columns) {
        SCOPED_TRACE("t_Htab " + std::to_string(c.column));
        t_Htab(kWindow, c.column);
        EXPECT_EQ(window().TextHpos, c.expected);
    }
    const struct {
        std::int64_t line;
        std::int64_t expected;
    } lines[] = {{1, 1}, {0, 1}, {26, 1}, {25, 25}, {12, 12}};
    for (const auto& c : lines) {
        SCOPED_TRACE("t_Vtab " + std::to_string(c.line));
        t_Vtab(kWindow, c.line);
        EXPECT_EQ(window().TextVpos, c.expected);
    }
}

TEST_F(CursorTest, MovesWrapAndScrollAtTheAreasEdges) {
    t_Area(kWindow, 3, 2, 6, 4);
    const auto mark = [] { t_PrintSymbol(kWindow, 'M', 0xC0, 3, 2); };
    mark();
    t_CursorEnd(kWindow);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{6, 4}));
    t_CursorRight(kWindow); // past the last cell: new line, the area scrolls up
    EXPECT_EQ(cursorOf(kWindow), (Cursor{3, 4}));
    EXPECT_EQ(code(kWindow, 3, 2), ' ');
    mark();
    t_CursorDown(kWindow);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{3, 4}));
    EXPECT_EQ(code(kWindow, 3, 2), ' ');
    EXPECT_EQ(code(kWindow, 3, 1), ' ');
    t_CursorHome(kWindow);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{3, 2}));
    mark();
    t_CursorLeft(kWindow); // before the first cell: last column, the area scrolls down
    EXPECT_EQ(cursorOf(kWindow), (Cursor{6, 2}));
    EXPECT_EQ(code(kWindow, 3, 3), 'M');
    EXPECT_EQ(code(kWindow, 3, 2), ' ');
    t_CursorUp(kWindow);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{6, 2}));
    EXPECT_EQ(code(kWindow, 3, 4), 'M');
    // Right from (6, 2) wraps to (3, 3), and Left wraps back to (6, 2).
    t_CursorRight(kWindow);
    t_CursorLeft(kWindow);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{6, 2}));
}

TEST_F(CursorTest, CarriageReturnBelowTheAreaScrollsItAndStays) {
    t_Area(kWindow, 1, 1, 82, 3);
    t_PrintSymbol(kWindow, 'a', 0xC0, 1, 2);
    t_PrintSymbol(kWindow, 'z', 0xC0, 1, 6);
    t_Vtab(kWindow, 6);
    t_Htab(kWindow, 9);
    t_Cr(kWindow);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{1, 6}));
    EXPECT_EQ(code(kWindow, 1, 1), 'a');
    t_Cr(kWindow);
    EXPECT_EQ(code(kWindow, 1, 1), ' ');
    EXPECT_EQ(code(kWindow, 1, 6), 'z'); // below the area: not scrolled
}

TEST_F(CursorTest, InvertingARectangleTwiceRestoresIt) {
    t_Print(kWindow, "\r\x0F"
                     "ab\x0E"
                     "cdefg");
    const std::vector<std::uint8_t> pixelsBefore = pixels(kWindow);
    const std::vector<std::uint8_t> cellsBefore = cells(kWindow);
    t_InvertRect(kWindow, 1, 2, 4, 2);
    EXPECT_EQ(attribute(kWindow, 1, 2), 0xC0); // was inverse
    EXPECT_EQ(attribute(kWindow, 3, 2), 0x0C);
    EXPECT_EQ(attribute(kWindow, 5, 2), 0xC0); // outside
    EXPECT_EQ(code(kWindow, 3, 2), 'c');
    // Pixel (32, 32) is the top-left pixel of cell (3, 2).
    EXPECT_EQ(pixelBytes(kWindow, 2 * 16, 32), (std::vector<std::uint8_t>{0, 255, 0})); // green paper
    EXPECT_NE(pixels(kWindow), pixelsBefore);
    // Inverting cells leaves the window's inverse printing mode off.
    EXPECT_FALSE(window().TextInverse);
    t_InvertRect(kWindow, 1, 2, 4, 2);
    EXPECT_EQ(pixels(kWindow), pixelsBefore);
    EXPECT_EQ(cells(kWindow), cellsBefore);
    // Rectangles that are not inside the grid are ignored.
    for (const auto& r : std::vector<std::vector<std::int64_t>>{
             {5, 2, 3, 2}, {1, 3, 1, 2}, {0, 1, 1, 1}, {1, 0, 1, 1}, {82, 1, 83, 1}, {1, 25, 1, 26}}) {
        t_InvertRect(kWindow, r[0], r[1], r[2], r[3]);
        EXPECT_EQ(cells(kWindow), cellsBefore);
    }
    t_InvertRect(kWindow, 82, 25, 82, 25); // the last cell of the grid
    EXPECT_EQ(attribute(kWindow, 82, 25), 0x0C);
}

TEST_F(CursorTest, TheCursorIsShownFromLevelOne) {
    t_Print(kWindow, "ab");
    const std::vector<std::uint8_t> hidden = cells(kWindow);
    const auto shown = [] { return attribute(kWindow, 3, 1) == 0x0C; };
    // The level is a counter: On adds one, Off subtracts one, also below zero, and the cursor
    // shows only at level 1 or more, so from -1 one On gives 0 and it stays hidden.
    const struct {
        void (*operation)(std::uint8_t);
        std::int64_t level;
        bool shown;
    } steps[] = {
        {t_CursorOn, 1, true},    {t_CursorOn, 2, true},  {t_CursorOff, 1, true}, {t_CursorOff, 0, false},
        {t_CursorOff, -1, false}, {t_CursorOn, 0, false}, {t_CursorOn, 1, true},  {t_CursorOff, 0, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        steps[i].operation(kWindow);
        EXPECT_EQ(window().TextCursorLevel, steps[i].level);
        EXPECT_EQ(shown(), steps[i].shown);
    }
    // After the last Off the cells are as before any On, so showing the cursor left nothing
    // behind.
    EXPECT_EQ(cells(kWindow), hidden);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{3, 1}));
}

TEST_F(CursorTest, ClearingToTheEndOfTheAreaUsesTheCurrentColours) {
    t_Area(kWindow, 3, 2, 10, 5);
    for (std::int64_t line = 1; line <= 6; ++line)
        for (std::int64_t column = 1; column <= 12; ++column) t_PrintSymbol(kWindow, '*', 0x1F, column, line);
    // Colour 0xE2 with inverse on clears with 0x2E, its nibbles swapped.
    window().TextColor = 0xE2;
    window().TextInverse = true;
    t_Vtab(kWindow, 3);
    t_Htab(kWindow, 4); // column 6 of the grid
    // Clears from the cursor to the area's right edge on its line and the whole area width on the
    // area lines below; the cursor stays put.
    t_ClearEndOfWindow(kWindow);
    EXPECT_EQ(cursorOf(kWindow), (Cursor{6, 3}));
    for (std::int64_t line = 1; line <= 6; ++line)
        for (std::int64_t column = 1; column <= 12; ++column) {
            const bool cleared =
                column >= 3 && column <= 10 && ((line == 3 && column >= 6) || line == 4 || line == 5);
            SCOPED_TRACE("cell (" + std::to_string(column) + ", " + std::to_string(line) + ")");
            EXPECT_EQ(code(kWindow, column, line), cleared ? ' ' : '*');
            EXPECT_EQ(attribute(kWindow, column, line), cleared ? 0x2E : 0x1F);
        }
    // Beyond the area's right edge only the cursor's own cell is blanked.
    t_Htab(kWindow, 11);
    t_ClearEndOfLine(kWindow);
    EXPECT_EQ(code(kWindow, 13, 3), ' ');
    EXPECT_EQ(attribute(kWindow, 13, 3), 0x2E);
    // Column 12, left of the cursor and also outside the area, keeps its star.
    EXPECT_EQ(code(kWindow, 12, 3), '*');
}

} // namespace
