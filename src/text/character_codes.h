#pragma once
// Codes of the 8-bit character set that the text layer treats specially.
#include <cstdint>

inline constexpr std::uint8_t CarriageReturn = 13;
inline constexpr std::uint8_t Blank = 32;
