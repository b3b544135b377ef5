// Areas, the header line, the rule, title bars and framed boxes, read back cell by cell from text
// memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/layout_fixture.h"

namespace {

// These are the glyph codes the drawing functions are expected to put into text memory. The tests
// compare raw numbers, so a changed glyph assignment has to be changed here too.
constexpr std::uint8_t kFill = 159;
constexpr std::uint8_t kBarLeft = 18;
constexpr std::uint8_t kBarRight = 19;
constexpr std::uint8_t kLeftSide = 139;
constexpr std::uint8_t kRightSide = 138;
constexpr std::uint8_t kBottom = 140;
constexpr std::uint8_t kRule = 156;
constexpr std::uint8_t kGreen = 0xC0; // a new window's attribute
// This is kGreen with its two nibbles swapped, the same value titleBar computes for an inverse
// title.
constexpr std::uint8_t kGreenInverse = 0x0C;

// One expected text-memory cell: the code byte and the attribute byte that expectRow reads at each
// position.
struct Cell {
    std::uint8_t code;
    std::uint8_t attribute;
};

class LayoutTest : public TextWindowTest {
  protected:
    // Compares the cells from the column on, one expected cell after the other.
    static void expectRow(std::int64_t firstColumn, std::int64_t line, const std::vector<Cell>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::int64_t column = firstColumn + static_cast<std::int64_t>(i);
            // Names the grid cell in any failure, since one call checks a whole row.
            SCOPED_TRACE("cell (" + std::to_string(column) + ", " + std::to_string(line) + ")");
            EXPECT_EQ(code(column, line), cells[i].code);
            EXPECT_EQ(attribute(column, line), cells[i].attribute);
        }
    }
    static std::vector<Cell> repeated(Cell cell, std::size_t count) { return std::vector<Cell>(count, cell); }
    // Makes one cell per byte, so a UTF-8 character of two bytes would become two cells. That is
    // why the header test writes its single 0xFC cell by hand.
    static std::vector<Cell> text(const std::string& characters, std::uint8_t attribute) {
        std::vector<Cell> cells;
        for (const char c : characters) cells.push_back({static_cast<std::uint8_t>(c), attribute});
        return cells;
    }
    // Concatenates the parts in order, so an expected row reads as its segments from left to
    // right.
    static std::vector<Cell> join(std::initializer_list<std::vector<Cell>> parts) {
        std::vector<Cell> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // The title bar as a row of cells: fill, left end, inverse title between blanks, right end, fill.
    static std::vector<Cell> titleBar(const std::string& title, std::size_t leftFill, std::size_t rightFill,
                                      std::uint8_t attribute) {
        // Swaps ink (high nibble) and paper (low nibble): 0xD0 gives 0 * 16 + 13 = 0x0D, and 0xC0
        // gives 0x0C. The whole bar is leftFill + title length + 4 + rightFill cells wide.
        const auto inverse = static_cast<std::uint8_t>((attribute % 16) * 16 + attribute / 16);
        return join({repeated({kFill, attribute}, leftFill),
                     {{kBarLeft, attribute}},
                     text(" " + title + " ", inverse),
                     {{kBarRight, attribute}},
                     repeated({kFill, attribute}, rightFill)});
    }
};

// Each axis of the requested area is taken or refused on its own. A pair is taken only when both
// ends lie inside the 82 by 24 grid and the first does not exceed the last. Whatever is taken, the
// cursor goes to the area's first column and first line.
TEST_F(LayoutTest, AreaTakesEachDirectionOnlyWhenItFitsTheGrid) {
    t_Area(kWindow, 2, 1, 81, 24);
    EXPECT_EQ(window().TextFirstColumn, 2);
    EXPECT_EQ(window().TextLastColumn, 81);
    EXPECT_EQ(window().TextFirstLine, 1);
    EXPECT_EQ(window().TextLastLine, 24);
    EXPECT_EQ(cursor(), (Cursor{2, 1}));

    t_Area(kWindow, 10, 5, 20, 8);
    // Moves the cursor away so the next call is seen to put it back at the area's corner.
    moveTo(5, 10);
    t_Area(kWindow, 0, 3, 81, 6); // columns refused, lines taken
    EXPECT_EQ(window().TextFirstColumn, 10);
    EXPECT_EQ(window().TextLastColumn, 20);
    EXPECT_EQ(window().TextFirstLine, 3);
    EXPECT_EQ(window().TextLastLine, 6);
    EXPECT_EQ(cursor(), (Cursor{10, 3}));

    t_Area(kWindow, 1, 7, 80, 25); // one line more than the grid has
    EXPECT_EQ(window().TextFirstColumn, 1);
    EXPECT_EQ(window().TextLastColumn, 80);
    // The lines keep 3 to 6 from the earlier call, while the columns 1 to 80 are taken.
    EXPECT_EQ(window().TextFirstLine, 3);
    EXPECT_EQ(window().TextLastLine, 6);

    // Nothing is taken, yet the cursor still returns to the corner of the unchanged area, {1, 3}.
    t_Area(kWindow, 30, 9, 29, 8); // both reversed
    EXPECT_EQ(window().TextFirstColumn, 1);
    EXPECT_EQ(window().TextLastLine, 6);
    EXPECT_EQ(cursor(), (Cursor{1, 3}));

    // A single cell at the grid's last column and line is a valid area, since a first end equal to
    // the last is not reversed.
    t_Area(kWindow, 82, 24, 82, 24);
    EXPECT_EQ(window().TextFirstColumn, 82);
    EXPECT_EQ(window().TextFirstLine, 24);
}

// moveTo counts the column from the area's first column, so 3 in an area starting at 10 is grid
// column 12. t_FullArea keeps that grid position.
TEST_F(LayoutTest, FullAreaLeavesTheCursor) {
    t_Area(kWindow, 10, 5, 20, 8);
    moveTo(3, 12);
    t_FullArea(kWindow);
    EXPECT_EQ(window().TextFirstColumn, 1);
    EXPECT_EQ(window().TextLastColumn, 82);
    EXPECT_EQ(window().TextFirstLine, 1);
    EXPECT_EQ(window().TextLastLine, 24);
    EXPECT_EQ(cursor(), (Cursor{12, 12}));
}

// The area is 80 cells wide. The left text takes 20 cells, with the ü as one cell holding its code
// point 0xFC. The right text takes its 30 cells at the area's end, and the 30 cells between are
// blanks. The cursor then moves to the area's first column on the next line, which stays blank.
TEST_F(LayoutTest, HeaderFillsTheAreaWidthAndTakesTheNextLine) {
    const std::string right = "abcdefghijklmnopqrstuvwxyz1234";
    t_Print(kWindow, std::string(82, 'X')); // the column beside the area must keep its mark
    t_Area(kWindow, 2, 1, 81, 24);
    t_Header(kWindow, "Julia-Mengen f\u00FCr x^2", right);
    expectRow(1, 1, {{'X', kGreen}});
    expectRow(2, 1,
              join({text("Julia-Mengen f", kGreen),
                    {{0xFC, kGreen}},
                    text("r x^2", kGreen),
                    repeated({' ', kGreen}, 30),
                    text(right, kGreen)}));
    expectRow(82, 1, {{'X', kGreen}});
    EXPECT_EQ(cursor(), (Cursor{2, 2}));
    expectRow(2, 2, repeated({' ', kGreen}, 80));
}

TEST_F(LayoutTest, HeaderInAOneLineAreaStaysOnItsLine) {
    t_Area(kWindow, 2, 24, 81, 24);
    t_Header(kWindow, std::string(20, 'L'), std::string(30, 'R'));
    expectRow(2, 24,
              join({text(std::string(20, 'L'), kGreen), repeated({' ', kGreen}, 30),
                    text(std::string(30, 'R'), kGreen)}));
    EXPECT_EQ(cursor(), (Cursor{2, 24}));
}

// The 10-cell area takes the 9 cells of the left text, then the right text cut to its first
// letter. Column 11, outside the area, stays blank.
TEST_F(LayoutTest, HeaderThatDoesNotFitIsCutToTheWidth) {
    t_Area(kWindow, 1, 5, 10, 6);
    t_Header(kWindow, "left part", "right part");
    expectRow(1, 5, text("left partr", kGreen));
    expectRow(11, 5, {{' ', kGreen}});
    EXPECT_EQ(cursor(), (Cursor{1, 6}));
}

// The rule runs from grid column 5 through the area's last column 81, which is 77 cells, and
// leaves columns 4 and 82 alone. The cursor goes to the area's first column on the next line.
TEST_F(LayoutTest, TextLineRunsFromTheCursorToTheAreaEdge) {
    t_Area(kWindow, 2, 1, 81, 24);
    moveTo(4, 3); // column 4 of the area is grid column 5
    t_TextLine(kWindow);
    expectRow(4, 3, {{' ', kGreen}});
    expectRow(5, 3, repeated({kRule, kGreen}, 77));
    expectRow(82, 3, {{' ', kGreen}});
    expectRow(5, 4, {{' ', kGreen}});
    EXPECT_EQ(cursor(), (Cursor{2, 4}));
}

// Columns 3 to 5 are all drawn, while the neighbours 2 and 6 are not. A start of 6 past an end of
// 5 draws nothing, and the cursor does not move.
TEST_F(LayoutTest, TextHlineDrawsInclusiveCellsAndIgnoresReversedBounds) {
    moveTo(40, 20);
    t_TextHline(kWindow, 3, 5, 2, 'x');
    expectRow(2, 2, join({{{' ', kGreen}}, text("xxx", kGreen), {{' ', kGreen}}}));
    t_TextHline(kWindow, 6, 5, 3, 'x');
    expectRow(5, 3, text("  ", kGreen));
    EXPECT_EQ(cursor(), (Cursor{40, 20}));
}

// The bar fills exactly width cells. For a title of length n, the fill on each side is (width - n
// - 4) / 2, with an odd cell going right: 80 gives 35 and 35, and 81 gives 35 and 36. When width -
// 4 is below n, the title is cut to width - 4 characters and there is no fill.
TEST_F(LayoutTest, TitleBarIsExactlyItsWidth) {
    struct Case {
        std::string title;
        std::int64_t width;
        std::string shown;
        std::size_t left, right;
    };
    for (const Case& c : {Case{"Status", 80, "Status", 35, 35}, Case{"Status", 81, "Status", 35, 36},
                          Case{"Koordinaten", 39, "Koordinaten", 12, 12},
                          Case{"Parameter", 12, "Paramete", 0, 0}, Case{"Lang", 6, "La", 0, 0},
                          // A cut sequence is one "?" when printed, and counts as one when padded.
                          Case{std::string("x\xE2\x82y"), 11, "x?y", 2, 2}}) {
        SCOPED_TRACE(c.title + " in " + std::to_string(c.width) + " cells");
        // gtest ran SetUp once before the body, so calling it again gives each case a fresh
        // window.
        SetUp();
        moveTo(1, 3);
        // Inverse is switched on before the call, and the bar is expected to leave it off.
        t_Inverse(kWindow);
        t_TitleBar(kWindow, c.title, c.width);
        expectRow(1, 3, titleBar(c.shown, c.left, c.right, kGreen));
        // The first cell past the bar stays blank, and the cursor stands on it.
        expectRow(1 + c.width, 3, {{' ', kGreen}});
        EXPECT_EQ(cursor(), (Cursor{1 + c.width, 3}));
        EXPECT_FALSE(window().TextInverse);
    }
}

TEST_F(LayoutTest, DialogDrawsItsFrameAndClearsItsInside) {
    // Marks a block larger than the box, so any cell drawn outside the box is seen.
    for (std::int64_t line = 13; line <= 22; ++line) {
        moveTo(1, line);
        t_Print(kWindow, std::string(45, '#'));
    }
    // Ink 13 replaces the high nibble of 0xC0, giving the 0xD0 the frame is expected in.
    t_Color(kWindow, 13);
    t_Print(kWindow, "\x14"); // display mode 1, which the box must not disturb
    const std::uint8_t yellow = 0xD0;
    t_Dialog(kWindow, "Koordinaten", 1, 14, 41, 21);

    expectRow(1, 14,
              join({{{kLeftSide, yellow}}, titleBar("Koordinaten", 12, 12, yellow), {{kRightSide, yellow}}}));
    for (std::int64_t line = 15; line <= 20; ++line)
        expectRow(1, line,
                  join({{{kLeftSide, yellow}}, repeated({' ', yellow}, 39), {{kRightSide, yellow}}}));
    // The bottom corners are not drawn.
    expectRow(1, 21, join({{{'#', kGreen}}, repeated({kBottom, yellow}, 39), {{'#', kGreen}}}));
    // Column 42, just right of the box, keeps its mark on every line.
    for (std::int64_t line = 13; line <= 22; ++line) expectRow(42, line, {{'#', kGreen}});
    expectRow(1, 13, text(std::string(41, '#'), kGreen));
    expectRow(1, 22, text(std::string(41, '#'), kGreen));

    EXPECT_EQ(window().TextFirstColumn, 2);
    EXPECT_EQ(window().TextLastColumn, 40);
    EXPECT_EQ(window().TextFirstLine, 15);
    EXPECT_EQ(window().TextLastLine, 20);
    EXPECT_EQ(cursor(), (Cursor{2, 15}));
    EXPECT_EQ(window().TextDisplayMode, 1);
    EXPECT_FALSE(window().TextInverse);
    EXPECT_EQ(window().TextColor, yellow);
}

TEST_F(LayoutTest, DialogAtTheRightEdgeOfTheGridScrollsNothing) {
    t_Print(kWindow, "top line");
    t_Dialog(kWindow, "Status", 1, 9, 82, 13);
    expectRow(1, 1, text("top line", kGreen));
    expectRow(1, 9,
              join({{{kLeftSide, kGreen}}, titleBar("Status", 35, 35, kGreen), {{kRightSide, kGreen}}}));
    for (std::int64_t line = 10; line <= 12; ++line) {
        expectRow(1, line, {{kLeftSide, kGreen}});
        expectRow(82, line, {{kRightSide, kGreen}});
    }
    expectRow(2, 13, repeated({kBottom, kGreen}, 80));
    EXPECT_EQ(cursor(), (Cursor{2, 10}));
}

} // namespace
