#pragma once
/// @file
/// Run-length codecs for units of 1, 2, 3 and 4 bytes, and the reader of their streams.
///
/// Stream: the marker unit, then literal units; the marker introduces a run: a count byte 1..3 stands
/// for that many markers, 4..239 is followed by one unit, 240 by a 2-byte count and one unit, 241 by a
/// 4-byte count and one unit (counts and units big-endian).
#include <cstdint>
#include <optional>

#include "tools/byte_strings.h"

/// @name Encoders (input returned unchanged when it is shorter than 4 units or not whole units)
/// @{
Bytes binary8torle(const Bytes& data);  ///< unit 1 byte, silent
Bytes binary16torle(const Bytes& data); ///< unit 2 bytes
Bytes binary24torle(const Bytes& data); ///< unit 3 bytes
Bytes binary32torle(const Bytes& data); ///< unit 4 bytes

/// @}

/// @name Reader
/// @{

/// Output cap without an expected length: the size of video memory, which holds every window's block.
constexpr std::uint64_t kRunLengthDefaultLimitBytes = std::uint64_t{1} << 24;

/// Decodes a stream of unitBytes (1 to 4) units. With expectedBytes the output must come to exactly that
/// length; without it the output may not exceed kRunLengthDefaultLimitBytes. Empty on a bad unit size, a
/// truncated stream, a count byte the codecs never write (0, 242..255) or an output over the bound; a run
/// that would overrun is refused before anything is allocated for it.
std::optional<Bytes> decodeRunLength(const Bytes& stream, int unitBytes,
                                     std::optional<std::uint64_t> expectedBytes = std::nullopt);
/// @}
