// PNG pictures: every base format decoded back by libpng's own reader to the colours it stands for,
// the parameter chunk read back, and broken or foreign bytes that never yield a text or a crash.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/png_file.h"
#include "support/temp_folder.h"
#include "tools/files.h"
#include "window/window_table.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Decoded by libpng's simplified reader: a path of its own, independent of our writer.
std::vector<Rgba> decodeRgba(const Bytes& png, std::int64_t& width, std::int64_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<Rgba> pixels(std::size_t{image.width} * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = image.width;
    height = image.height;
    return pixels;
}

// The colour a pixel of the picture stands for.
Rgba expectedColour(const t_Graphic& picture, std::size_t pixel) {
    const std::uint8_t* data = picture.Data.data();
    auto palette = [](std::int64_t number) {
        const t_RGBColor colour = t_PaletteColor(number);
        return Rgba{colour.Red, colour.Green, colour.Blue, 255};
    };
    switch (picture.Format) {
    case g_FormatMonochrome:
        return palette(data[pixel] != 0 ? 15 : 0);
    case g_Format16Color:
        return palette(data[pixel] < 16 ? data[pixel] : 0);
    case g_FormatGrey:
        return Rgba{data[pixel], data[pixel], data[pixel], 255};
    case g_FormatRGBColor:
        return Rgba{data[3 * pixel], data[3 * pixel + 1], data[3 * pixel + 2], 255};
    case g_FormatAGrey:
        return Rgba{data[2 * pixel + 1], data[2 * pixel + 1], data[2 * pixel + 1], data[2 * pixel]};
    default:
        return Rgba{data[4 * pixel + 1], data[4 * pixel + 2], data[4 * pixel + 3], data[4 * pixel]};
    }
}

t_Graphic patterned(std::int64_t format, std::int64_t width, std::int64_t height) {
    static constexpr std::int64_t bytesPerPixel[] = {1, 1, 1, 3, 2, 4};
    t_Graphic picture;
    picture.Format = format;
    picture.Width = width;
    picture.Height = height;
    picture.Size = width * height;
    picture.Data.resize(static_cast<std::size_t>(width * height * bytesPerPixel[format]));
    for (std::size_t index = 0; index < picture.Data.size(); ++index)
        picture.Data[index] = static_cast<std::uint8_t>((index * 37 + index / 7) & 0xFF);
    if (format == g_Format16Color) picture.Data[0] = 200; // beyond the palette: black
    return picture;
}

TEST(PngFile, EveryBaseFormatDecodesToItsColours) {
    for (std::int64_t format = g_FormatMonochrome; format <= g_FormatARGBColor; ++format) {
        for (auto [width, height] : {std::pair<std::int64_t, std::int64_t>{1, 1}, {7, 3}, {33, 5}}) {
            SCOPED_TRACE("format " + std::to_string(format) + ", " + std::to_string(width) + " x " +
                         std::to_string(height));
            const t_Graphic picture = patterned(format, width, height);
            const Bytes png = encodePng(picture);
            ASSERT_TRUE(isPng(png));
            std::int64_t decodedWidth = 0;
            std::int64_t decodedHeight = 0;
            const std::vector<Rgba> pixels = decodeRgba(png, decodedWidth, decodedHeight);
            ASSERT_EQ(decodedWidth, width);
            ASSERT_EQ(decodedHeight, height);
            for (std::size_t pixel = 0; pixel < pixels.size(); ++pixel)
                ASSERT_EQ(pixels[pixel], expectedColour(picture, pixel)) << "pixel " << pixel;
        }
    }
}

TEST(PngFile, SixteenColourPicturesAreIndexedAtFourBits) {
    const Bytes png = encodePng(patterned(g_Format16Color, 9, 2));
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 4) << "bit depth in the header chunk";
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_PALETTE) << "colour type in the header chunk";
}

TEST(PngFile, ParameterTextReadsBackExactly) {
    const std::string text = "Korvitane v1\n03.März.2026 10:11:12\nMinimumRe = -2.4\nMaximumRe = 1.4\n"
                             "MinimumIm = -1.8\nMaximumIm = 1.8\nCalcDepth = 1000\nDrawDepth = 1000\n";
    const Bytes png = encodePng(patterned(g_Format16Color, 5, 4), text);
    EXPECT_EQ(pngParameterText(png), text);
    EXPECT_EQ(pngParameterText(encodePng(patterned(g_FormatRGBColor, 5, 4))), std::nullopt)
        << "a PNG without the chunk";
}

TEST(PngFile, RefusesWhatItCannotHold) {
    t_Graphic wrongLength = patterned(g_Format16Color, 4, 4);
    wrongLength.Data.pop_back();
    t_Graphic packed = patterned(g_Format16Color, 4, 4);
    packed.Format = g_FormatPacked16Color;
    EXPECT_TRUE(encodePng(wrongLength).empty());
    EXPECT_TRUE(encodePng(packed).empty());
    EXPECT_TRUE(encodePng(t_Graphic{}).empty());
}

// Cut at every length and with every byte flipped in turn: never a text that was not written, never
// a crash (the sanitizer build watches the reads).
TEST(PngFile, BrokenBytesGiveNoTextAndNoCrash) {
    const std::string text = "Korvitane v1\nzwei\n";
    const Bytes png = encodePng(patterned(g_Format16Color, 6, 3), text);
    for (std::size_t length = 0; length < png.size(); ++length) {
        const std::optional<std::string> found = pngParameterText(Bytes(png.begin(), png.begin() + length));
        if (found) {
            EXPECT_EQ(*found, text) << "cut at " << length;
        }
    }
    for (std::size_t at = 0; at < png.size(); ++at) {
        Bytes flipped = png;
        flipped[at] ^= 0x5A;
        const std::optional<std::string> found = pngParameterText(flipped);
        if (found) {
            EXPECT_EQ(found->size(), text.size()) << "flipped at " << at;
        }
    }
    EXPECT_EQ(pngParameterText(Bytes{'q', 'x', 'g', 'r'}), std::nullopt);
}

// The signature, a 1 x 1 header chunk and a chunk of the given type that declares length bytes but
// holds only a keyword and a few: the reader must refuse it before it takes that much memory.
Bytes declaringChunk(const char* type, std::uint32_t length) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto put32 = [&png](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    put32(13);
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    put32(1);
    put32(1);
    png.insert(png.end(), {8, 0, 0, 0, 0});
    put32(0x3A7E9B55); // the header chunk's CRC
    put32(length);
    png.insert(png.end(), type, type + 4);
    const std::string keyword = std::string(kPngParameterKeyword) + std::string(1, '\0') + "Korvitane v1";
    png.insert(png.end(), keyword.begin(), keyword.end());
    return png;
}

TEST(PngFile, ChunksBeyondAParameterFileAreRefusedUnread) {
    const TempFolder folder;
    for (const char* type : {"tEXt", "zTXt", "iTXt"}) {
        for (std::uint32_t length : {0x70000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 200000u}) {
            SCOPED_TRACE(std::string(type) + " declaring " + std::to_string(length) + " bytes");
            const std::string path = folder.file(std::string(type) + ".png");
            ASSERT_EQ(setbinarytofile(path, declaringChunk(type, length)), 0);
            EXPECT_EQ(pngParameterText(getbinaryfromfile(path)), std::nullopt);
        }
    }
    // A chunk that truly holds more than a parameter file may is refused; the largest file still reads.
    const std::string largest(64 * 1024, 'x');
    EXPECT_EQ(pngParameterText(encodePng(patterned(g_FormatGrey, 2, 2), largest)), largest);
    EXPECT_EQ(pngParameterText(encodePng(patterned(g_FormatGrey, 2, 2), largest + std::string(2048, 'y'))),
              std::nullopt);
}

} // namespace
