#pragma once
/// @file
/// The picture record and the catalogue of its format codes: base + 10 packed + 20 run-length + 100 LZW.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "tools/byte_strings.h"

inline constexpr std::uint8_t kGraphicIdentifier[4] = {'q', 'x', 'g', 'r'};

struct t_Graphic {
    std::int64_t HeaderSize = 16; ///< length of the file header
    Bytes Identifier{std::begin(kGraphicIdentifier), std::end(kGraphicIdentifier)}; ///< the file's identifier
    std::int64_t Format = 0;                                                        ///< a g_Format... code
    std::int64_t Size = 0;     ///< pixels, Width x Height
    std::int64_t Width = 0;    ///< pixels per row
    std::int64_t Height = 0;   ///< rows
    std::int64_t Aux1 = 1;     ///< always 1
    std::int64_t Aux2 = 1;     ///< always 1
    std::int64_t Reserved = 0; ///< always 0
    Bytes Data;                ///< pixel data in the layout of Format
    bool operator==(const t_Graphic&) const = default;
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
constexpr std::int64_t g_FormatPackedMonochrome = 10;
constexpr std::int64_t g_FormatPacked16Color = 11;
constexpr std::int64_t g_FormatPackedAGrey = 14;
constexpr std::int64_t g_FormatPackedARGBColor = 15;

/// @}

/// @name Run-length compressed
/// @{
constexpr std::int64_t g_FormatRLEMonochrome = 20;
constexpr std::int64_t g_FormatRLE16Color = 21;
constexpr std::int64_t g_FormatRLEGrey = 22;
constexpr std::int64_t g_FormatRLERGBColor = 23;
constexpr std::int64_t g_FormatRLEAGrey = 24;
constexpr std::int64_t g_FormatRLEARGBColor = 25;
constexpr std::int64_t g_FormatRLEPackedMonochrome = 30;
constexpr std::int64_t g_FormatRLEPacked16Color = 31;
constexpr std::int64_t g_FormatRLEPackedAGrey = 34;
constexpr std::int64_t g_FormatRLEPackedARGBColor = 35;

/// @}

/// @name LZW compressed
/// @{
constexpr std::int64_t g_FormatLZWMonochrome = 100;
constexpr std::int64_t g_FormatLZW16Color = 101;
constexpr std::int64_t g_FormatLZWGrey = 102;
constexpr std::int64_t g_FormatLZWRGBColor = 103;
constexpr std::int64_t g_FormatLZWAGrey = 104;
constexpr std::int64_t g_FormatLZWARGBColor = 105;
constexpr std::int64_t g_FormatLZWPackedMonochrome = 110;
constexpr std::int64_t g_FormatLZWPacked16Color = 111;
constexpr std::int64_t g_FormatLZWPackedAGrey = 114;
constexpr std::int64_t g_FormatLZWPackedARGBColor = 115;
constexpr std::int64_t g_FormatLZWRLEMonochrome = 120;
constexpr std::int64_t g_FormatLZWRLE16Color = 121;
constexpr std::int64_t g_FormatLZWRLEGrey = 122;
constexpr std::int64_t g_FormatLZWRLERGBColor = 123;
constexpr std::int64_t g_FormatLZWRLEAGrey = 124;
constexpr std::int64_t g_FormatLZWRLEARGBColor = 125;
constexpr std::int64_t g_FormatLZWRLEPackedMonochrome = 130;
constexpr std::int64_t g_FormatLZWRLEPacked16Color = 131;
constexpr std::int64_t g_FormatLZWRLEPackedAGrey = 134;
constexpr std::int64_t g_FormatLZWRLEPackedARGBColor = 135;

/// @}

/// @name The catalogue
/// @{

/// One row per format code: what was done to the base pixels, in the order it was done (packing, then
/// run-length, then LZW), and the German display name. Names, compression steps and the graphic-file
/// reader all take their rules from this table.
struct FormatEntry {
    std::int64_t code = 0;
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
    int unitBytes = 1;
    std::uint64_t keptBytes = 0;
};
RunLengthUnits runLengthUnits(std::int64_t beforeRunLength);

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
