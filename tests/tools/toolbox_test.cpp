/*
 * Checks that initqxtools logs its start and end and sets ToolsInitialized. It also checks that it
 * fills the shared tables: the hex digits, their values in both cases, and the upper and lower
 * case tables for Latin-1 codes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "tools/toolbox.h"

TEST(Toolbox, InitLogsAndBuildsTables) {
    LogCapture log;
    initqxtools();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"initqxtools: Start.", "initqxtools: End."}));
    EXPECT_TRUE(ToolsInitialized);

    EXPECT_EQ(std::string(HexDigits.begin(), HexDigits.end()), "0123456789ABCDEF");
    for (int digit = 0; digit < 16; ++digit) {
        EXPECT_EQ(HexValues["0123456789ABCDEF"[digit]], digit);
        EXPECT_EQ(HexValues["0123456789abcdef"[digit]], digit);
    }
    // Codes right beside the digit and letter ranges, plus 0 and 255, must map to -1.
    for (int code : std::vector<int>{0, '/', ':', '@', 'G', '`', 'g', 'x', 255})
        EXPECT_EQ(HexValues[code], -1) << code;
}

TEST(Toolbox, CaseTablesCoverLatin1Letters) {
    struct Case {
        int code, upper, lower;
    };
    // at the edges of each range, and the letters between ranges that have no partner in the tables
    const std::vector<Case> cases = {
        {'a', 'A', 'a'}, {'z', 'Z', 'z'}, {'A', 'A', 'a'}, {'Z', 'Z', 'z'}, {'@', '@', '@'}, {'[', '[', '['},
        {'`', '`', '`'}, {'{', '{', '{'}, {224, 192, 224}, {228, 196, 228}, {229, 229, 229}, {230, 230, 230},
        {231, 199, 231}, {246, 214, 246}, {247, 247, 247}, {248, 248, 248}, {249, 217, 249}, {252, 220, 252},
        {253, 253, 253}, {255, 255, 255}, {192, 192, 224}, {196, 196, 228}, {197, 197, 197}, {198, 198, 198},
        {199, 199, 231}, {214, 214, 246}, {215, 215, 215}, {216, 216, 216}, {217, 217, 249}, {220, 220, 252},
        {221, 221, 221}, {223, 223, 223}, {0, 0, 0},
    };
    // The pairs pinned here map 224–228 to 192–196, 231–246 to 199–214 and 249–252 to 217–220.
    // Codes 229, 230, 247, 248, 253 and 255 and their upper partners map to themselves in both
    // tables.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(UpperCaseTable[c.code], c.upper);
        EXPECT_EQ(LowerCaseTable[c.code], c.lower);
    }
}
