#include "graphics/formats.h"

#include <array>
#include <string_view>

namespace {

// Code, base, packed, run-length, LZW, name. The packed grey formats (14, 34, 114, 134) have no
// display name and fall through to "unbekannt".
constexpr std::array<FormatEntry, 40> kCatalogue{{
    {0, 0, false, false, false, "Monochrom (unkomprimiert)"},
    {1, 1, false, false, false, "16 Farben (unkomprimiert)"},
    {2, 2, false, false, false, "Graustufen (unkomprimiert)"},
    {3, 3, false, false, false, "RGB Farben (unkomprimiert)"},
    {4, 4, false, false, false, "aGraustufen (unkomprimiert)"},
    {5, 5, false, false, false, "aRGB Farben (unkomprimiert)"},
    {10, 0, true, false, false, "Monochrom gepackt"},
    {11, 1, true, false, false, "16 Farben gepackt"},
    {14, 4, true, false, false, ""},
    {15, 5, true, false, false, "aRGB Farben gepackt"},
    {20, 0, false, true, false, "Monochrom RLE komprimiert"},
    {21, 1, false, true, false, "16 Farben RLE komprimiert"},
    {22, 2, false, true, false, "Graustufen RLE komprimiert"},
    {23, 3, false, true, false, "RGB Farben RLE komprimiert"},
    {24, 4, false, true, false, "aGraustufen RLE komprimiert"},
    {25, 5, false, true, false, "aRGB Farben RLE komprimiert"},
    {30, 0, true, true, false, "Monochrom RLE komprimiert & gepackt"},
    {31, 1, true, true, false, "16 Farben RLE komprimiert & gepackt"},
    {34, 4, true, true, false, ""},
    {35, 5, true, true, false, "aRGB Farben RLE komprimiert & gepackt"},
    {100, 0, false, false, true, "Monochrom LZW komprimiert"},
    {101, 1, false, false, true, "16 Farben LZW komprimiert"},
    {102, 2, false, false, true, "Graustufen LZW komprimiert"},
    {103, 3, false, false, true, "RGB Farben LZW komprimiert"},
    {104, 4, false, false, true, "aGraustufen LZW komprimiert"},
    {105, 5, false, false, true, "aRGB Farben LZW komprimiert"},
    {110, 0, true, false, true, "Monochrom LZW komprimiert & gepackt"},
    {111, 1, true, false, true, "16 Farben LZW komprimiert & gepackt"},
    {114, 4, true, false, true, ""},
    {115, 5, true, false, true, "aRGB Farben LZW komprimiert & gepackt"},
    {120, 0, false, true, true, "Monochrom LZW & RLE komprimiert"},
    {121, 1, false, true, true, "16 Farben LZW & RLE komprimiert"},
    {122, 2, false, true, true, "Graustufen LZW & RLE komprimiert"},
    {123, 3, false, true, true, "RGB Farben LZW & RLE komprimiert"},
    {124, 4, false, true, true, "aGraustufen LZW & RLE komprimiert"},
    {125, 5, false, true, true, "aRGB Farben LZW & RLE komprimiert"},
    {130, 0, true, true, true, "Monochrom LZW & RLE komprimiert & gepackt"},
    {131, 1, true, true, true, "16 Farben LZW & RLE komprimiert & gepackt"},
    {134, 4, true, true, true, ""},
    {135, 5, true, true, true, "aRGB Farben LZW & RLE komprimiert & gepackt"},
}};

// rowBytes x height + extra, or nothing when a size is negative or the product overflows.
std::optional<std::uint64_t> checkedLength(std::uint64_t rowBytes, std::int64_t height, std::uint64_t extra) {
    if (height < 0) return std::nullopt;
    const std::uint64_t rows = static_cast<std::uint64_t>(height);
    if (rowBytes != 0 && rows > (UINT64_MAX - extra) / rowBytes) return std::nullopt;
    return rowBytes * rows + extra;
}

std::optional<std::uint64_t> rowBytes(std::int64_t width, std::uint64_t bytesPerPixel) {
    if (width < 0 || static_cast<std::uint64_t>(width) > UINT64_MAX / bytesPerPixel) return std::nullopt;
    return static_cast<std::uint64_t>(width) * bytesPerPixel;
}

} // namespace

t_Graphic emptyGraphic() {
    t_Graphic graphic;
    graphic.Aux1 = 0;
    graphic.Aux2 = 0;
    return graphic;
}

const FormatEntry* formatEntry(std::int64_t code) {
    for (const FormatEntry& entry : kCatalogue)
        if (entry.code == code) return &entry;
    return nullptr;
}

std::string g_FormatName(std::int64_t code) {
    const FormatEntry* entry = formatEntry(code);
    return entry && !entry->name.empty() ? std::string(entry->name) : "unbekannt";
}

RunLengthUnits runLengthUnits(std::int64_t beforeRunLength) {
    switch (beforeRunLength) {
    case g_FormatRGBColor:
        return {3, 0};
    case g_FormatAGrey:
        return {2, 0};
    case g_FormatARGBColor:
        return {4, 0};
    case g_FormatPackedAGrey:
    case g_FormatPackedARGBColor:
        return {3, 1};
    default:
        return {1, 0};
    }
}

std::optional<std::uint64_t> unpackedDataLength(std::int64_t baseFormat, std::int64_t width,
                                                std::int64_t height) {
    static constexpr std::array<std::uint64_t, 6> kBytesPerPixel{1, 1, 1, 3, 2, 4};
    if (baseFormat < 0 || baseFormat > 5) return std::nullopt;
    const std::optional<std::uint64_t> row =
        rowBytes(width, kBytesPerPixel[static_cast<std::size_t>(baseFormat)]);
    if (!row) return std::nullopt;
    return checkedLength(*row, height, 0);
}

std::optional<std::uint64_t> packedDataLength(std::int64_t packedFormat, std::int64_t width,
                                              std::int64_t height) {
    if (width < 0) return std::nullopt;
    const std::uint64_t pixels = static_cast<std::uint64_t>(width);
    switch (packedFormat) {
    case g_FormatPackedMonochrome:
        return checkedLength(pixels / 8 + (pixels % 8 != 0), height, 0);
    case g_FormatPacked16Color:
        return checkedLength(pixels / 2 + pixels % 2, height, 0);
    case g_FormatPackedAGrey:
        return checkedLength(pixels, height, 1);
    case g_FormatPackedARGBColor: {
        const std::optional<std::uint64_t> row = rowBytes(width, 3);
        if (!row) return std::nullopt;
        return checkedLength(*row, height, 1);
    }
    default:
        return std::nullopt;
    }
}
