// korvitane-gr2png IN.gr OUT.png: turns a Korvitane graphic file into a PNG picture. Monochrome and
// 16-colour pictures take the palette's colours, grey stays grey, the alpha formats keep their alpha.
// Silent on success; otherwise one line on standard output and exit status 1.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "graphics/graphic_file.h"
#include "graphics/graphic_reader.h"
#include "tools/files.h"
#include "tools/files_internal.h"
#include "window/window_table.h"

namespace {

constexpr const char* kCommand = "korvitane-gr2png";

int fail(const std::string& message) {
    std::printf("%s: %s\n", kCommand, message.c_str());
    std::fflush(stdout);
    return 1;
}

QRgb paletteRgb(std::int64_t colourNumber) {
    const t_RGBColor colour = t_PaletteColor(colourNumber);
    return qRgb(colour.Red, colour.Green, colour.Blue);
}

// Reads up to count bytes from the start of the file; fewer when the file is shorter.
std::optional<Bytes> readStart(const std::string& path, std::uint64_t count, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    Bytes bytes(static_cast<std::size_t>(count));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    if (file.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

// The whole file, read only once its header is sound and its length fits the picture it announces.
GraphicReadResult readGraphicFileAt(const std::string& path, std::string& error) {
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    if (code && code != std::errc::no_such_file_or_directory) {
        error = "cannot open " + path + ": " + code.message();
        return {};
    }
    if (!std::filesystem::exists(status)) {
        error = "cannot open " + path + ": no such file";
        return {};
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path + " is not a file";
        return {};
    }
    const std::uint64_t fileBytes = std::filesystem::file_size(path, code);
    if (code) {
        error = "cannot read " + path + ": " + code.message();
        return {};
    }
    if (fileBytes > kLargestReadBytes) {
        error = path + " is larger than a graphic file can be (" + std::to_string(kLargestReadBytes) +
                " bytes)";
        return {};
    }
    std::optional<Bytes> start = readStart(path, kGraphicHeaderBytes, error);
    if (!start) return {};
    GraphicReadResult header = readGraphicHeader(*start);
    if (!header.Error.empty()) return header;
    const std::string lengthError = storedLengthError(header.Graphic, fileBytes - kGraphicHeaderBytes);
    if (!lengthError.empty()) {
        header.Error = lengthError;
        return header;
    }
    std::optional<Bytes> whole = readStart(path, fileBytes, error);
    if (!whole) return {};
    return readGraphic(*whole);
}

QImage imageOf(const t_Graphic& picture) {
    const int width = static_cast<int>(picture.Width);
    const int height = static_cast<int>(picture.Height);
    const std::uint8_t* data = picture.Data.data();
    switch (picture.Format) {
    case g_FormatMonochrome:
    case g_Format16Color: {
        QImage image(width, height, QImage::Format_Indexed8);
        QList<QRgb> colours;
        for (int number = 0; number < 16; ++number) colours.push_back(paletteRgb(number));
        image.setColorTable(colours);
        for (int y = 0; y < height; ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t value = data[y * width + x];
                // A monochrome pixel is set for any value but 0; colour numbers from 16 up are black.
                if (picture.Format == g_FormatMonochrome)
                    row[x] = value != 0 ? 15 : 0;
                else
                    row[x] = value < 16 ? value : 0;
            }
        }
        return image;
    }
    case g_FormatGrey: {
        QImage image(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y)
            std::copy(data + y * width, data + (y + 1) * width, image.scanLine(y));
        return image;
    }
    case g_FormatRGBColor: {
        QImage image(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y)
            std::copy(data + 3 * y * width, data + 3 * (y + 1) * width, image.scanLine(y));
        return image;
    }
    case g_FormatAGrey:
    case g_FormatARGBColor: {
        QImage image(width, height, QImage::Format_ARGB32);
        const int bytes = picture.Format == g_FormatAGrey ? 2 : 4;
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* pixel = data + bytes * (y * width + x);
                row[x] = bytes == 2 ? qRgba(pixel[1], pixel[1], pixel[1], pixel[0])
                                    : qRgba(pixel[1], pixel[2], pixel[3], pixel[0]);
            }
        }
        return image;
    }
    default:
        return {};
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: korvitane-gr2png IN.gr OUT.png");
    const std::string input = argv[1];
    const std::string output = argv[2];
    std::string error;
    const GraphicReadResult read = readGraphicFileAt(input, error);
    if (!error.empty()) return fail(error);
    if (!read.Error.empty()) return fail(input + ": " + read.Error);
    const QImage image = imageOf(read.Graphic);
    if (image.isNull()) return fail(input + ": the picture cannot be converted");
    // The PNG is made in memory and then replaces the output file whole, as the program saves.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return fail("cannot write " + output + ": " + writer.errorString().toStdString());
    const int written = files_internal::writeReplacing(
        output, reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size()));
    if (written != 0) return fail("cannot write " + output + ": " + std::strerror(written));
    return 0;
}
