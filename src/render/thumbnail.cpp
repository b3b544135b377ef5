#include "render/thumbnail.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "graphics/graphic_reader.h"
#include "graphics/png_file.h"
#include "program/program.h"
#include "render/render_picture.h"
#include "tools/files.h"
#include "window/window_table.h"

namespace {

using Argb = std::array<std::uint8_t, 4>;

Argb pixelOf(const t_Graphic& picture, std::size_t pixel) {
    const std::uint8_t* data = picture.Data.data();
    const auto palette = [](std::int64_t number) {
        const t_RGBColor colour = t_PaletteColor(number);
        return Argb{255, colour.Red, colour.Green, colour.Blue};
    };
    switch (picture.Format) {
    case g_FormatMonochrome: return palette(data[pixel] != 0 ? 15 : 0);
    case g_Format16Color: return palette(data[pixel] < 16 ? data[pixel] : 0);
    case g_FormatGrey: return Argb{255, data[pixel], data[pixel], data[pixel]};
    case g_FormatRGBColor: return Argb{255, data[3 * pixel], data[3 * pixel + 1], data[3 * pixel + 2]};
    case g_FormatAGrey: return Argb{data[2 * pixel], data[2 * pixel + 1], data[2 * pixel + 1], data[2 * pixel + 1]};
    default: return Argb{data[4 * pixel], data[4 * pixel + 1], data[4 * pixel + 2], data[4 * pixel + 3]};
    }
}

bool isGraphicFile(const Bytes& start) {
    return start.size() >= 5 && std::memcmp(start.data() + 1, "qxgr", 4) == 0;
}

std::string thumbnailOfGraphic(const Bytes& bytes, const std::string& output, std::int64_t size) {
    const GraphicReadResult read = readGraphic(bytes);
    if (!read.Error.empty()) return read.Error;
    const Bytes png = encodePng(scaledToFit(read.Graphic, size));
    if (png.empty()) return "the picture cannot be converted";
    const std::int64_t error = setbinarytofile(output, png);
    return error == 0 ? std::string() : "cannot write " + output + ": " + std::strerror(static_cast<int>(error));
}

std::string thumbnailOfParameters(const Bytes& bytes, const std::string& output, std::int64_t size) {
    const ParameterFileValues values = readParameterText(bytes);
    if (values.Problem != ParameterFileProblem::None) return "not a Korvitane parameter file";
    RenderRequest request;
    takeParameterValues(request, values);
    // The shape of the program's 1280 x 800 picture window, its longer side the thumbnail's size.
    request.Width = size;
    request.Height = std::max<std::int64_t>(1, (size * 800 + 640) / 1280);
    request.Output = output;
    const std::int64_t error = writeRenderedPicture(request, renderPicture(request));
    return error == 0 ? std::string() : "cannot write " + output + ": " + std::strerror(static_cast<int>(error));
}

} // namespace

t_Graphic scaledToFit(const t_Graphic& picture, std::int64_t size) {
    const std::int64_t longer = std::max(picture.Width, picture.Height);
    const std::int64_t width = std::max<std::int64_t>(1, (picture.Width * size + longer / 2) / longer);
    const std::int64_t height = std::max<std::int64_t>(1, (picture.Height * size + longer / 2) / longer);
    t_Graphic scaled;
    scaled.Format = g_FormatARGBColor;
    scaled.Width = width;
    scaled.Height = height;
    scaled.Size = width * height;
    scaled.Data.resize(static_cast<std::size_t>(4 * width * height));
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t top = y * picture.Height / height;
        const std::int64_t bottom = std::max(top + 1, (y + 1) * picture.Height / height);
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t left = x * picture.Width / width;
            const std::int64_t right = std::max(left + 1, (x + 1) * picture.Width / width);
            std::uint64_t sum[4] = {};
            for (std::int64_t sy = top; sy < bottom; ++sy)
                for (std::int64_t sx = left; sx < right; ++sx) {
                    const Argb pixel = pixelOf(picture, static_cast<std::size_t>(sy * picture.Width + sx));
                    for (int channel = 0; channel < 4; ++channel) sum[channel] += pixel[channel];
                }
            const std::uint64_t count = static_cast<std::uint64_t>((bottom - top) * (right - left));
            std::uint8_t* target = scaled.Data.data() + 4 * (y * width + x);
            for (int channel = 0; channel < 4; ++channel)
                target[channel] = static_cast<std::uint8_t>((sum[channel] + count / 2) / count);
        }
    }
    return scaled;
}

std::string writeThumbnail(const std::string& input, const std::string& output, std::int64_t size) {
    if (filekind(input) != 1) return "cannot open " + input;
    const Bytes bytes = getbinaryfromfile(input);
    if (bytes.empty()) return "cannot read " + input;
    if (isGraphicFile(bytes)) return thumbnailOfGraphic(bytes, output, size);
    return thumbnailOfParameters(bytes, output, size);
}
