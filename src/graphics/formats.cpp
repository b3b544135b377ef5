#include "graphics/formats.h"

#include <array>
#include <string_view>

namespace {

struct FormatName {
    std::int64_t code = 0;
    std::string_view name;
};

// The packed grey formats (14, 34, 114, 134) have no display name and fall through to "unbekannt".
constexpr std::array<FormatName, 36> kFormatNames{{
    {g_FormatMonochrome, "Monochrom (unkomprimiert)"},
    {g_Format16Color, "16 Farben (unkomprimiert)"},
    {g_FormatGrey, "Graustufen (unkomprimiert)"},
    {g_FormatRGBColor, "RGB Farben (unkomprimiert)"},
    {g_FormatAGrey, "aGraustufen (unkomprimiert)"},
    {g_FormatARGBColor, "aRGB Farben (unkomprimiert)"},
    {g_FormatPackedMonochrome, "Monochrom gepackt"},
    {g_FormatPacked16Color, "16 Farben gepackt"},
    {g_FormatPackedARGBColor, "aRGB Farben gepackt"},
    {g_FormatRLEMonochrome, "Monochrom RLE komprimiert"},
    {g_FormatRLE16Color, "16 Farben RLE komprimiert"},
    {g_FormatRLEGrey, "Graustufen RLE komprimiert"},
    {g_FormatRLERGBColor, "RGB Farben RLE komprimiert"},
    {g_FormatRLEAGrey, "aGraustufen RLE komprimiert"},
    {g_FormatRLEARGBColor, "aRGB Farben RLE komprimiert"},
    {g_FormatRLEPackedMonochrome, "Monochrom RLE komprimiert & gepackt"},
    {g_FormatRLEPacked16Color, "16 Farben RLE komprimiert & gepackt"},
    {g_FormatRLEPackedARGBColor, "aRGB Farben RLE komprimiert & gepackt"},
    {g_FormatLZWMonochrome, "Monochrom LZW komprimiert"},
    {g_FormatLZW16Color, "16 Farben LZW komprimiert"},
    {g_FormatLZWGrey, "Graustufen LZW komprimiert"},
    {g_FormatLZWRGBColor, "RGB Farben LZW komprimiert"},
    {g_FormatLZWAGrey, "aGraustufen LZW komprimiert"},
    {g_FormatLZWARGBColor, "aRGB Farben LZW komprimiert"},
    {g_FormatLZWPackedMonochrome, "Monochrom LZW komprimiert & gepackt"},
    {g_FormatLZWPacked16Color, "16 Farben LZW komprimiert & gepackt"},
    {g_FormatLZWPackedARGBColor, "aRGB Farben LZW komprimiert & gepackt"},
    {g_FormatLZWRLEMonochrome, "Monochrom LZW & RLE komprimiert"},
    {g_FormatLZWRLE16Color, "16 Farben LZW & RLE komprimiert"},
    {g_FormatLZWRLEGrey, "Graustufen LZW & RLE komprimiert"},
    {g_FormatLZWRLERGBColor, "RGB Farben LZW & RLE komprimiert"},
    {g_FormatLZWRLEAGrey, "aGraustufen LZW & RLE komprimiert"},
    {g_FormatLZWRLEARGBColor, "aRGB Farben LZW & RLE komprimiert"},
    {g_FormatLZWRLEPackedMonochrome, "Monochrom LZW & RLE komprimiert & gepackt"},
    {g_FormatLZWRLEPacked16Color, "16 Farben LZW & RLE komprimiert & gepackt"},
    {g_FormatLZWRLEPackedARGBColor, "aRGB Farben LZW & RLE komprimiert & gepackt"},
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

std::string g_FormatName(std::int64_t code) {
    for (const FormatName& entry : kFormatNames) {
        if (entry.code == code) return std::string(entry.name);
    }
    return "unbekannt";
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
