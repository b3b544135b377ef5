/*
 * Pins the string helpers of tools/strings.h with table-driven and single checks. Positions and
 * lengths count characters from 1, so a decomposed letter, a flag, CRLF and a stray invalid byte
 * each count as one, while asc works on code points. Out-of-range positions, zero or negative
 * counts and empty input give an empty result or 0 rather than failing. Each table loop wraps its
 * check in SCOPED_TRACE, so a failure names the input and position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/strings.h"

namespace {
// "a", a decomposed é (e and the combining acute accent), "b": three characters in four code points
const std::string Decomposed = "ae\xCC\x81"
                               "b";
// Kept as its own constant so expectations can name the two-code-point character as one unit, as
// in charat(Decomposed, 2).
const std::string DecomposedE = "e\xCC\x81";
// Each flag string is expected to act as a single character: joined, the second flag is character
// 2, not 3 or 5.
const std::string GermanFlag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
const std::string FrenchFlag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
} // namespace

TEST(CharacterPositions, CharAt) {
    struct Case {
        std::string text;
        std::int64_t position;
        std::string expected;
    };
    // Position 0, negative positions and positions past the end all give an empty string. The
    // stray 0xFF byte is one character of its own, so "b" after it is character 3.
    const std::vector<Case> cases = {
        {"abc", 0, ""},
        {"abc", 4, ""},
        {"abc", -7, ""},
        {"abc", 1, "a"},
        {"abc", 3, "c"},
        {"", 1, ""},
        {Decomposed, 2, DecomposedE},
        {Decomposed, 3, "b"},
        {Decomposed, 4, ""},
        {"x\xC3\xA9y", 2, "\xC3\xA9"},
        {GermanFlag + FrenchFlag, 2, FrenchFlag},
        {"a\r\nb", 2, "\r\n"},
        {"a\xFF"
         "b",
         2, "\xFF"},
        {"a\xFF"
         "b",
         3, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @" + std::to_string(c.position));
        EXPECT_EQ(charat(c.text, c.position), c.expected);
    }
}

// In mid(text, start, length) a start below 1 acts as 1 without shortening the length, so
// mid("abcdef", -5, 2) is "ab". A length reaching past the end is cut, and a start one past the
// end gives "". midfrom also treats 0 like 1.
TEST(CharacterPositions, MidAndMidFrom) {
    EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(mid("abcdef", 0, 2), "ab");
    EXPECT_EQ(mid("abcdef", -5, 2), "ab");
    EXPECT_EQ(mid("abcdef", 5, 10), "ef");
    EXPECT_EQ(mid("abcdef", 6, 1), "f");
    EXPECT_EQ(mid("abcdef", 7, 1), "");
    EXPECT_EQ(mid("abcdef", 2, 0), "");
    EXPECT_EQ(mid("abcdef", 2, -1), "");
    EXPECT_EQ(mid("", 1, 1), "");
    // Counting is by character: start 2 with length 1 takes both code points of the accented e.
    EXPECT_EQ(mid(Decomposed, 2, 1), DecomposedE);
    EXPECT_EQ(mid(Decomposed, 1, 2), "a" + DecomposedE);

    EXPECT_EQ(midfrom("abc", 0), "abc");
    EXPECT_EQ(midfrom("abc", 1), "abc");
    EXPECT_EQ(midfrom("abc", 2), "bc");
    EXPECT_EQ(midfrom("abc", 3), "c");
    EXPECT_EQ(midfrom("abc", 4), "");
    EXPECT_EQ(midfrom("abc", 100), "");
    EXPECT_EQ(midfrom(Decomposed, 3), "b");
    EXPECT_EQ(midfrom(Decomposed, 2), DecomposedE + "b");
}

TEST(CharacterPositions, Instr) {
    struct Case {
        std::string text, search;
        std::int64_t start, expected;
    };
    // instr returns the 1-based character position of the first match at or after start, or 0 if
    // there is none. An empty search string gives 0, and start 0 acts as 1. A match must cover
    // whole characters, and positions count characters: in the last case x is byte 5 but character
    // 3.
    const std::vector<Case> cases = {
        {"abcabc", "c", 4, 6},           {"abcabc", "c", 1, 3},
        {"abcabc", "c", 3, 3},           {"abcabc", "abc", 0, 1},
        {"abcabc", "abc", 2, 4},         {"abcabc", "x", 1, 0},
        {"abcabc", "c", 7, 0},           {"abcabc", "", 1, 0},
        {"abc", "abcd", 1, 0},           {"", "a", 1, 0},
        {Decomposed, "e", 1, 0}, // the e belongs to the accented character
        {Decomposed, DecomposedE, 1, 2}, {Decomposed, "b", 1, 3},
        {Decomposed + "e", "e", 1, 4},   {"\xC3\xA9\xC3\xA9x", "x", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.search + " from " + std::to_string(c.start));
        EXPECT_EQ(instr(c.text, c.search, c.start), c.expected);
    }
}

// asc gives the first code point, not the whole character, so the decomposed e gives 101. Empty
// text gives 0, and a lone invalid byte gives its byte value 255 rather than a replacement code.
// lowerasc leaves non-letters and values outside 0 to 0x10FFFF unchanged.
TEST(CharacterCodes, AscAndLowerAsc) {
    EXPECT_EQ(asc(""), 0);
    EXPECT_EQ(asc("A"), 65);
    EXPECT_EQ(asc("\xC3\xA9t\xC3\xA9"), 233);
    EXPECT_EQ(asc(DecomposedE), 101);
    EXPECT_EQ(asc("\xE2\x82\xAC"), 0x20AC);
    EXPECT_EQ(asc("\xFF"), 255);

    EXPECT_EQ(lowerasc('E'), 'e');
    EXPECT_EQ(lowerasc('e'), 'e');
    EXPECT_EQ(lowerasc('1'), '1');
    EXPECT_EQ(lowerasc(201), 233);     // É
    EXPECT_EQ(lowerasc(0x391), 0x3B1); // Greek Alpha
    EXPECT_EQ(lowerasc(-5), -5);
    EXPECT_EQ(lowerasc(0x110000), 0x110000);
}

// firstline cuts at the first carriage return whenever one exists, even if a line feed comes
// earlier. Only when there is no CR does it cut at the first LF.
TEST(Lines, FirstLinePrefersCarriageReturn) {
    EXPECT_EQ(firstline("ab\rcd\nef"), "ab");
    EXPECT_EQ(firstline("ab\ncd\ref"), "ab\ncd");
    EXPECT_EQ(firstline("ab\ncd"), "ab");
    EXPECT_EQ(firstline("abc"), "abc");
    EXPECT_EQ(firstline("\rabc"), "");
    EXPECT_EQ(firstline(""), "");
}

// spaces and repeatstring return empty for counts above 32767 instead of a truncated string. The
// limit is on the count, not the size, so 32767 repeats of a two-byte string give 65534 bytes.
TEST(Repetition, SpacesRepeatAndFill) {
    EXPECT_EQ(spaces(3), "   ");
    EXPECT_EQ(spaces(0), "");
    EXPECT_EQ(spaces(-1), "");
    EXPECT_EQ(spaces(32767).size(), 32767u);
    EXPECT_EQ(spaces(32767).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(spaces(32768), "");

    EXPECT_EQ(repeatstring("ab", 3), "ababab");
    EXPECT_EQ(repeatstring("ab", 1), "ab");
    EXPECT_EQ(repeatstring("ab", 0), "");
    EXPECT_EQ(repeatstring("", 5), "");
    EXPECT_EQ(repeatstring("ab", 32767).size(), 65534u);
    EXPECT_EQ(repeatstring("ab", 32768), "");

    EXPECT_EQ(bytefill(65, 3), (Bytes{65, 65, 65}));
    EXPECT_EQ(bytefill(0, 1), (Bytes{0}));
    EXPECT_TRUE(bytefill(7, 0).empty());
    EXPECT_TRUE(bytefill(7, -1).empty());
}

TEST(Justify, FillsOrCutsToWidthInCharacters) {
    struct Case {
        std::string left, right;
        std::int64_t width;
        std::string expected;
    };
    // justify places left, then spaces, then right within width characters: "ab", "cd" and 6 give
    // 4 characters plus 6 - 4 = 2 spaces. When the pair is longer than width, the joined text is
    // cut to width, so "abc", "def" and 4 give "abcd". The decomposed e counts as one character,
    // so its result holds more bytes than width.
    const std::vector<Case> cases = {
        {"ab", "cd", 6, "ab  cd"},
        {"abc", "def", 4, "abcd"},
        {"ab", "cd", 4, "abcd"},
        {"ab", "cd", 1, "a"},
        {"ab", "cd", 0, ""},
        {"ab", "cd", -3, ""},
        {"", "", 3, "   "},
        {"", "x", 3, "  x"},
        {DecomposedE, "x", 4, DecomposedE + "  x"},
        {"x" + DecomposedE + "y", "z", 2, "x" + DecomposedE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left + "|" + c.right + " " + std::to_string(c.width));
        EXPECT_EQ(justify(c.left, c.right, c.width), c.expected);
    }
}
