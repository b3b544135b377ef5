#pragma once
/// @file
/// Packing one-byte-per-pixel pictures into bits and nibbles, row by row, and unpacking them again.
#include <cstdint>
#include <optional>

#include "tools/byte_strings.h"

/// @name Packing
/// @{
Bytes binarybooltopackedbool(const Bytes& data, std::int64_t width); ///< 1 bit per pixel, rows on fresh bytes
Bytes binarynibbletopackednibble(const Bytes& data,
                                 std::int64_t width); ///< 4 bits per pixel, rows on fresh bytes

/// @}

/// @name Unpacking
/// @{

/// Rebuild width x height pixels from rows of (width + 7) / 8 bytes: 15 for a set bit, 0 for a clear one.
/// Empty when the input holds fewer bytes than the rows need or a size is negative; extra bytes are ignored.
std::optional<Bytes> unpackBits(const Bytes& packed, std::int64_t width, std::int64_t height);
/// Rebuild width x height colour numbers from rows of (width + 1) / 2 bytes, high nibble first; same rules.
std::optional<Bytes> unpackNibbles(const Bytes& packed, std::int64_t width, std::int64_t height);
/// @}
