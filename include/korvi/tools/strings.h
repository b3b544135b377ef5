#pragma once
/// @file
/// String operations by character position in the manner of classic BASIC: positions count from 1
/// and a character is one user-perceived character (an extended grapheme cluster of UTF-8 text).
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/byte_strings.h"

std::int64_t asc(std::string_view text);                          ///< code of the first character, 0 if empty
std::int64_t lowerasc(std::int64_t characterCode);                ///< code of its lower-case form
std::string charat(std::string_view text, std::int64_t position); ///< "" outside the text
std::string midfrom(std::string_view text, std::int64_t position); ///< from position to the end; all below 2
/// length characters from position (below 2: from the start); "" for length < 1.
std::string mid(std::string_view text, std::int64_t position, std::int64_t length);
std::int64_t instr(std::string_view text, std::string_view search, std::int64_t start); ///< 0 if none
std::string firstline(std::string_view text); ///< up to the first CR, else the first LF
std::string spaces(std::int64_t count);       ///< empty if count < 1 or > 32767
std::string repeatstring(std::string_view text, std::int64_t count); ///< empty if count < 1 or > 32767
/// left and right with spaces between to width characters; cut to width when they are longer.
std::string justify(std::string_view left, std::string_view right, std::int64_t width);
Bytes bytefill(std::uint8_t byte, std::int64_t count); ///< count copies of byte; empty if count < 1
