/*
 * Checks the number and text helpers from tools/numbers.h against fixed tables and generated
 * values. Integers and reals are written with '.' between groups of three digits and ',' as the
 * decimal mark, and texts are read back into int64 and double. The realtotext sweep builds
 * thousands of finite doubles and passes each to expectRealTextForm. That helper checks the text's
 * form, that it reads back bit for bit, and that it uses the fewest digits. The texttoreal tests
 * compare within a tolerance, except for the cases pinned to exact bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tools/numbers.h"
#include "tools/toolbox.h"

namespace {
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();

// Copies each byte into a char so Bytes results can be compared with string literals.
std::string bytesAsString(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Compares bit patterns rather than using ==, so -0.0 and 0.0 differ here, which the sign-of-zero
// tests rely on.
bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The fewest significant digits with which printf's correctly rounded output reads back exactly.
int shortestDigitCount(double value) {
    // Tries 1 to 17 significant digits and stops at the first that reads back to the same double;
    // 17 digits always suffice for a double, hence the fallback. Example: 0.1 printed with one
    // digit gives "1e-01", which reads back equal, so the result is 1.
    for (int digits = 1; digits <= 17; ++digits) {
        char buffer[64] = {};
        const int length = std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
        double back = 0;
        std::from_chars(buffer, buffer + length, back);
        if (back == value) return digits;
    }
    return 17;
}

// Keeps only the digits, so sign and comma drop out, then trims leading and trailing zeros; all
// zeros count as 1. Example: "-0,75" keeps "075", giving 2 digits; "100" trims to "1", giving 1,
// which matches shortestDigitCount(100).
int significantDigitCount(const std::string& mantissa) {
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits.push_back(c);
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 1;
    const auto last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

// Reads a run of digits at pos; the number of digits read.
std::size_t skipDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    return pos - start;
}

// -?digits(,digits)?
bool isPositionalForm(std::string_view text) {
    // Accepts an optional '-', at least one digit, then optionally ',' with at least one digit,
    // and nothing after. Example: "2,5" passes; "2," and "1e+16" fail.
    std::size_t pos = text.starts_with('-') ? 1 : 0;
    if (skipDigits(text, pos) == 0) return false;
    // The comma operator steps past the ',' before counting digits, so a comma with no digits
    // after it rejects the text.
    if (pos < text.size() && text[pos] == ',' && (++pos, skipDigits(text, pos) == 0)) return false;
    return pos == text.size();
}

// -?digit(,digits)?e[+-]digits, with two or three exponent digits
bool isExponentForm(std::string_view text) {
    std::size_t pos = text.starts_with('-') ? 1 : 0;
    // Exactly one digit must come before the comma, so "15e+20" is rejected.
    if (skipDigits(text, pos) != 1) return false;
    if (pos < text.size() && text[pos] == ',' && (++pos, skipDigits(text, pos) == 0)) return false;
    // Needs two more characters for 'e' and its sign; the pos + 1 check also keeps text[pos + 1]
    // in range.
    if (pos + 1 >= text.size() || text[pos] != 'e' || (text[pos + 1] != '+' && text[pos + 1] != '-'))
        return false;
    pos += 2;
    const std::size_t exponentDigits = skipDigits(text, pos);
    return exponentDigits >= 2 && exponentDigits <= 3 && pos == text.size();
}

// Checks the form of a realtotext text of a finite value and that it reads back exactly.
void expectRealTextForm(double value) {
    // Traces the raw bits, because a failing double printed in decimal may not identify the exact
    // value.
    SCOPED_TRACE(testing::Message() << "value " << std::bit_cast<std::uint64_t>(value));
    const std::string text = realtotext(value);
    SCOPED_TRACE(text);
    const bool isPositional = isPositionalForm(text);
    const bool isExponential = isExponentForm(text);
    ASSERT_TRUE(isPositional || isExponential);
    // Integral values carry no fraction at all, so a ",0" ending counts as a failure.
    EXPECT_FALSE(text.ends_with(",0"));

    const double magnitude = std::fabs(value);
    // Zero and magnitudes in [1e-4, 1e16) must be positional, everything else exponential.
    // Example: 0.0001 gives "0,0001", but 0.00001 gives "1e-05".
    const bool wantsPositional = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    EXPECT_EQ(isPositional, wantsPositional);

    // from_chars only accepts '.', so the decimal comma is swapped before reading back.
    std::string pointed = text;
    for (char& c : pointed)
        if (c == ',') c = '.';
    double back = 0;
    const auto result = std::from_chars(pointed.data(), pointed.data() + pointed.size(), back);
    ASSERT_EQ(result.ec, std::errc());
    // The whole text must be consumed, so trailing characters count as a failure.
    ASSERT_EQ(result.ptr, pointed.data() + pointed.size());
    EXPECT_TRUE(sameDouble(back, value)) << "read back " << back;

    if (value != 0) {
        // The exponent is cut off at 'e' so that only mantissa digits are counted.
        EXPECT_EQ(significantDigitCount(text.substr(0, text.find('e'))), shortestDigitCount(value));
    }
}
} // namespace

// Padding goes to the left of any sign, as in "00-5". A width at or below the text length adds
// nothing. Pad -1 adds nothing even at width 10. Pad 233 puts the two bytes shown in each free
// position. Grouping also handles Int64Min.
TEST(IntToText, PadsGroupsAndSigns) {
    struct Case {
        std::int64_t value, pad, width;
        bool grouping;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {1234567, ' ', 1, true, "1.234.567"},
        {-1234, ' ', 8, true, "  -1.234"},
        {5, '0', 2, false, "05"},
        {123, '0', 2, false, "123"},
        {-5, '0', 4, false, "00-5"},
        {0, ' ', 0, true, "0"},
        {999, ' ', 1, true, "999"},
        {1000, ' ', 1, true, "1.000"},
        {-100000, ' ', 1, true, "-100.000"},
        {1234, -1, 10, false, "1234"},
        {42, 233, 4, false,
         "\xC3\xA9\xC3\xA9"
         "42"},
        {Int64Min, ' ', 1, true, "-9.223.372.036.854.775.808"},
        {Int64Max, ' ', 1, false, "9223372036854775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(inttotext(c.value, c.pad, c.width, c.grouping), c.expected);
    }
}

// Zero keeps its sign and infinities and NaN are written in lower case. The exponent has at least
// two digits. 9999999999999998 stays positional, but 1e16 switches to exponent form.
TEST(RealToText, WritesDecimalCommaWithoutTrailingZero) {
    struct Case {
        double value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {2.0, "2"},
        {2.5, "2,5"},
        {-0.75, "-0,75"},
        {10.0, "10"},
        {100.0, "100"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0,1"},
        {1.0 / 3, "0,3333333333333333"},
        {1536.5, "1536,5"},
        {0.0001, "0,0001"},
        {0.00001, "1e-05"},
        {-0.000012, "-1,2e-05"},
        {1.5e20, "1,5e+20"},
        {1e16, "1e+16"},
        {9999999999999998.0, "9999999999999998"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1,7976931348623157e+308"},
        {Infinity, "inf"},
        {-Infinity, "-inf"},
        {NotANumber, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(realtotext(c.value), c.expected);
    }
}

TEST(RealToText, EveryFiniteDoubleTakesItsFormAndReadsBackExactly) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::epsilon(),
                                  9.999999999999999e-5,
                                  9999999999999998.0,
                                  1e16 - 2,
                                  0.1 + 0.2};
    // Each power of ten is made by parsing "1e%d", giving the correctly rounded double; its
    // neighbours on both sides test the 1e-4 and 1e16 boundaries. For exponents too small for a
    // double, from_chars reports the value out of range and leaves power at 0.
    for (int exponent = -325; exponent <= 308; ++exponent) {
        char buffer[16] = {};
        const int length = std::snprintf(buffer, sizeof buffer, "1e%d", exponent);
        double power = 0;
        std::from_chars(buffer, buffer + length, power);
        values.push_back(power);
        values.push_back(-power);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, Infinity));
    }
    // A fixed seed makes every run draw the same values.
    std::mt19937_64 generator(20240307);
    for (int i = 0; i < 5000; ++i) {
        // Random bit patterns cover every exponent; infinities and NaNs are filtered out because
        // only finite values are checked.
        const double value = std::bit_cast<double>(generator());
        if (std::isfinite(value)) values.push_back(value);
        // The mask keeps the sign and the 52 fraction bits and clears the exponent, giving
        // subnormals or a signed zero.
        const double subnormal = std::bit_cast<double>(generator() & 0x800FFFFFFFFFFFFFull);
        values.push_back(subnormal);
        // 53 random bits scaled by 2^-40 give mostly positional values that need many fraction
        // digits.
        const double moderate = std::ldexp(static_cast<double>(generator() >> 11), -40); // 0 to 8.4 million
        values.push_back(moderate);
    }
    for (double value : values) {
        expectRealTextForm(value);
        // Stops at the first failing value so one fault does not flood the output with thousands
        // of failures.
        if (HasFatalFailure() || HasFailure()) return;
    }
}

// Decimals are cut, not rounded: 0.999 with 2 gives "0,99". A negative decimals value allows up to
// that many digits and drops trailing zeros. Exponents are written out in full. Width and pad
// apply to the integer part only, as in "    -2" followed by ",5". Infinity and NaN ignore width
// and pad.
TEST(FormatReal, ShiftsTheExponentAndCutsDecimals) {
    struct Case {
        std::int64_t pad, width, decimals;
        bool grouping;
        double value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {' ', 1, 2, true, 1536.5, "1.536,50"},
        {' ', 1, 2, true, 1.5e20, "150.000.000.000.000.000.000,00"},
        {' ', 1, 3, false, 0.00001, "0,000"},
        {' ', 1, 6, false, 0.00001, "0,000010"},
        {' ', 1, -3, false, 2.5, "2,5"},
        {' ', 1, 0, false, 2.75, "2"},
        {' ', 6, 1, false, -2.5, "    -2,5"},
        {'0', 5, 2, false, -2.5, "000-2,50"},
        {' ', 1, 2, true, -1234567.25, "-1.234.567,25"},
        {' ', 1, 2, true, 3022.0, "3.022,00"},
        {' ', 1, -4, false, 2.0, "2"},
        {' ', 1, -12, false, 1.2345e-7, "0,00000012345"},
        {' ', 1, 8, false, -0.000012, "-0,00001200"},
        {' ', 1, 0, true, 1e16, "10.000.000.000.000.000"},
        {' ', 1, 2, false, 0.999, "0,99"},
        {' ', 1, 2, false, -0.0, "-0,00"},
        {' ', 12, 2, true, Infinity, "inf"},
        {' ', 12, 2, true, -Infinity, "-inf"},
        {'0', 12, 2, true, NotANumber, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatreal(c.pad, c.width, c.decimals, c.grouping, c.value), c.expected);
    }
}

// Leading blanks are skipped, and blanks may also follow '-'. '+' is not accepted. Reading stops
// at the first non-digit. Overflow saturates at the int64 limits, and any number of leading zeros
// is allowed.
TEST(TextToInt, ReadsBlanksSignAndDigits) {
    struct Case {
        std::string text;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {"  - 42abc", -42},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"   ", 0},
        {"+5", 0},
        {"  17", 17},
        {"12 34", 12},
        {"-0", 0},
        {"007", 7},
        {"9223372036854775807", Int64Max},
        {"9223372036854775808", Int64Max},
        {"-9223372036854775808", Int64Min},
        {"-9223372036854775809", Int64Min},
        {"99999999999999999999", Int64Max},
        {std::string(400, '9'), Int64Max},
        {"-" + std::string(400, '9'), Int64Min},
        {std::string(400, '0') + "12", 12},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 characters because some texts are 400 digits long.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(texttoint(c.text), c.expected);
        // The Bytes overload must agree with the string overload on every case.
        EXPECT_EQ(texttoint(Bytes(c.text.begin(), c.text.end())), c.expected);
    }
}

// ',' and '.' both work as the decimal mark, and 'e' or 'E' with an optional sign starts the
// exponent. Reading stops at the first character that does not fit. "1,5e-05" lands one bit above
// 1.5e-05, and "0,5e-3" equals three divisions by ten, showing that each step rounds.
TEST(TextToReal, ReadsDigitByDigit) {
    struct Case {
        std::string text;
        double expected;
    };
    const std::vector<Case> cases = {
        {"-0,75", -0.75},
        {"-0.75", -0.75},
        {"1e-05", 0.00001},
        {"1,5e-05", 1.5000000000000002e-05},
        {"1,5e+20", 1.5e20},
        {"x", 0.0},
        {" 1,5", 1.0},
        {"2,5", 2.5},
        {",5", 0.5},
        {"1E2", 100.0},
        {"1e+2", 100.0},
        {"-1,5e-1", -0.15},
        {"3,25xyz", 3.25},
        {"3,25e", 3.25},
        {"1.5.5", 1.5},
        {"12e1,5", 120.0},
        {"- 5,5", -5.0},
        {"0,5e-3", 0.5 / 10 / 10 / 10},
        {"1536,5", 1536.5},
        {"9223372036854775807", 9223372036854775807.0},
        {"99999999999999999999", 9223372036854775807.0}, // the integer part saturates as texttoint does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(sameDouble(texttoreal(c.text), c.expected)) << texttoreal(c.text);
    }
}

// "-0" gives negative zero, but "-" alone or "-abc" give positive zero, since no digit was read.
TEST(TextToReal, SignOfZero) {
    EXPECT_TRUE(sameDouble(texttoreal("-0"), -0.0));
    EXPECT_TRUE(sameDouble(texttoreal("-"), 0.0));
    EXPECT_TRUE(sameDouble(texttoreal(""), 0.0));
    EXPECT_TRUE(sameDouble(texttoreal("-abc"), 0.0));
}

// Exponents of any length, even 400 digits, end at a signed infinity or a signed zero. A zero
// mantissa stays zero whatever the exponent.
TEST(TextToReal, HugeExponentsEndAtZeroOrInfinity) {
    const std::string manyNines(400, '9');
    struct Case {
        std::string text;
        double expected;
    };
    const std::vector<Case> cases = {
        {"1e999999999999", Infinity}, {"-1e999999999999", -Infinity}, {"1e-999999999999", 0.0},
        {"-1e-999999999999", -0.0},   {"1e" + manyNines, Infinity},   {"1e-" + manyNines, 0.0},
        {"0e" + manyNines, 0.0},      {"1,5e400", Infinity},          {"1e-400", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_TRUE(sameDouble(texttoreal(c.text), c.expected)) << texttoreal(c.text);
    }
    // Stepping up to 1e308 must stay finite and within a relative 1e-13 of the true value.
    const double largest = texttoreal("1e308"); // rounded 308 times, yet still finite
    EXPECT_TRUE(std::isfinite(largest));
    EXPECT_NEAR(largest, 1e308, 1e308 * 1e-13);
}

TEST(TextToReal, ReadsWhatRealToTextWrote) {
    std::mt19937_64 generator(7);
    std::vector<double> values = {0.0, 2.5, -0.75, 1536.5, 0.5, -1e-05, 1.5e20, 123456.125};
    for (int i = 0; i < 5000; ++i) {
        const double value = std::bit_cast<double>(generator());
        const double magnitude = std::fabs(value);
        // Magnitudes are kept between 1e-290 and 1e290, away from subnormals and overflow, where a
        // relative bound of 1e-12 need not hold.
        if (std::isfinite(value) && magnitude > 1e-290 && magnitude < 1e290) values.push_back(value);
    }
    for (double value : values) {
        const std::string text = realtotext(value);
        SCOPED_TRACE(text);
        const double back = texttoreal(text);
        // every digit and power of ten costs at most half a unit of rounding
        EXPECT_LE(std::fabs(back - value), std::fabs(value) * 1e-12);
        // The tolerance cannot tell -0 from 0, so the sign is checked separately.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    // These values have few digits and are exact in binary, so they must read back with no error
    // at all.
    for (double exact : {0.0, 2.5, -0.75, 1536.5, 0.5, 123456.125})
        EXPECT_EQ(texttoreal(realtotext(exact)), exact);
}

TEST(HexTexts, WriteUpperCaseDigitsMostSignificantFirst) {
    // Checked first so the hex cases fail early if ToolsInitialized is false.
    ASSERT_TRUE(ToolsInitialized);
    // Hex digits are upper case and zero-padded to 2, 4 or 8 digits. wordtohex and longtohexbytes
    // return Bytes, compared through bytesAsString.
    EXPECT_EQ(bytetohex(0x00), "00");
    EXPECT_EQ(bytetohex(0x0F), "0F");
    EXPECT_EQ(bytetohex(0xAB), "AB");
    EXPECT_EQ(bytetohex(0xFF), "FF");
    EXPECT_EQ(bytesAsString(wordtohex(0x1A2B)), "1A2B");
    EXPECT_EQ(bytesAsString(wordtohex(0x00E9)), "00E9");
    EXPECT_EQ(bytesAsString(wordtohex(0xFFFF)), "FFFF");
    EXPECT_EQ(longtohex(0xDEADBEEF), "DEADBEEF");
    EXPECT_EQ(longtohex(0x0000000F), "0000000F");
    EXPECT_EQ(longtohex(0x12345678), "12345678");
    EXPECT_EQ(bytesAsString(longtohexbytes(0xCAFE0001)), "CAFE0001");
}
