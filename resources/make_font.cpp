// Writes the two 16 x 32 bitmap fonts: "MenloBold 16x32.font" (LZW-compressed grey) and
// "MenloRegular 16x32.font" (uncompressed grey), or with --preview a picture of a sample screen.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "font_maker.h"
#include "tools/lzw.h"

namespace {
using fontmaker::Glyphs;

constexpr std::uint8_t kFormatGrey = 2;
constexpr std::uint8_t kFormatLzwGrey = 102;

bool buildGlyphs(const std::string& fontPath, Glyphs& glyphs) {
    glyphs = fontmaker::emptyGlyphs();
    if (!fontmaker::renderOutlineGlyphs(fontPath, glyphs)) {
        std::fprintf(stderr, "make_font: cannot render %s\n", fontPath.c_str());
        return false;
    }
    fontmaker::drawGraphicGlyphs(glyphs);
    return true;
}

// Header: size 16, "qxfn", format, glyph byte count, codes 0 to 255, cell size, 0; big-endian.
Bytes fontFile(const Glyphs& glyphs, std::uint8_t format) {
    const auto count = static_cast<std::uint32_t>(glyphs.size());
    Bytes file{16,
               'q',
               'x',
               'f',
               'n',
               format,
               static_cast<std::uint8_t>(count >> 24),
               static_cast<std::uint8_t>(count >> 16),
               static_cast<std::uint8_t>(count >> 8),
               static_cast<std::uint8_t>(count),
               0,
               255,
               fontmaker::kCellWidth,
               fontmaker::kCellHeight,
               0,
               0};
    const Bytes data = format == kFormatLzwGrey ? compressLzw(glyphs) : glyphs;
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "make_font: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

int usage() {
    std::fprintf(stderr, "usage: make_font BOLD.ttf REGULAR.ttf OUTFOLDER\n"
                         "       make_font --preview OUT.pgm BOLD.ttf REGULAR.ttf [TEXT...]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool preview = !args.empty() && args[0] == "--preview";
    if (preview ? args.size() < 4 : args.size() != 3) return usage();
    const std::size_t first = preview ? 2 : 0;
    Glyphs bold;
    Glyphs regular;
    if (!buildGlyphs(args[first], bold) || !buildGlyphs(args[first + 1], regular)) return 1;
    if (preview) {
        const std::vector<std::string> lines(args.begin() + 4, args.end());
        return fontmaker::writePreview(args[1], bold, regular, lines) ? 0 : 1;
    }
    const std::string folder = args[2];
    const bool written = writeFile(folder + "/MenloBold 16x32.font", fontFile(bold, kFormatLzwGrey)) &&
                         writeFile(folder + "/MenloRegular 16x32.font", fontFile(regular, kFormatGrey));
    return written ? 0 : 1;
}
