#pragma once
/// @file
/// Reading graphic files back: every format of the catalogue decoded to the pixels of its base format
/// (0 to 5), with a plain-language reason for every file it refuses. Nothing is read past the end of
/// the input, and nothing larger than the header's picture allows is allocated.
#include <cstdint>
#include <string>

#include "graphics/formats.h"

constexpr std::int64_t kGraphicLargestSide = 8192; ///< the largest window a picture can come from

/// A decoded picture, or why it was refused.
struct GraphicReadResult {
    t_Graphic Graphic; ///< base format 0..5 with unpacked Data; only the header fields when Error is set
    std::string Error; ///< empty when the bytes were read
};

/// Checks the 16-byte header at the start of bytes (the data after it is not looked at).
GraphicReadResult readGraphicHeader(const Bytes& bytes);
/// The most data bytes a file with this checked header can hold: anything longer is refused.
std::uint64_t largestGraphicData(const t_Graphic& header);
/// The reason data of storedBytes after this checked header is refused for its length, or "".
std::string storedLengthError(const t_Graphic& header, std::uint64_t storedBytes);
/// Checks the header, then decodes LZW, run-length and packing as the format code says.
GraphicReadResult readGraphic(const Bytes& bytes);
