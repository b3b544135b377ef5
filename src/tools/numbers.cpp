/*
 * Converts 64-bit integers and doubles to and from text that uses a decimal comma and "." as digit
 * grouping, and writes fixed-width hexadecimal. inttotext and formatreal share padFront and
 * groupDigits. realtotext starts from the shortest round-tripping digits of shortestRealText, and
 * formatreal splits that text again with positionalParts. Readers go through readInteger, which
 * saturates, and readExponent, which is capped. texttoreal builds its value with double
 * arithmetic, while textToRealExact builds a plain number string for from_chars.
 */
#include "tools/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utf8proc.h>

#include "tools/toolbox.h"

namespace {
// Past this many powers of ten every finite double has become 0 or infinite, so larger exponents
// read the same; it keeps the exponent's accumulation far from overflow.
constexpr std::int64_t ExponentReadLimit = 100000;

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// The pad character as UTF-8; a negative code or one that is no character gives no padding.
std::string padCharacterText(std::int64_t code) {
    // The range test comes before the cast, so large values cannot wrap into a valid code.
    if (code < 0 || code > 0x10FFFF || !utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(code)))
        return {};
    utf8proc_uint8_t buffer[4] = {};
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), buffer);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

std::string padFront(std::string text, std::int64_t padCharacter, std::int64_t width) {
    const auto length = static_cast<std::int64_t>(text.size()); // the texts padded here are ASCII
    // A width at or below the length, including a negative width, leaves the text unchanged.
    if (length >= width) return text;
    const std::string pad = padCharacterText(padCharacter);
    if (pad.empty()) return text;
    std::string padded;
    padded.reserve(pad.size() * static_cast<std::size_t>(width - length) + text.size());
    // "42" padded to width 5 gets three pad characters in front.
    for (std::int64_t i = length; i < width; ++i) padded += pad;
    return padded + text;
}

// "." before every group of three digits counted from the right, never before the first digit.
std::string groupDigits(std::string_view digits) {
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For "1234567", with 7 digits, dots go before indexes 1 and 4, giving "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back('.');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

struct IntegerReading {
    std::int64_t value = 0;
    std::size_t digitCount = 0;
};

// Leading spaces, an optional "-" with optional spaces after it, then digits; saturates at the limits.
IntegerReading readInteger(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    // The limit is the magnitude of the int64 minimum, so "-9223372036854775808" is read exactly.
    constexpr std::uint64_t magnitudeLimit = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + 1;
    std::uint64_t magnitude = 0;
    IntegerReading reading;
    // digitCount lets callers tell text without digits from "0".
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        ++reading.digitCount;
        const auto digit = static_cast<std::uint64_t>(text[pos] - '0');
        // If magnitude * 10 + digit would pass the limit, the magnitude sticks at the limit; every
        // later digit fails the same test.
        magnitude = magnitude > (magnitudeLimit - digit) / 10 ? magnitudeLimit : magnitude * 10 + digit;
    }
    if (negative) {
        reading.value = magnitude == magnitudeLimit ? std::numeric_limits<std::int64_t>::min()
                                                    : -static_cast<std::int64_t>(magnitude);
    } else {
        // A positive text at the limit saturates: "9223372036854775808" gives the int64 maximum.
        reading.value = magnitude == magnitudeLimit ? std::numeric_limits<std::int64_t>::max()
                                                    : static_cast<std::int64_t>(magnitude);
    }
    return reading;
}

std::string hexDigits(std::uint64_t value, int digitCount) {
    std::string text(static_cast<std::size_t>(digitCount), '0');
    for (int i = digitCount - 1; i >= 0; --i) {
        // Nibbles are filled from the last position, and bits beyond digitCount digits are
        // dropped: 0x1A3 with 2 digits keeps only the A and the 3.
        text[static_cast<std::size_t>(i)] = static_cast<char>(HexDigits[value & 0xF]);
        value >>= 4;
    }
    return text;
}

struct RealParts {
    std::string sign;
    std::string integer;
    std::string fraction;
};

// Splits a finite realtotext text into sign, integer and fraction digits with the exponent applied.
RealParts positionalParts(const std::string& text) {
    std::string mantissa = text;
    std::int64_t exponent = 0;
    if (const auto e = text.find('e'); e != std::string::npos) {
        std::string_view exponentText = std::string_view(text).substr(e + 1);
        // The "+" is removed so that texttoint reads the exponent digits.
        if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
        exponent = texttoint(exponentText);
        mantissa = text.substr(0, e);
    }
    RealParts parts;
    if (!mantissa.empty() && mantissa.front() == '-') {
        parts.sign = "-";
        mantissa.erase(0, 1);
    }
    if (const auto comma = mantissa.find(','); comma != std::string::npos) {
        parts.integer = mantissa.substr(0, comma);
        parts.fraction = mantissa.substr(comma + 1);
    } else {
        parts.integer = mantissa;
    }
    if (exponent < 0) {
        // "1,5e-3" gives integer "0" and fraction "00" + "1" + "5", which is 0.0015.
        parts.fraction =
            std::string(static_cast<std::size_t>(-exponent - 1), '0') + parts.integer + parts.fraction;
        parts.integer = "0";
    } else if (exponent > 0) {
        std::string digits = parts.integer + parts.fraction;
        const auto integerLength = static_cast<std::size_t>(exponent + 1);
        // "1e3" becomes digits "1" padded to "1000"; "1,25e1" splits "125" into "12" and "5".
        if (digits.size() < integerLength) {
            digits.append(integerLength - digits.size(), '0');
            parts.integer = digits;
            parts.fraction.clear();
        } else {
            parts.integer = digits.substr(0, integerLength);
            parts.fraction = digits.substr(integerLength);
        }
    }
    return parts;
}
// "e" or "E", an optional sign and digits at pos, moving pos past them; the value is bounded so
// that applying it stays cheap.
std::optional<std::int64_t> readExponent(std::string_view text, std::size_t& pos) {
    if (pos >= text.size() || (text[pos] != 'e' && text[pos] != 'E')) return std::nullopt;
    ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    std::int64_t exponent = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        exponent = std::min(exponent * 10 + (text[pos] - '0'), ExponentReadLimit);
    return negative ? -exponent : exponent;
}
} // namespace

std::string inttotext(std::int64_t value, std::int64_t padCharacter, std::int64_t width, bool grouping) {
    // 24 bytes hold the 20 characters of the int64 minimum.
    char buffer[24] = {};
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // The sign is removed before grouping so that only digits are grouped: -1234567 gives
    // "-1.234.567". Padding then goes in front of the sign.
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    std::string text = grouping ? groupDigits(digits) : std::string(digits);
    if (negative) text.insert(0, 1, '-');
    return padFront(std::move(text), padCharacter, width);
}

std::string shortestRealText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64] = {};
    // to_chars gives the shortest round-tripping digits, e.g. 1234.5 gives "1.2345e+03".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    int exponent = 0;
    // The "+" is skipped because from_chars accepts no plus sign.
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);

    std::string text;
    // Exponents from -4 to 15 are written out positionally; others keep scientific form.
    if (exponent < -4 || exponent >= 16) {
        text = scientific;
    } else {
        const bool negative = scientific.front() == '-';
        std::string digits;
        for (char c : scientific.substr(0, e))
            if (isDigit(c)) digits.push_back(c);
        std::string integer;
        std::string fraction;
        if (exponent < 0) {
            integer = "0";
            // 0.00012 is "1.2e-04": exponent -4 gives 3 zeros, so "0.00012".
            fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const auto integerLength = static_cast<std::size_t>(exponent + 1);
            // 1e3 is "1e+03": digits "1" padded to "1000", integerLength 4, empty fraction.
            if (digits.size() < integerLength) digits.append(integerLength - digits.size(), '0');
            integer = digits.substr(0, integerLength);
            fraction = digits.substr(integerLength);
        }
        // A positional result always has a fraction digit, so 1000 gives "1000.0".
        if (fraction.empty()) fraction = "0";
        text = (negative ? "-" : "") + integer + "." + fraction;
    }
    return text;
}

std::string realtotext(double value) {
    std::string text = shortestRealText(value);
    for (char& c : text)
        if (c == '.') c = ',';
    // Removes the forced fraction: "1000,0" gives "1000" and -0.0 gives "-0"; scientific texts
    // keep their exponent.
    if (text.size() >= 3 && text.ends_with(",0")) text.resize(text.size() - 2);
    return text;
}

std::string formatreal(std::int64_t padCharacter, std::int64_t width, std::int64_t decimals, bool grouping,
                       double value) {
    std::string text = realtotext(value);
    // "-inf" starts with "-", so the sign of the value decides as well as the first character
    if (!std::isfinite(value) || static_cast<unsigned char>(text.front()) >= 64) return text;

    RealParts parts = positionalParts(text);
    if (grouping) parts.integer = groupDigits(parts.integer);
    // Only the sign and integer part count toward width, grouping dots included.
    std::string head = padFront(parts.sign + parts.integer, padCharacter, width);

    // Takes the magnitude in unsigned arithmetic, so the int64 minimum does not overflow.
    const std::uint64_t wanted = decimals < 0 ? 0 - static_cast<std::uint64_t>(decimals) : decimals;
    std::string& fraction = parts.fraction;
    if (fraction.size() > wanted) {
        // Extra digits are cut, not rounded: fraction "29" with 1 decimal gives "2".
        fraction.resize(static_cast<std::size_t>(wanted));
    } else if (decimals > 0) { // zeros appended for negative decimals would only be removed again
        fraction.append(static_cast<std::size_t>(wanted) - fraction.size(), '0');
    }
    // Negative decimals mean at most that many digits with trailing zeros dropped: 2.0 with -2
    // gives "2".
    if (decimals < 0) {
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    return fraction.empty() ? head : head + "," + fraction;
}

std::int64_t texttoint(std::string_view bytes) {
    return readInteger(bytes).value;
}

std::int64_t texttoint(const Bytes& bytes) {
    return texttoint(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

double texttoreal(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) pos = 1;
    const IntegerReading integer = readInteger(text.substr(pos));
    double value = static_cast<double>(integer.value);
    std::size_t mantissaDigits = integer.digitCount;

    while (pos < text.size() && isDigit(text[pos])) ++pos;
    if (pos < text.size() && (text[pos] == ',' || text[pos] == '.')) {
        const std::size_t fractionStart = ++pos;
        while (pos < text.size() && isDigit(text[pos])) ++pos;
        double fraction = 0.0;
        // Horner's method from the last digit: "25" gives 5, then 5/10 + 2 = 2.5, and dividing by
        // 10 on the next line gives 0.25.
        for (std::size_t i = pos; i > fractionStart; --i) fraction = fraction / 10 + (text[i - 1] - '0');
        value += fraction / 10;
        mantissaDigits += pos - fractionStart;
    }
    if (const std::optional<std::int64_t> exponentValue = readExponent(text, pos)) {
        const bool exponentNegative = *exponentValue < 0;
        const std::int64_t exponent = exponentNegative ? -*exponentValue : *exponentValue;
        // Each step multiplies or divides by 10 and rounds, so the result can differ from the
        // nearest double. The loop stops once the value is 0 or infinite.
        for (std::int64_t i = 0; i < exponent && value != 0 && !std::isinf(value); ++i) {
            if (exponentNegative) {
                value /= 10;
            } else {
                value *= 10;
            }
        }
    }
    // Text with no mantissa digit reads as 0 even if an exponent follows.
    if (mantissaDigits == 0) return 0.0;
    return negative ? -value : value;
}

double textToRealExact(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) pos = 1;
    // Without a digit or a decimal sign right here there is at most an integer part after blanks,
    // which texttoreal reads exactly.
    const bool startsNumber =
        pos < text.size() && (isDigit(text[pos]) || text[pos] == ',' || text[pos] == '.');
    if (!startsNumber) return texttoreal(text);
    std::string number;
    // Builds an unsigned number with "." as the decimal sign, which from_chars accepts; ",5"
    // becomes ".5".
    for (; pos < text.size() && isDigit(text[pos]); ++pos) number.push_back(text[pos]);
    std::size_t mantissaDigits = number.size();
    if (pos < text.size() && (text[pos] == ',' || text[pos] == '.')) {
        number.push_back('.');
        for (++pos; pos < text.size() && isDigit(text[pos]); ++pos, ++mantissaDigits)
            number.push_back(text[pos]);
    }
    if (mantissaDigits == 0) return 0.0;
    if (const std::optional<std::int64_t> exponent = readExponent(text, pos))
        number += "e" + std::to_string(*exponent);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value unset when out of range, so the exponent's sign decides: a negative
    // exponent gives 0, otherwise infinity.
    if (result.ec == std::errc::result_out_of_range) {
        const bool tiny = number.find("e-") != std::string::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

// Leading zeros are kept, so 5 gives "05"; wordtohex and longtohexbytes return the same ASCII
// digits as bytes.
std::string bytetohex(std::uint8_t value) {
    return hexDigits(value, 2);
}

Bytes wordtohex(std::uint16_t value) {
    const std::string text = hexDigits(value, 4);
    return Bytes(text.begin(), text.end());
}

std::string longtohex(std::uint32_t value) {
    return hexDigits(value, 8);
}

Bytes longtohexbytes(std::uint32_t value) {
    const std::string text = hexDigits(value, 8);
    return Bytes(text.begin(), text.end());
}
