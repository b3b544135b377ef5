// Display modes and escape sequences: what reaches the cells of text memory, and what the
// sequences do to the cursor, the attribute and the border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "text/layout_fixture.h"

namespace {

using DisplayModeTest = TextWindowTest;

// Builds a two-character escape sequence: code 27 followed by the given code.
std::string escape(char code) {
    return std::string("\x1B") + code;
}

// t_Inverse sets the flag, t_Reverse toggles it, and t_Normal clears it whatever it was.
TEST_F(DisplayModeTest, InverseSwitches) {
    t_Inverse(kWindow);
    EXPECT_TRUE(window().TextInverse);
    t_Reverse(kWindow);
    EXPECT_FALSE(window().TextInverse);
    t_Reverse(kWindow);
    EXPECT_TRUE(window().TextInverse);
    t_Normal(kWindow);
    EXPECT_FALSE(window().TextInverse);
}

TEST_F(DisplayModeTest, ModeOneTakesPrintableCodesToTheUpperHalf) {
    // The literal is split so the hex escape does not take the following A as one more digit. Code
    // 20 switches to mode 1 and takes no cell.
    t_Print(kWindow, "\x14"
                     "A \u00C8\u007F");
    EXPECT_EQ(window().TextDisplayMode, 1);
    // Each code gets 128 added: A (65) gives 193, space (32) gives 160, and 127 gives 255. È is
    // already 200 and stays 200.
    EXPECT_EQ(code(1, 1), 193);
    EXPECT_EQ(code(2, 1), 160);
    EXPECT_EQ(code(3, 1), 200);
    EXPECT_EQ(code(4, 1), 255);
    EXPECT_EQ(cursor(), (Cursor{5, 1}));
}

// Code 31 switches to mode 2. j (106) becomes 138, k becomes 139, l becomes 140 and 127 becomes
// 159. J (74) falls to 10, @ falls to 0, and ` (96) rises to 128, while the digit 2 stays 50.
// These are the numbers the dialog test uses for its frame cells.
TEST_F(DisplayModeTest, ModeTwoTakesLettersToTheGraphicGlyphs) {
    t_Print(kWindow, "\x1F"
                     "jJ2kl@`\x7F");
    EXPECT_EQ(window().TextDisplayMode, 2);
    const std::vector<std::uint8_t> expected{138, 10, 50, 139, 140, 0, 128, 159};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("column " + std::to_string(i + 1));
        EXPECT_EQ(code(static_cast<std::int64_t>(i) + 1, 1), expected[i]);
    }
    // Control code 19 ends the mode.
    t_Print(kWindow, "\x13j");
    EXPECT_EQ(code(9, 1), 'j');
}

// In mode 3 a control code is drawn as the character 64 above it, inverse for that one cell only:
// 1 becomes A and 27 becomes [. Afterwards the mode is still 3 and the window's inverse flag is
// off.
TEST_F(DisplayModeTest, ModeThreeShowsAControlCodeAsAnInverseLetterForOneCharacter) {
    window().TextDisplayMode = 3;
    t_Print(kWindow, "\x01"
                     "B\x1B");
    EXPECT_EQ(code(1, 1), 'A');
    EXPECT_EQ(attribute(1, 1), 0x0C); // green on black drawn inverse
    EXPECT_EQ(code(2, 1), 'B');
    EXPECT_EQ(attribute(2, 1), 0xC0);
    EXPECT_EQ(code(3, 1), '[');
    EXPECT_EQ(attribute(3, 1), 0x0C);
    EXPECT_FALSE(window().TextInverse);
    EXPECT_EQ(window().TextDisplayMode, 3);
}

// Code 13 is drawn as M (13 + 64) with attribute 0x10 for that cell only. The window's attribute
// stays 0xC0 for the B after it.
TEST_F(DisplayModeTest, ModeFourShowsAControlCodeInRedForOneCharacter) {
    window().TextDisplayMode = 4;
    t_Print(kWindow, "\x0D"
                     "B");
    EXPECT_EQ(code(1, 1), 'M');
    EXPECT_EQ(attribute(1, 1), 0x10);
    EXPECT_EQ(code(2, 1), 'B');
    EXPECT_EQ(attribute(2, 1), 0xC0);
    EXPECT_EQ(window().TextColor, 0xC0);
    // The drawing colour stays red.
    EXPECT_EQ(window().RGBColor, t_PaletteColor(1));
}

// Each letter sets one nibble of the attribute and prints nothing. @ to O set ink to letter - 64:
// A gives 1 (0x10), L gives 12 (0xC0) and @ gives 0. P to _ set paper to letter - 80: R gives 2
// (0xC2) and _ gives 15 (0xCF). The x after the sequence lands in column 1.
TEST_F(DisplayModeTest, EscapeLettersSetInkAndPaperAndPrintNothing) {
    struct Case {
        char letter;
        std::uint8_t attribute;
    };
    for (const Case c : {Case{'A', 16}, Case{'R', 194}, Case{'L', 192}, Case{'@', 0x00}, Case{'_', 0xCF}}) {
        SCOPED_TRACE(std::string("Escape ") + c.letter);
        // Fresh window per case, since SetUp ran only once before the body.
        SetUp();
        t_Print(kWindow, escape(c.letter) + "x");
        EXPECT_EQ(window().TextDisplayMode, 0);
        EXPECT_EQ(window().TextColor, c.attribute);
        EXPECT_EQ(code(1, 1), 'x');
        EXPECT_EQ(attribute(1, 1), c.attribute);
        EXPECT_EQ(cursor(), (Cursor{2, 1}));
    }
}

TEST_F(DisplayModeTest, EscapeColoursAccumulate) {
    t_Print(kWindow, escape('A') + escape('R') + "y");
    EXPECT_EQ(attribute(1, 1), 0x12); // ink 1 from the first sequence, paper 2 from the second
}

// A lone ESC leaves the mode at 99 between calls, so the first character of the next call finishes
// the sequence. Here R sets paper 2 (194) and no cell is written.
TEST_F(DisplayModeTest, EscapeSequenceStaysOpenAcrossCalls) {
    t_Print(kWindow, "\x1B");
    EXPECT_EQ(window().TextDisplayMode, 99);
    t_Print(kWindow, "R");
    EXPECT_EQ(window().TextDisplayMode, 0);
    EXPECT_EQ(window().TextColor, 194);
    EXPECT_EQ(code(1, 1), ' ');
}

// g is not a sequence letter, so it is printed in the current attribute, yet the sequence stays
// open. A then sets ink 1, and B is printed with attribute 16 in column 2.
TEST_F(DisplayModeTest, EscapeOfAnUnlistedCodePrintsItAndKeepsTheSequenceOpen) {
    t_Print(kWindow, escape('g') + "AB");
    EXPECT_EQ(code(1, 1), 'g');
    EXPECT_EQ(attribute(1, 1), 0xC0);
    EXPECT_EQ(code(2, 1), 'B');
    EXPECT_EQ(attribute(2, 1), 16);
    EXPECT_EQ(window().TextDisplayMode, 0);
}

// ESC before code 13 prints its glyph and advances one cell instead of acting as a return. The A
// after it is still read as a sequence letter and sets ink 1.
TEST_F(DisplayModeTest, EscapeOfAControlCodePrintsItsGlyph) {
    t_Print(kWindow, "\x1B\x0D"
                     "A");
    EXPECT_EQ(code(1, 1), 13);
    EXPECT_EQ(cursor(), (Cursor{2, 1}));
    EXPECT_EQ(window().TextColor, 16);
}

// Codes from n (110) on set the border to (code - 110) mod 16: x (120) gives 10, ~ (126) gives 0,
// and 127 gives 1. The border is set to 5 first so each change shows, and the cursor does not
// move.
TEST_F(DisplayModeTest, EscapeFromNOnSetsTheBorderColourModuloSixteen) {
    struct Case {
        char letter;
        std::int64_t colour;
    };
    for (const Case c : {Case{'x', 10}, Case{'n', 0}, Case{'~', 0}, Case{'\x7F', 1}}) {
        SCOPED_TRACE(std::string("Escape code ") + std::to_string(c.letter));
        t_ColorBorder(kWindow, 5);
        t_Print(kWindow, escape(c.letter));
        EXPECT_EQ(window().RGBColorBorder, t_PaletteColor(c.colour));
        EXPECT_EQ(window().TextDisplayMode, 0);
        EXPECT_EQ(cursor(), (Cursor{1, 1}));
    }
}

// i, j and k jump to a stop and blank the cells passed over, keeping the cell before the start and
// the stop itself. i goes from 23 to 31 and from 9 to 11, but from 10 to 21. j reaches 21 and 41,
// and k reaches 41 and 81.
TEST_F(DisplayModeTest, EscapeTabsToTheRasterStops) {
    struct Case {
        char letter;
        std::int64_t from;
        std::int64_t to;
    };
    for (const Case c : {Case{'i', 23, 31}, Case{'i', 10, 21}, Case{'i', 9, 11}, Case{'j', 23, 41},
                         Case{'j', 1, 21}, Case{'k', 23, 41}, Case{'k', 40, 81}}) {
        SCOPED_TRACE(std::string("Escape ") + c.letter + " from column " + std::to_string(c.from));
        SetUp();
        t_Print(kWindow, std::string(82, 'X'));
        moveTo(c.from, 1);
        t_Print(kWindow, escape(c.letter));
        EXPECT_EQ(cursor(), (Cursor{c.to, 1}));
        if (c.from > 1) {
            EXPECT_EQ(code(c.from - 1, 1), 'X');
        }
        for (std::int64_t column = c.from; column < c.to; ++column) EXPECT_EQ(code(column, 1), ' ') << column;
        EXPECT_EQ(code(c.to, 1), 'X');
        EXPECT_EQ(window().TextDisplayMode, 0);
    }
}

// A stop past column 82 blanks the rest of the line, columns 80 to 82, and moves the cursor to
// column 1 of the next line.
TEST_F(DisplayModeTest, EscapeTabBeyondTheGridClearsAndTakesANewLine) {
    t_Print(kWindow, std::string(82, 'X'));
    moveTo(80, 1); // the next stop would be column 91
    t_Print(kWindow, escape('i'));
    EXPECT_EQ(cursor(), (Cursor{1, 2}));
    EXPECT_EQ(code(79, 1), 'X');
    for (std::int64_t column = 80; column <= 82; ++column) EXPECT_EQ(code(column, 1), ' ') << column;
}

TEST_F(DisplayModeTest, EscapeEAndFReachTheEnds) {
    t_Area(kWindow, 2, 3, 60, 10);
    // e goes to the area's last column and last line.
    t_Print(kWindow, escape('e'));
    EXPECT_EQ(cursor(), (Cursor{60, 10}));
    t_CursorHome(kWindow);
    // "f" goes to the grid's last column, outside this area.
    t_Print(kWindow, escape('f'));
    EXPECT_EQ(cursor(), (Cursor{82, 3}));
}

// The result carries the code to draw (7 + 64 gives G) along with the inverse flag and attribute
// from before the character. Meanwhile the window's own flag is set for the draw. In mode 99 the
// character completes a sequence: code -1 means nothing to draw, and C sets ink 3, giving 0x30.
TEST_F(DisplayModeTest, ApplyDisplayModeHandsBackTheStateBeforeTheCharacter) {
    window().TextDisplayMode = 3;
    const DisplayModeResult shown = t_ApplyDisplayMode(kWindow, 7);
    EXPECT_EQ(shown.code, 'G');
    EXPECT_FALSE(shown.inverse);
    EXPECT_EQ(shown.color, 0xC0);
    EXPECT_TRUE(window().TextInverse); // in force while the caller draws the character

    window().TextDisplayMode = 99;
    const DisplayModeResult sequence = t_ApplyDisplayMode(kWindow, 'C');
    EXPECT_EQ(sequence.code, -1);
    EXPECT_EQ(sequence.color, 0x30);
}

// Mode 5 has no handling, so codes pass through unchanged, control codes included.
TEST_F(DisplayModeTest, ModesOutsideTheTableChangeNothing) {
    window().TextDisplayMode = 5;
    EXPECT_EQ(t_ApplyDisplayMode(kWindow, 1).code, 1);
    EXPECT_EQ(t_ApplyDisplayMode(kWindow, 'A').code, 'A');
}

// A refused window gives code -2, no inverse and attribute 240, and logs its reason. Window 8 is
// refused as not a graphic window, and window 3 as not initialized.
TEST_F(DisplayModeTest, RefusedWindowsGiveTheNeutralResult) {
    LogCapture log;
    const DisplayModeResult refused = t_ApplyDisplayMode(8, 'A');
    EXPECT_EQ(refused.code, -2);
    EXPECT_FALSE(refused.inverse);
    EXPECT_EQ(refused.color, 240);
    EXPECT_TRUE(log.contains("t_ApplyDisplayMode: Window is not a graphic window."));
    EXPECT_EQ(t_ApplyDisplayMode(3, 'A').code, -2);
    EXPECT_TRUE(log.contains("t_ApplyDisplayMode: Window #3 not initialized."));
    t_Inverse(3);
    EXPECT_TRUE(log.contains("t_Inverse: Window #3 not initialized."));
}

} // namespace
