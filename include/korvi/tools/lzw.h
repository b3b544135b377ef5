#pragma once
/// @file
/// LZW with one fixed code width per stream: codes 0..255 are the single bytes, every further code
/// (from 256 up, one per emitted code) an earlier string plus one byte; no clear code, no end code.
/// Stored form: one byte W, then the codes packed W bits each, most significant bit first.
#include <cstdint>
#include <vector>

#include "tools/byte_strings.h"

/// Codes stay below 256 + the input length, so 32 bits hold them for inputs below 4 GiB - 256 bytes;
/// texttolzwunpacked gives no codes for longer inputs.
using LzwCodes = std::vector<std::uint32_t>;

/// Codes before they are packed into a stream.
struct LzwUnpacked {
    LzwCodes Codes;             ///< in emission order
    std::int64_t CodeWidth = 8; ///< the smallest W >= 8 that holds the largest code
};

/// Decoded size a stream may claim when the caller names none: the size of video memory.
constexpr std::uint64_t kLzwDefaultLimitBytes = std::uint64_t{1} << 24;

/// @name The codec
/// @{
LzwUnpacked texttolzwunpacked(const Bytes& data);                     ///< logs progress at most once a second
Bytes lzwunpackedtopacked(const LzwCodes& codes, std::int64_t width); ///< no bytes for W outside 1..32
LzwCodes lzwpackedtounpacked(const Bytes& packed, std::int64_t width); ///< no codes for W outside 1..32
/// Empty for an invalid code or when the codes would decode to more than limitBytes.
Bytes lzwunpackedtotext(const LzwCodes& codes, std::uint64_t limitBytes = kLzwDefaultLimitBytes);

/// @}

/// @name Stored streams (W byte + packed codes)
/// @{
Bytes compressLzw(const Bytes& data); ///< empty stays empty
/// Empty for a corrupt stream: no W byte, W outside 8..32, an invalid code, or more than limitBytes.
Bytes decompressLzw(const Bytes& stream, std::uint64_t limitBytes = kLzwDefaultLimitBytes);
/// @}
