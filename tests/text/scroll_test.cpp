// Scrolling, fast and slow: the screen after a scroll equals a screen printed with the lines
// already moved, pixel for pixel and cell for cell, at every depth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/picture_comparison.h"
#include "text/text_fixture.h"

namespace {

using namespace text_test;

// kScrolled receives the scroll under test, and kReference is drawn straight to the expected
// result. The 320 x 160 pixel windows hold these 20 x 5 cells.
constexpr std::uint8_t kScrolled = 1;
constexpr std::uint8_t kReference = 2;
constexpr std::int64_t kColumns = 20;
constexpr std::int64_t kLines = 5;

// What each cell of the test screen holds: varied glyphs, colours and inverse cells.
struct CellContent {
    std::uint8_t code;
    std::uint8_t attribute;
    bool inverse;
};
CellContent contentOf(std::int64_t column, std::int64_t line) {
    return {static_cast<std::uint8_t>('!' + (column * 7 + line * 13) % 94),
            static_cast<std::uint8_t>(((line * 5 + column) % 16) * 16 + (line + column * 3) % 16),
            (column + line) % 3 == 0};
}

void drawCell(std::uint8_t window, std::int64_t column, std::int64_t line, const CellContent& content) {
    // TextInverse is set only for this one t_PrintSymbol call and reset after it, so scrolls and
    // later draws start in normal colours. TheNewLineIsBlankedInTheInverseColours shows that a
    // scroll blanks its new line in the inverse state that is current.
    t_Window& w = windowRecord(window);
    w.TextInverse = content.inverse;
    t_PrintSymbol(window, content.code, content.attribute, column, line);
    w.TextInverse = false;
}

// Draws the screen line by line; source(column, line) names the content's line for each cell,
// 0 for a cell left as window creation made it.
template <typename Source>
void drawScreen(std::uint8_t window, Source source) {
    // Lines are drawn top to bottom and columns left to right. A source of 0 skips the cell, and
    // the tests expect such an untouched cell to equal one that a scroll has blanked.
    for (std::int64_t line = 1; line <= kLines; ++line)
        for (std::int64_t column = 1; column <= kColumns; ++column)
            if (const std::int64_t from = source(column, line); from > 0)
                drawCell(window, column, line, contentOf(column, from));
}

void expectSameScreen() {
    // Compares both text planes first, then the pixels, passing samePicture the bytes per row; at
    // depth 4 and 320 pixels that is 160.
    EXPECT_EQ(cells(kScrolled), cells(kReference));
    EXPECT_TRUE(
        test_support::samePicture(pixels(kScrolled), pixels(kReference),
                                  windowRecord(kScrolled).Width * windowRecord(kScrolled).BitDepth / 8));
}

// Each pixel depth from 1 to 32 bits, so every packing of pixels into bytes is scrolled.
const std::int64_t kDepths[] = {1, 4, 8, 16, 24, 32};

using ScrollTest = TextTest;

// Each case scrolls a screen drawn with contentOf's lines and names, for every cell, the line
// whose content the scrolled screen shows there (0 for a blank cell).
TEST_F(ScrollTest, FullWidthScrollsMoveTextAndPixels) {
    using Source = std::int64_t (*)(std::int64_t column, std::int64_t line);
    // The scroll actions and expected sources are captureless lambdas, which convert to these
    // plain function pointers.
    const struct {
        const char* name;
        void (*scroll)();
        Source expected;
    } cases[] = {
        {"up", [] { t_ScrollUp(kScrolled); },
         [](std::int64_t, std::int64_t line) -> std::int64_t { return line < kLines ? line + 1 : 0; }},
        {"down", [] { t_ScrollDown(kScrolled); },
         [](std::int64_t, std::int64_t line) -> std::int64_t { return line - 1; }},
        // Up: 3, 4, blank; down twice: blank, blank, 3.
        {"an area of some lines, up once and down twice",
         [] {
             t_Area(kScrolled, 1, 2, kColumns, 4);
             t_ScrollUp(kScrolled);
             t_ScrollDown(kScrolled);
             t_ScrollDown(kScrolled);
         },
         [](std::int64_t, std::int64_t line) -> std::int64_t {
             return line == 1 || line == 5 ? line : line == 4 ? 3 : 0;
         }},
    };
    for (const auto& c : cases)
        for (const std::int64_t depth : kDepths) {
            SCOPED_TRACE(std::string(c.name) + " at depth " + std::to_string(depth));
            // Both windows are remade for every case and depth, so no scrolled content carries
            // over into the next run.
            makeTextWindow(kScrolled, depth, 320, 160);
            makeTextWindow(kReference, depth, 320, 160);
            drawScreen(kScrolled, [](std::int64_t, std::int64_t line) { return line; });
            c.scroll();
            drawScreen(kReference, c.expected);
            expectSameScreen();
        }
}

TEST_F(ScrollTest, BoxedAreaScrollsCellByCell) {
    for (const std::int64_t depth : kDepths) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        makeTextWindow(kScrolled, depth, 320, 160);
        makeTextWindow(kReference, depth, 320, 160);
        drawScreen(kScrolled, [](std::int64_t, std::int64_t line) { return line; });
        // The area leaves columns 1 and 20 out, so its rows are not full width. Only the 18 cells
        // of each inside line move, and the cells outside keep their line's content.
        t_Area(kScrolled, 2, 2, 19, 4);
        t_ScrollUp(kScrolled);
        const auto inside = [](std::int64_t column, std::int64_t line) {
            return column >= 2 && column <= 19 && line >= 2 && line <= 4;
        };
        drawScreen(kReference, [&](std::int64_t column, std::int64_t line) -> std::int64_t {
            if (!inside(column, line)) return line;
            return line < 4 ? line + 1 : 0;
        });
        expectSameScreen();

        // Down again: blank, 3, 4, each read back from the cells the first scroll drew.
        t_ScrollDown(kScrolled);
        // The reference is remade and drawn from scratch, because drawing over it would keep old
        // content in cells that the expected source leaves at 0.
        makeTextWindow(kReference, depth, 320, 160);
        drawScreen(kReference, [&](std::int64_t column, std::int64_t line) -> std::int64_t {
            if (!inside(column, line)) return line;
            return line == 2 ? 0 : line;
        });
        expectSameScreen();
    }
}

TEST_F(ScrollTest, PrintingPastTheLastLineEqualsTheScreenPrintedWithoutIt) {
    const std::vector<std::string> lines{"Erste Zeile",
                                         "zweite",
                                         "\x0F"
                                         "dritte\x0E invers",
                                         "4",
                                         "fuenfte",
                                         "sechste Zeile"};
    makeTextWindow(kScrolled, 4, 320, 160);
    makeTextWindow(kReference, 4, 320, 160);
    for (std::size_t i = 0; i < lines.size(); ++i) t_Print(kScrolled, (i > 0 ? "\r" : "") + lines[i]);
    for (std::size_t i = 1; i < lines.size(); ++i) t_Print(kReference, (i > 1 ? "\r" : "") + lines[i]);
    expectSameScreen();
    EXPECT_EQ(cursorOf(kScrolled), cursorOf(kReference));
}

TEST_F(ScrollTest, ScrollLockKeepsTheScreen) {
    makeTextWindow(kScrolled, 24, 320, 160);
    drawScreen(kScrolled, [](std::int64_t, std::int64_t line) { return line; });
    // With ScrollLock set, both scroll calls leave pixels and cells as they were and log nothing.
    windowRecord(kScrolled).ScrollLock = true;
    const std::vector<std::uint8_t> pixelsBefore = pixels(kScrolled);
    const std::vector<std::uint8_t> cellsBefore = cells(kScrolled);
    LogCapture log;
    t_ScrollUp(kScrolled);
    t_ScrollDown(kScrolled);
    EXPECT_EQ(pixels(kScrolled), pixelsBefore);
    EXPECT_EQ(cells(kScrolled), cellsBefore);
    // The cursor is only kept inside the area.
    t_Vtab(kScrolled, kLines);
    t_Htab(kScrolled, kColumns);
    // The # fills the grid's last cell. Instead of a scroll, the cursor goes to the first column
    // of that same last line, 1,5, and t_CursorUp from the home cell stays at 1,1.
    t_Print(kScrolled, "#");
    EXPECT_EQ(cursorOf(kScrolled), (Cursor{1, kLines}));
    t_CursorHome(kScrolled);
    t_CursorUp(kScrolled);
    EXPECT_EQ(cursorOf(kScrolled), (Cursor{1, 1}));
    EXPECT_EQ(code(kScrolled, kColumns, kLines), '#');
    // cellsBefore begins with the code of cell 1,1, because cells() reads codes line by line from
    // the top left.
    EXPECT_EQ(code(kScrolled, 1, 1), cellsBefore[0]);
    EXPECT_TRUE(linesOf(log).empty());
}

TEST_F(ScrollTest, AnAreaOfOneLineIsOnlyBlanked) {
    makeTextWindow(kScrolled, 24, 320, 160);
    makeTextWindow(kReference, 24, 320, 160);
    drawScreen(kScrolled, [](std::int64_t, std::int64_t line) { return line; });
    drawScreen(kReference, [](std::int64_t, std::int64_t line) { return line == 3 ? 0 : line; });
    for (const auto& [first, last] : {std::pair<std::int64_t, std::int64_t>{1, kColumns}, {4, 9}}) {
        SCOPED_TRACE("columns " + std::to_string(first) + " to " + std::to_string(last));
        t_Area(kScrolled, first, 3, last, 3);
        t_ScrollUp(kScrolled);
        t_ScrollDown(kScrolled);
    }
    expectSameScreen();
}

TEST_F(ScrollTest, TheNewLineIsBlankedInTheInverseColours) {
    makeTextWindow(kScrolled, 32, 320, 160);
    windowRecord(kScrolled).TextInverse = true;
    t_ScrollUp(kScrolled);
    for (std::int64_t column = 1; column <= kColumns; ++column) {
        EXPECT_EQ(code(kScrolled, column, kLines), 32);
        EXPECT_EQ(attribute(kScrolled, column, kLines), 0x0C);
    }
    EXPECT_EQ(pixelBytes(kScrolled, 0, 4 * 32), (std::vector<std::uint8_t>{255, 0, 255, 0}));
    EXPECT_EQ(pixelBytes(kScrolled, 319, 159), (std::vector<std::uint8_t>{255, 0, 255, 0}));
    EXPECT_EQ(pixelBytes(kScrolled, 0, 4 * 32 - 1), (std::vector<std::uint8_t>{255, 0, 0, 0}));
}

TEST_F(ScrollTest, PixelsRightOfTheGridMoveWithFullWidthLines) {
    // 328 pixels hold 20 cells and 8 pixels more.
    makeTextWindow(kScrolled, 8, 328, 160);
    const t_Window& w = windowRecord(kScrolled);
    for (std::int64_t y = 0; y < 160; ++y)
        for (std::int64_t x = 320; x < 328; ++x)
            memoryAt(w.MemoryStart + y * 328 + x) = static_cast<std::uint8_t>(y);
    t_ScrollUp(kScrolled);
    // Rows 0 to 126 now hold the values of the rows 32 below them, moved up by one text line.
    for (std::int64_t y = 0; y < 4 * 32 - 1; ++y) EXPECT_EQ(memoryAt(w.MemoryStart + y * 328 + 320), y + 32);
    // The last row of the moved range stops at the grid's right edge.
    EXPECT_EQ(memoryAt(w.MemoryStart + (4 * 32 - 1) * 328 + 320), 4 * 32 - 1);
    // Row 159, in the new blank line, keeps its value, so the blanking covers the grid only.
    EXPECT_EQ(memoryAt(w.MemoryStart + 159 * 328 + 320), 159);
}

} // namespace
