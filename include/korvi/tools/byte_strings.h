#pragma once
/// @file
/// Byte strings: the Text value of the toolbox and plain byte arrays.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>; ///< a plain byte array

/// The toolbox's text value: a byte string.
struct Text {
    Bytes Elements;                               ///< the bytes, usually UTF-8
    bool operator==(const Text&) const = default; ///< bytewise
};

/// Hashing Text for unordered containers.
template <>
struct std::hash<Text> {
    std::size_t operator()(const Text& text) const noexcept; ///< byte count first, then every byte
};

/// @name Text and byte arrays
/// @{
int comparetext(const Text& a, const Text& b); ///< -1, 0 or 1, bytewise, shorter is smaller
std::vector<Text> splittext(const Text& text, std::uint8_t separator);  ///< no empty last piece
std::vector<Text> splitlines(const Text& text);                         ///< CR and LF both separate
Text jointext(const std::vector<Text>& pieces, std::uint8_t separator); ///< separator between pieces
Bytes stringtotext(std::string_view text);                              ///< the UTF-8 bytes
std::string texttostring(const Bytes& bytes); ///< UTF-8, else Latin-1 with ESC xxxx GS
std::string texttostring(const Text& text);   ///< the same for a Text
bool isValidUtf8(const Bytes& bytes); ///< well-formed: no overlong forms, surrogates or codes above U+10FFFF
std::uint32_t bigendian32(const Bytes& bytes, std::int64_t offset); ///< 0 if the array is too short
/// @}
