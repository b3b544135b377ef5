#pragma once
// Files and PNG pictures read back in tests: the bytes of a file, a PNG decoded by libpng's own
// simplified reader (a path independent of our writer), and its pixels as palette colour numbers.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/byte_strings.h"
#include "window/window_table.h"

// The whole file; empty when it cannot be read.
inline Bytes fileBytes(const std::string& path) {
    const std::string text = fileText(path);
    return Bytes(text.begin(), text.end());
}

struct DecodedPng {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<std::uint8_t> rgba;
};

inline DecodedPng decodePng(const Bytes& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    DecodedPng decoded;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return decoded;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(std::size_t{4} * image.width * image.height);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return decoded;
    decoded.width = image.width;
    decoded.height = image.height;
    decoded.rgba = std::move(rgba);
    return decoded;
}

// Colour numbers of an indexed PNG in the palette's colours; 255 for a colour not in it.
inline std::vector<std::uint8_t> paletteNumbers(const DecodedPng& decoded) {
    std::vector<std::uint8_t> numbers;
    for (std::size_t at = 0; at < decoded.rgba.size(); at += 4) {
        std::uint8_t found = 255;
        for (std::uint8_t number = 0; number < 16 && found == 255; ++number) {
            const t_RGBColor colour = t_PaletteColor(number);
            if (colour.Red == decoded.rgba[at] && colour.Green == decoded.rgba[at + 1] &&
                colour.Blue == decoded.rgba[at + 2])
                found = number;
        }
        numbers.push_back(found);
    }
    return numbers;
}
