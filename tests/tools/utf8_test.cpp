// The one UTF-8 reader: well-formed scalars of every length, and one U+FFFD for the longest valid
// beginning of each ill-formed sequence, so that every counter agrees with printing.
#include <gtest/gtest.h>

#include <string>

#include "tools/utf8.h"

namespace {

// Each case goes through both decodeUtf8 and utf8ScalarCount, so the count must equal the decoded
// length, replacements included. In the overlong, surrogate and above-range cases each byte yields
// its own replacement, because none of their prefixes is a valid beginning. The cut cases yield
// one replacement for the whole cut prefix.
TEST(Utf8, ScalarsAndTheRuleForMalformedBytes) {
    const char32_t R = ReplacementCharacter;
    const struct {
        const char* name;
        std::string text;
        std::u32string scalars;
    } cases[] = {
        {"ASCII", "Az~", U"Az~"},
        {"two to four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E4\u20AC\U0001F600"},
        {"cut three-byte sequence", "x\xE2\x82y", {U'x', R, U'y'}},
        {"cut at the end", "a\xF0\x9F\x98", {U'a', R}},
        {"lone continuation bytes", "\x80\xBF", {R, R}},
        {"overlong forms", "\xC0\x80\xE0\x80\x80", {R, R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bytes that never start a scalar", "\xF5\xFF", {R, R}},
        {"a replacement character itself", "\xEF\xBF\xBD", {R}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8(c.text), c.scalars);
        EXPECT_EQ(utf8ScalarCount(c.text), static_cast<std::int64_t>(c.scalars.size()));
    }
}

TEST(Utf8, ValidityAndLengthsOfSingleScalars) {
    // readUtf8Scalar reports the bytes it consumed: two for the cut sequence, so reading resumes
    // at 'y'. The valid flag separates a decoding fault from a replacement character actually
    // present in the text, since both give the same code.
    const Utf8Scalar cut = readUtf8Scalar("\xE2\x82y", 0);
    EXPECT_EQ(cut.code, ReplacementCharacter);
    EXPECT_EQ(cut.length, 2u);
    EXPECT_FALSE(cut.valid);
    const Utf8Scalar replacement = readUtf8Scalar("\xEF\xBF\xBD", 0);
    EXPECT_EQ(replacement.length, 3u);
    EXPECT_TRUE(replacement.valid);
}

TEST(Utf8, EncodingRoundTripsEveryLength) {
    // The scalars cover encoded lengths one to four, including both ends of the three-byte range
    // and both ends of the four-byte range.
    const std::u32string scalars = U"a\u00FF\u0800\uFFFF\U00010000\U0010FFFF";
    const std::string encoded = encodeUtf8(scalars);
    EXPECT_EQ(encoded, "a\xC3\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
    EXPECT_EQ(decodeUtf8(encoded), scalars);
}

} // namespace
