#pragma once
/// @file
/// Numbers as German-style text and back, and hexadecimal texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/byte_strings.h"

/// value in digits, grouped by "." when grouping, padded in front with padCharacter to width.
std::string inttotext(std::int64_t value, std::int64_t padCharacter, std::int64_t width, bool grouping);
std::string realtotext(double value);       ///< shortest round-trip text with a decimal comma
std::string shortestRealText(double value); ///< the same with a decimal point, never shortened: 1.0, 1e-05
/// realtotext in positional form: the integer part grouped and padded as inttotext does, decimals digits
/// after the comma (negative: at most that many, trailing zeros dropped); nan and inf as they are.
std::string formatreal(std::int64_t padCharacter, std::int64_t width, std::int64_t decimals, bool grouping,
                       double value);
std::int64_t texttoint(std::string_view bytes); ///< saturates at the 64-bit limits
std::int64_t texttoint(const Bytes& bytes);     ///< the same for bytes
double texttoreal(std::string_view text);       ///< digit by digit, as typed entries have always been read
/// The grammar and stop rules of texttoreal, read with correct rounding: every shortestRealText
/// reads back to exactly its double.
double textToRealExact(std::string_view text);

std::string bytetohex(std::uint8_t value);  ///< 2 digits
Bytes wordtohex(std::uint16_t value);       ///< 4 digits as bytes
std::string longtohex(std::uint32_t value); ///< 8 digits
Bytes longtohexbytes(std::uint32_t value);  ///< 8 digits as bytes
