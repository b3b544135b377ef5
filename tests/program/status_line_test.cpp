// The status line: one message at a time at line 11, column 4, in yellow, 75 cells wide.
#include <gtest/gtest.h>

#include <string>

#include "program/program.h"
#include "text/layout_fixture.h"

namespace {

constexpr std::uint8_t kYellow = 0xD0;

class StatusLineTest : public TextWindowTest {
  protected:
    static std::string statusCells() {
        std::string cells;
        for (std::int64_t column = 4; column <= 78; ++column)
            cells.push_back(static_cast<char>(code(column, 11)));
        return cells;
    }
};

TEST_F(StatusLineTest, LongMessageIsCutAndANewOneOverwritesTheOldCompletely) {
    std::string longMessage;
    for (int i = 0; i < 10; ++i) longMessage += "Meldung " + std::to_string(i) + " ";
    PrintStatus(longMessage);
    EXPECT_EQ(statusCells(), longMessage.substr(0, 75));
    EXPECT_EQ(code(79, 11), ' ');
    EXPECT_EQ(cursor(), (Cursor{79, 11}));

    PrintStatus("Fertig.");
    EXPECT_EQ(statusCells(), "Fertig." + std::string(68, ' '));
    for (std::int64_t column = 4; column <= 78; ++column) EXPECT_EQ(attribute(column, 11), kYellow) << column;
    EXPECT_EQ(window().TextColor, 0xC0);
    EXPECT_EQ(code(3, 11), ' ');
}

TEST_F(StatusLineTest, CompatibilityCharactersBecomeTheirPlainForms) {
    // A ligature, a superscript two and a decomposed umlaut.
    PrintStatus("\uFB01x\u00B2 Ho\u0308he");
    EXPECT_EQ(statusCells().substr(0, 10), std::string("fix2 H\xF6he "));
}

} // namespace
