#pragma once
/// @file
/// The one UTF-8 reader and writer. Every ill-formed sequence reads as one U+FFFD for its longest
/// valid beginning (at least one byte), and reading resumes at the first byte that did not fit:
/// printing, the dialogs' counters and cuts, title bars, line input and key text all count alike.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr char32_t ReplacementCharacter = 0xFFFD; ///< what an ill-formed sequence reads as

/// One scalar read from UTF-8 text.
struct Utf8Scalar {
    char32_t code = 0;      ///< the scalar, or U+FFFD for an ill-formed sequence
    std::size_t length = 0; ///< bytes read, at least 1 while text remains
    bool valid = false;     ///< false for an ill-formed sequence
};

/// The scalar that starts at offset; offset must lie inside the text.
Utf8Scalar readUtf8Scalar(std::string_view text, std::size_t offset);
std::int64_t utf8ScalarCount(std::string_view text); ///< scalars, each ill-formed sequence one
std::u32string decodeUtf8(std::string_view text);    ///< every scalar, U+FFFD for ill-formed ones
void appendUtf8(std::string& out, char32_t code);    ///< code must be a scalar
std::string encodeUtf8(std::u32string_view scalars); ///< each must be a scalar
