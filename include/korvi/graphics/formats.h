#pragma once
/// @file
/// The picture record and the catalogue of its format codes: base + 10 packed + 20 run-length + 100 LZW.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "tools/byte_strings.h"

/// "qxgr": the identifier of a graphic file.
inline constexpr std::uint8_t kGraphicIdentifier[4] = {'q', 'x', 'g', 'r'};

/// A picture: the graphic file's header fields and the pixel data.
struct t_Graphic {
    std::int64_t HeaderSize = 16; ///< length of the file header
    Bytes Identifier{std::begin(kGraphicIdentifier), std::end(kGraphicIdentifier)}; ///< the file's identifier
    std::int64_t Format = 0;                                                        ///< a g_Format... code
    std::int64_t Size = 0;                             ///< pixels, Width x Height
    std::int64_t Width = 0;                            ///< pixels per row
    std::int64_t Height = 0;                           ///< rows
    std::int64_t Aux1 = 1;                             ///< always 1
    std::int64_t Aux2 = 1;                             ///< always 1
    std::int64_t Reserved = 0;                         ///< always 0
    Bytes Data;                                        ///< pixel data in the layout of Format
    bool operator==(const t_Graphic&) const = default; ///< field by field
};

t_Graphic emptyGraphic(); ///< what a failed capture returns: header and identifier only, all else 0

/// @name Base formats: one per window bit depth, rows from the top, no padding
/// @{
constexpr std::int64_t g_FormatMonochrome = 0; ///< 1 byte per pixel: 0 clear, 15 set
constexpr std::int64_t g_Format16Color = 1;    ///< 1 byte per pixel: colour number 0..15
constexpr std::int64_t g_FormatGrey = 2;       ///< 1 byte per pixel: grey level
constexpr std::int64_t g_FormatRGBColor = 3;   ///< 3 bytes per pixel: red, green, blue
constexpr std::int64_t g_FormatAGrey = 4;      ///< 2 bytes per pixel: alpha, grey
constexpr std::int64_t g_FormatARGBColor = 5;  ///< 4 bytes per pixel: alpha, red, green, blue

/// @}

/// @name Packed: rows of bits or nibbles, or one shared alpha byte first
/// @{
constexpr std::int64_t g_FormatPackedMonochrome = 10; ///< g_FormatMonochrome: packed
constexpr std::int64_t g_FormatPacked16Color = 11;    ///< g_Format16Color: packed
constexpr std::int64_t g_FormatPackedAGrey = 14;      ///< g_FormatAGrey: packed
constexpr std::int64_t g_FormatPackedARGBColor = 15;  ///< g_FormatARGBColor: packed

/// @}

/// @name Run-length compressed
/// @{
constexpr std::int64_t g_FormatRLEMonochrome = 20;       ///< g_FormatMonochrome: run-length
constexpr std::int64_t g_FormatRLE16Color = 21;          ///< g_Format16Color: run-length
constexpr std::int64_t g_FormatRLEGrey = 22;             ///< g_FormatGrey: run-length
constexpr std::int64_t g_FormatRLERGBColor = 23;         ///< g_FormatRGBColor: run-length
constexpr std::int64_t g_FormatRLEAGrey = 24;            ///< g_FormatAGrey: run-length
constexpr std::int64_t g_FormatRLEARGBColor = 25;        ///< g_FormatARGBColor: run-length
constexpr std::int64_t g_FormatRLEPackedMonochrome = 30; ///< g_FormatMonochrome: packed, run-length
constexpr std::int64_t g_FormatRLEPacked16Color = 31;    ///< g_Format16Color: packed, run-length
constexpr std::int64_t g_FormatRLEPackedAGrey = 34;      ///< g_FormatAGrey: packed, run-length
constexpr std::int64_t g_FormatRLEPackedARGBColor = 35;  ///< g_FormatARGBColor: packed, run-length

/// @}

/// @name LZW compressed
/// @{
constexpr std::int64_t g_FormatLZWMonochrome = 100;          ///< g_FormatMonochrome: LZW
constexpr std::int64_t g_FormatLZW16Color = 101;             ///< g_Format16Color: LZW
constexpr std::int64_t g_FormatLZWGrey = 102;                ///< g_FormatGrey: LZW
constexpr std::int64_t g_FormatLZWRGBColor = 103;            ///< g_FormatRGBColor: LZW
constexpr std::int64_t g_FormatLZWAGrey = 104;               ///< g_FormatAGrey: LZW
constexpr std::int64_t g_FormatLZWARGBColor = 105;           ///< g_FormatARGBColor: LZW
constexpr std::int64_t g_FormatLZWPackedMonochrome = 110;    ///< g_FormatMonochrome: packed, LZW
constexpr std::int64_t g_FormatLZWPacked16Color = 111;       ///< g_Format16Color: packed, LZW
constexpr std::int64_t g_FormatLZWPackedAGrey = 114;         ///< g_FormatAGrey: packed, LZW
constexpr std::int64_t g_FormatLZWPackedARGBColor = 115;     ///< g_FormatARGBColor: packed, LZW
constexpr std::int64_t g_FormatLZWRLEMonochrome = 120;       ///< g_FormatMonochrome: run-length, LZW
constexpr std::int64_t g_FormatLZWRLE16Color = 121;          ///< g_Format16Color: run-length, LZW
constexpr std::int64_t g_FormatLZWRLEGrey = 122;             ///< g_FormatGrey: run-length, LZW
constexpr std::int64_t g_FormatLZWRLERGBColor = 123;         ///< g_FormatRGBColor: run-length, LZW
constexpr std::int64_t g_FormatLZWRLEAGrey = 124;            ///< g_FormatAGrey: run-length, LZW
constexpr std::int64_t g_FormatLZWRLEARGBColor = 125;        ///< g_FormatARGBColor: run-length, LZW
constexpr std::int64_t g_FormatLZWRLEPackedMonochrome = 130; ///< g_FormatMonochrome: packed, run-length, LZW
constexpr std::int64_t g_FormatLZWRLEPacked16Color = 131;    ///< g_Format16Color: packed, run-length, LZW
constexpr std::int64_t g_FormatLZWRLEPackedAGrey = 134;      ///< g_FormatAGrey: packed, run-length, LZW
constexpr std::int64_t g_FormatLZWRLEPackedARGBColor = 135;  ///< g_FormatARGBColor: packed, run-length, LZW

/// @}

/// @name The catalogue
/// @{

/// One row per format code: what was done to the base pixels, in the order it was done (packing, then
/// run-length, then LZW), and the German display name. Names, compression steps and the graphic-file
/// reader all take their rules from this table.
struct FormatEntry {
    std::int64_t code = 0;  ///< the format code
    std::int64_t base = 0;  ///< 0..5
    bool packed = false;    ///< rows of bits or nibbles, or the shared alpha byte first
    bool runLength = false; ///< run-length compressed after packing
    bool lzw = false;       ///< LZW compressed last
    std::string_view name;  ///< empty: no display name
    /// The run-length codec's input: the base code, or the packed code (10, 11, 14, 15).
    constexpr std::int64_t beforeRunLength() const { return packed ? base + 10 : base; }
};
const FormatEntry* formatEntry(std::int64_t code); ///< null for a code outside the catalogue

std::string g_FormatName(std::int64_t code); ///< German display name, "unbekannt" for anything else

/// The run-length codec's unit for a base or packed code, and how many leading bytes it leaves alone
/// (the shared transparency byte of the packed alpha formats).
struct RunLengthUnits {
    int unitBytes = 1;           ///< 1 to 4
    std::uint64_t keptBytes = 0; ///< copied ahead of the stream
};
RunLengthUnits runLengthUnits(std::int64_t beforeRunLength); ///< 1 byte, none kept, for other codes

/// @}

/// @name Data lengths for readers
/// @{

/// Bytes of unpacked data of a base format (0..5) for width x height; empty for another code, a
/// negative size or a length that does not fit in 64 bits.
std::optional<std::uint64_t> unpackedDataLength(std::int64_t baseFormat, std::int64_t width,
                                                std::int64_t height);
/// Bytes of packed data of format 10, 11, 14 or 15 (rows of bits or nibbles, or the shared alpha byte
/// and the rest); empty for another code, a negative size or an overflow.
std::optional<std::uint64_t> packedDataLength(std::int64_t packedFormat, std::int64_t width,
                                              std::int64_t height);
/// @}
