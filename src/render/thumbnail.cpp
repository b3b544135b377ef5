#include "render/thumbnail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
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
    case g_FormatMonochrome:
        return palette(data[pixel] != 0 ? 15 : 0);
    case g_Format16Color:
        return palette(data[pixel] < 16 ? data[pixel] : 0);
    case g_FormatGrey:
        return Argb{255, data[pixel], data[pixel], data[pixel]};
    case g_FormatRGBColor:
        return Argb{255, data[3 * pixel], data[3 * pixel + 1], data[3 * pixel + 2]};
    case g_FormatAGrey:
        return Argb{data[2 * pixel], data[2 * pixel + 1], data[2 * pixel + 1], data[2 * pixel + 1]};
    default:
        return Argb{data[4 * pixel], data[4 * pixel + 1], data[4 * pixel + 2], data[4 * pixel + 3]};
    }
}

// The largest graphic file taken for a thumbnail, and the largest picture decoded: an 8192 x 8192
// picture of one byte a pixel, the largest that korvitane-render writes. Together they keep the
// decoding within about a second of CPU; a header asking for more is refused before any decoding.
constexpr std::uint64_t kLargestGraphicFileBytes = std::uint64_t{8} << 20;
constexpr std::uint64_t kLargestDecodedBytes = std::uint64_t{64} << 20;

bool isGraphicFile(const Bytes& start) {
    return start.size() >= 5 && std::memcmp(start.data() + 1, "qxgr", 4) == 0;
}

std::string tooLargeGraphicFile() {
    return "the graphic file is larger than " + std::to_string(kLargestGraphicFileBytes) + " bytes";
}

std::int64_t processCpuMs() {
    timespec time{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<std::int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
}

ThumbnailResult thumbnailOfGraphic(const Bytes& bytes, std::int64_t size) {
    if (bytes.size() > kLargestGraphicFileBytes) return {{}, tooLargeGraphicFile()};
    const GraphicReadResult header = readGraphicHeader(bytes);
    if (!header.Error.empty()) return {{}, header.Error};
    const FormatEntry* entry = formatEntry(header.Graphic.Format);
    const std::optional<std::uint64_t> decoded =
        entry ? unpackedDataLength(entry->base, header.Graphic.Width, header.Graphic.Height) : std::nullopt;
    if (!decoded || *decoded > kLargestDecodedBytes) return {{}, "the picture is too large for a thumbnail"};
    const GraphicReadResult read = readGraphic(bytes);
    if (!read.Error.empty()) return {{}, read.Error};
    Bytes png = encodePng(scaledToFit(read.Graphic, size));
    if (png.empty()) return {{}, "the picture cannot be converted"};
    return {std::move(png), {}};
}

ThumbnailResult thumbnailOfParameters(const Bytes& bytes, std::int64_t size, const ThumbnailBounds& bounds) {
    if (bytes.size() > kParameterFileLargestBytes) return {{}, "not a Korvitane parameter file"};
    const ParameterFileValues values = readParameterText(bytes);
    if (values.Problem != ParameterFileProblem::None) return {{}, "not a Korvitane parameter file"};
    RenderRequest request;
    takeParameterValues(request, values);
    // The shape of the program's 1280 x 800 picture window, its longer side the thumbnail's size.
    request.Width = size;
    request.Height = std::max<std::int64_t>(1, (size * 800 + 640) / 1280);
    request.CalcDepth = std::min(request.CalcDepth, bounds.largestDepth);
    const std::int64_t cpuEnd = processCpuMs() + bounds.cpuMs;
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(bounds.wallMs);
    const t_Graphic picture = renderPictureWhile(request, bounds.workers, [&] {
        return processCpuMs() < cpuEnd && std::chrono::steady_clock::now() < wallEnd;
    });
    Bytes png = renderedPng(request, picture);
    if (png.empty()) return {{}, "the picture cannot be converted"};
    return {std::move(png), {}};
}

// The first bytes of a regular file, enough to tell a graphic file, and its length; none when it is
// no regular file or cannot be read.
struct FileStart {
    Bytes bytes;
    std::uint64_t length = 0;
};

FileStart fileStart(const std::string& path, std::size_t count) {
    FileStart start;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return start;
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        start.length = static_cast<std::uint64_t>(status.st_size);
        start.bytes.resize(count);
        const ssize_t read = ::read(file, start.bytes.data(), count);
        start.bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    }
    ::close(file);
    return start;
}

// Written in place, not renamed over: the file manager reads the PNG through the descriptor it
// holds open on this path. A failed write leaves the file empty, never a PNG cut short.
int writeInPlace(const std::string& path, const Bytes& bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return errno;
    int error = 0;
    std::size_t written = 0;
    while (error == 0 && written < bytes.size()) {
        const ssize_t count = ::write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno != EINTR) error = errno;
        if (count == 0) error = EIO;
        if (count > 0) written += static_cast<std::size_t>(count);
    }
    if (error != 0 && ::ftruncate(file, 0) != 0) error = errno;
    if (::close(file) != 0 && error == 0) error = errno;
    return error;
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

ThumbnailResult thumbnailPng(const Bytes& input, std::int64_t size, const ThumbnailBounds& bounds) {
    if (size < 1 || size > kLargestThumbnailSide)
        return {{}, "the size must be from 1 to " + std::to_string(kLargestThumbnailSide)};
    if (input.empty()) return {{}, "the file is empty"};
    if (isGraphicFile(input)) return thumbnailOfGraphic(input, size);
    return thumbnailOfParameters(input, size, bounds);
}

std::string writeThumbnail(const std::string& input, const std::string& output, std::int64_t size) {
    if (filekind(input) != 1) return "cannot open " + input;
    // A graphic file is read up to its cap; anything else is read as a parameter file, up to its cap.
    const FileStart start = fileStart(input, 5);
    const bool graphic = isGraphicFile(start.bytes);
    const Bytes bytes = graphic ? getbinaryfromfile(input, kLargestGraphicFileBytes)
                                : gettextfromfile(input, kParameterFileLargestBytes);
    if (graphic && start.length > kLargestGraphicFileBytes) return tooLargeGraphicFile();
    if (!graphic && start.length > kParameterFileLargestBytes)
        return "not a Korvitane parameter file: larger than " + std::to_string(kParameterFileLargestBytes) +
               " bytes";
    if (bytes.empty()) return "cannot read " + input;
    const ThumbnailResult thumbnail = thumbnailPng(bytes, size);
    if (!thumbnail.Error.empty()) return thumbnail.Error;
    const int error = writeInPlace(output, thumbnail.Png);
    return error == 0 ? std::string() : "cannot write " + output + ": " + std::strerror(error);
}
