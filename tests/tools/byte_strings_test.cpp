#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/byte_strings.h"

namespace {
Text textOf(const std::string& s) {
    return Text{Bytes(s.begin(), s.end())};
}

std::vector<std::string> stringsOf(const std::vector<Text>& pieces) {
    std::vector<std::string> out;
    for (const Text& piece : pieces) out.emplace_back(piece.Elements.begin(), piece.Elements.end());
    return out;
}

Bytes escaped(const std::string& hexDigits) {
    Bytes bytes;
    bytes.push_back(27);
    for (char digit : hexDigits) bytes.push_back(static_cast<std::uint8_t>(digit));
    bytes.push_back(29);
    return bytes;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST(TextValue, EqualityAndHash) {
    EXPECT_EQ(textOf("ab"), textOf("ab"));
    EXPECT_NE(textOf("ab"), textOf("abc"));
    EXPECT_EQ(std::hash<Text>{}(textOf("ab")), std::hash<Text>{}(textOf("ab")));

    const std::vector<Text> distinct = {textOf(""),
                                        textOf(std::string(1, '\0')),
                                        textOf(std::string(2, '\0')),
                                        textOf("a"),
                                        textOf("ab"),
                                        textOf("ba"),
                                        textOf("abc")};
    std::unordered_set<std::size_t> hashes;
    for (const Text& text : distinct) hashes.insert(std::hash<Text>{}(text));
    EXPECT_EQ(hashes.size(), distinct.size());

    std::unordered_set<Text> set = {textOf("x"), textOf("y"), textOf("x")};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.contains(textOf("y")));
}

TEST(TextValue, CompareText) {
    struct Case {
        Bytes a, b;
        int expected;
    };
    const std::vector<Case> cases = {
        {{'a', 'b'}, {'a', 'b', 'c'}, -1},
        {{'b'}, {'a', 'b', 'c'}, 1},
        {{'a', 'b', 'c'}, {'a', 'b', 'c'}, 0},
        {{}, {}, 0},
        {{}, {'a'}, -1},
        {{'a'}, {}, 1},
        {{'a', 'b', 'd'}, {'a', 'b', 'c'}, 1},
        {{0x80}, {0x7F}, 1}, // bytes compare unsigned
    };
    for (const Case& c : cases) EXPECT_EQ(comparetext(Text{c.a}, Text{c.b}), c.expected);
}

TEST(TextValue, SplitText) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(stringsOf(splittext(textOf("a,b,,c"), ',')), (Pieces{"a", "b", "", "c"}));
    EXPECT_EQ(stringsOf(splittext(textOf("a,b,"), ',')), (Pieces{"a", "b"}));
    EXPECT_EQ(stringsOf(splittext(textOf(",a"), ',')), (Pieces{"", "a"}));
    EXPECT_EQ(stringsOf(splittext(textOf(","), ',')), (Pieces{""}));
    EXPECT_EQ(stringsOf(splittext(textOf(",,"), ',')), (Pieces{"", ""}));
    EXPECT_EQ(stringsOf(splittext(textOf("abc"), ',')), (Pieces{"abc"}));
    EXPECT_TRUE(splittext(textOf(""), ',').empty());

    EXPECT_EQ(stringsOf(splitlines(textOf("a\r\nb"))), (Pieces{"a", "", "b"}));
    EXPECT_EQ(stringsOf(splitlines(textOf("a\nb\n"))), (Pieces{"a", "b"}));
    EXPECT_EQ(stringsOf(splitlines(textOf("a\rb\r\n"))), (Pieces{"a", "b", ""}));
    EXPECT_EQ(stringsOf(splitlines(textOf("\r"))), (Pieces{""}));
    EXPECT_TRUE(splitlines(textOf("")).empty());
}

TEST(TextValue, JoinTextUndoesSplit) {
    EXPECT_EQ(jointext({textOf("a"), textOf("b"), textOf(""), textOf("c")}, ','), textOf("a,b,,c"));
    EXPECT_EQ(jointext({}, ','), textOf(""));
    EXPECT_EQ(jointext({textOf("")}, ','), textOf(""));
    EXPECT_EQ(jointext({textOf("one")}, ','), textOf("one"));
    for (const std::string s : {",x,,y", "x", "a;b;c;;d"}) {
        const std::uint8_t separator = s.find(';') != std::string::npos ? ';' : ',';
        EXPECT_EQ(jointext(splittext(textOf(s), separator), separator), textOf(s));
    }
}

TEST(TextValue, StringToTextGivesTheUtf8Bytes) {
    EXPECT_EQ(stringtotext("A\xC3\xA9\xE2\x82\xAC"), (Bytes{'A', 0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
    EXPECT_TRUE(stringtotext("").empty());
}

TEST(TextValue, TextToString) {
    const std::string eAcute = "\xC3\xA9";
    const std::string euro = "\xE2\x82\xAC";
    struct Case {
        const char* name;
        Bytes bytes;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"empty", {}, ""},
        {"ascii", {'a', 'b'}, "ab"},
        {"utf8 kept",
         {'G', 'r', 0xC3, 0xBC, 0xC3, 0x9F, 'e'},
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"nul is valid utf8", {'a', 0, 'b'}, std::string("a\0b", 3)},
        {"latin-1", {0xE9, 0x41}, eAcute + "A"},
        {"latin-1 high control", {0x80, 0xFF}, "\xC2\x80\xC3\xBF"},
        {"overlong is not utf8", {0xC0, 0x80}, "\xC3\x80\xC2\x80"},
        {"surrogate is not utf8", {0xED, 0xA0, 0x80}, "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"cut sequence is not utf8", {'a', 0xE2, 0x82}, "a\xC3\xA2\xC2\x82"},
        {"above U+10FFFF is not utf8", {0xF4, 0x90, 0x80, 0x80}, "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"escaped alone", escaped("00E9"), eAcute},
        {"escaped lower-case digits", escaped("00e9"), eAcute},
        {"escaped in utf8", Bytes{'a'} + escaped("20AC") + Bytes{0xC3, 0xA9}, "a" + euro + eAcute},
        {"escaped in latin-1", Bytes{0xE9} + escaped("20AC"), eAcute + euro},
        {"escaped surrogate", escaped("D800"), std::string(1, '\0')},
        {"escaped highest", escaped("FFFD"), "\xEF\xBF\xBD"},
        {"escape twice", Bytes{27} + escaped("0041"),
         "\x1B"
         "A"},
        {"not hexadecimal",
         {27, '0', '0', 'G', '9', 29},
         "\x1B"
         "00G9\x1D"},
        {"too few digits",
         {27, '0', 'E', '9', 29},
         "\x1B"
         "0E9\x1D"},
        {"no GS",
         {27, '0', '0', 'E', '9', '!'},
         "\x1B"
         "00E9!"},
        {"cut at the end",
         {0xE9, 27, '0', '0', 'E'},
         eAcute + "\x1B"
                  "00E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texttostring(c.bytes), c.expected);
        EXPECT_EQ(texttostring(Text{c.bytes}), c.expected);
    }
}

TEST(TextValue, BigEndian32) {
    const Bytes bytes{0x00, 0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(bigendian32(bytes, 0), 0x00010203u);
    EXPECT_EQ(bigendian32(bytes, 1), 0x01020304u);
    EXPECT_EQ(bigendian32(bytes, 2), 0u);
    EXPECT_EQ(bigendian32(bytes, -1), 0u);
    EXPECT_EQ(bigendian32(bytes, std::numeric_limits<std::int64_t>::max()), 0u);
    EXPECT_EQ(bigendian32(Bytes{0xFF, 0xFF, 0xFF}, 0), 0u);
    EXPECT_EQ(bigendian32(Bytes{}, 0), 0u);
    EXPECT_EQ(bigendian32(Bytes{0xFF, 0xFE, 0xFD, 0xFC}, 0), 0xFFFEFDFCu);
}
