#pragma once
/// @file
/// Bitmap fonts: the font record and the font files of the resource folder.
#include <cstdint>
#include <string>

#include "tools/byte_strings.h"

/// @name The font record
/// @{

/// A bitmap font: fixed-size glyphs of one byte per pixel for a range of codes.
struct t_Font {
    std::int64_t HeaderSize = 16;         ///< header bytes in the file; the glyph data starts there
    Bytes Identifier{'q', 'x', 'f', 'n'}; ///< "qxfn" in a valid font
    std::int64_t Format = 0;              ///< 2 grey, 0 monochrome; 102 and 100 their LZW forms (files only)
    std::int64_t Size = 0;                ///< carried along, not interpreted
    std::uint8_t Start = 0;               ///< first code with a glyph
    std::uint8_t End = 0;                 ///< last code with a glyph
    std::int64_t Width = 0;               ///< glyph width in pixels
    std::int64_t Height = 0;              ///< glyph height in pixels
    std::int64_t Reserved = 0;            ///< carried along, not interpreted
    Bytes Data;                           ///< Width x Height bytes per code from code 0 on; empty: no font
    bool operator==(const t_Font&) const = default; ///< field by field
};

t_Font emptyFont(); ///< HeaderSize 16, "qxfn", all numbers 0, no data

/// @}

/// @name Font files
/// @{
t_Font t_LoadFontResource(const std::string& fileName); ///< a file of the resource folder, decompressed
t_Font t_FontDecompress(const t_Font& font);            ///< formats 102 and 100 become 2 and 0

/// The header's one-byte fields allow 256 codes of 255 x 255 bytes after a header of 255 bytes;
/// compressed data is smaller still.
constexpr std::uint64_t kFontFileLargestBytes = 255 + 256 * 255 * 255;

/// The loader behind t_LoadFontResource: reads path, names fileName in its messages.
t_Font loadFontFile(const std::string& path, const std::string& fileName);
t_Font fontFromFileBytes(const Bytes& file, const std::string& fileName); ///< the same for bytes in hand
/// @}
