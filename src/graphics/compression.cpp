#include "graphics/compression.h"

#include "tools/bit_packing.h"
#include "tools/log.h"
#include "tools/lzw.h"
#include "tools/numbers.h"
#include "tools/run_length.h"

namespace {

t_Graphic withFormatAndData(const t_Graphic& picture, std::int64_t format, Bytes data) {
    t_Graphic result = picture;
    result.Format = format;
    result.Data = std::move(data);
    return result;
}

// Formats 4 and 5: when every pixel has the alpha of the first, that alpha once and the other bytes.
t_Graphic packSharedAlpha(const t_Graphic& picture, std::size_t bytesPerPixel, std::int64_t packedFormat) {
    if (picture.Size < 1) return withFormatAndData(picture, 0, {});
    const std::size_t pixels = static_cast<std::size_t>(picture.Size);
    // A record whose data does not hold Size pixels cannot be packed: it passes through unchanged.
    if (picture.Data.size() / bytesPerPixel < pixels) return picture;
    const std::uint8_t alpha = picture.Data[0];
    for (std::size_t pixel = 1; pixel < pixels; ++pixel)
        if (picture.Data[pixel * bytesPerPixel] != alpha) return picture;
    logLine("g_Pack", "Transparency = " + bytetohex(alpha));
    Bytes packed;
    packed.reserve(pixels * (bytesPerPixel - 1) + 1);
    packed.push_back(alpha);
    for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
        const auto first = picture.Data.begin() + static_cast<std::ptrdiff_t>(pixel * bytesPerPixel);
        packed.insert(packed.end(), first + 1, first + static_cast<std::ptrdiff_t>(bytesPerPixel));
    }
    return withFormatAndData(picture, packedFormat, std::move(packed));
}

// Formats 14 and 15: the transparency byte stays in front of the 24-bit run-length data.
t_Graphic compressAfterTransparency(const t_Graphic& picture, std::int64_t compressedFormat,
                                    const char* conversion) {
    if (picture.Data.empty()) return withFormatAndData(picture, 0, {});
    const std::uint8_t transparency = picture.Data[0];
    logLine("g_CompressRLE", "Transparency = " + bytetohex(transparency));
    Bytes data{transparency};
    const Bytes encoded = binary24torle(Bytes(picture.Data.begin() + 1, picture.Data.end()));
    data.insert(data.end(), encoded.begin(), encoded.end());
    logLine("g_CompressRLE", conversion);
    return withFormatAndData(picture, compressedFormat, std::move(data));
}

// Every catalogue format not yet LZW compressed takes the LZW step.
bool takesLzw(std::int64_t format) {
    const FormatEntry* entry = formatEntry(format);
    return entry && !entry->lzw;
}

} // namespace

t_Graphic g_Pack(const t_Graphic& picture) {
    switch (picture.Format) {
    case g_FormatMonochrome:
        return withFormatAndData(picture, g_FormatPackedMonochrome,
                                 binarybooltopackedbool(picture.Data, picture.Width));
    case g_Format16Color:
        return withFormatAndData(picture, g_FormatPacked16Color,
                                 binarynibbletopackednibble(picture.Data, picture.Width));
    case g_FormatAGrey:
        return packSharedAlpha(picture, 2, g_FormatPackedAGrey);
    case g_FormatARGBColor:
        return packSharedAlpha(picture, 4, g_FormatPackedARGBColor);
    default:
        return picture;
    }
}

t_Graphic g_CompressRLE(const t_Graphic& picture) {
    switch (picture.Format) {
    case g_FormatMonochrome:
    case g_Format16Color:
    case g_FormatGrey:
    case g_FormatPackedMonochrome:
    case g_FormatPacked16Color:
        return withFormatAndData(picture, picture.Format + 20, binary8torle(picture.Data));
    case g_FormatRGBColor: {
        Bytes data = binary24torle(picture.Data);
        logLine("g_CompressRLE", "g_FormatRGBColor --> g_FormatRLERGBColor");
        return withFormatAndData(picture, g_FormatRLERGBColor, std::move(data));
    }
    case g_FormatAGrey: {
        Bytes data = binary16torle(picture.Data);
        logLine("g_CompressRLE", "g_FormatAGrey --> g_FormatRLEAGrey");
        return withFormatAndData(picture, g_FormatRLEAGrey, std::move(data));
    }
    case g_FormatARGBColor: {
        Bytes data = binary32torle(picture.Data);
        logLine("g_CompressRLE", "g_FormatARGBColor --> g_FormatRLEARGBColor");
        return withFormatAndData(picture, g_FormatRLEARGBColor, std::move(data));
    }
    case g_FormatPackedAGrey:
        return compressAfterTransparency(picture, g_FormatRLEPackedAGrey,
                                         "g_FormatPackedAGrey --> g_FormatRLEPackedAGrey");
    case g_FormatPackedARGBColor:
        return compressAfterTransparency(picture, g_FormatRLEPackedARGBColor,
                                         "g_FormatPackedARGBColor --> g_FormatRLEPackedARGBColor");
    default:
        return picture;
    }
}

t_Graphic g_CompressLZW(const t_Graphic& picture) {
    if (!takesLzw(picture.Format)) return picture;
    return withFormatAndData(picture, picture.Format + 100, compressLzw(picture.Data));
}
