/*
 * Turns font files into t_Font records: the bytes come from the resource folder, the first byte
 * gives the header length, bytes 1 to 4 must be the identifier, and fixed header offsets fill the
 * fields. Everything after the header becomes Data, which t_FontDecompress LZW-unpacks for formats
 * 100 and 102, turning them into 0 and 2. An empty file yields an empty record, and a refused one
 * a record holding only the header size and identifier; both cases log a line.
 */
#include "window/font.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/platform.h"
#include "tools/files.h"
#include "tools/log.h"
#include "tools/lzw.h"

namespace {
constexpr std::int64_t kFormatMonochrome = 0;
constexpr std::int64_t kFormatGrey = 2;
// The LZW formats are the plain ones plus 100; t_FontDecompress maps them back.
constexpr std::int64_t kFormatLzwMonochrome = 100;
constexpr std::int64_t kFormatLzwGrey = 102;

// Header fields sit at fixed offsets; a field beyond the end of a short file reads as 0.
std::uint8_t byteAt(const Bytes& bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

// Reads length bytes, most significant first, or gives 0 when they do not all fit: bytes 00 00 01
// 02 give 258.
std::int64_t bigEndianAt(const Bytes& bytes, std::size_t offset, std::size_t length) {
    if (bytes.size() < offset + length) return 0;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < length; ++i) value = value * 256 + bytes[offset + i];
    return value;
}

// Glyph data holds Width x Height bytes for each of the 256 codes at most.
std::uint64_t largestGlyphData(const t_Font& font) {
    const auto side = [](std::int64_t value) {
        return static_cast<std::uint64_t>(std::clamp<std::int64_t>(value, 0, 255));
    };
    // Each side is clamped to 0..255; an 8 by 16 font allows 256 x 8 x 16 = 32768 bytes.
    return 256 * side(font.Width) * side(font.Height);
}

// A record that carries only what was read before the file was refused.
t_Font refusedFont(std::int64_t headerSize, Bytes identifier) {
    t_Font font = emptyFont();
    font.HeaderSize = headerSize;
    font.Identifier = std::move(identifier);
    return font;
}
} // namespace

t_Font emptyFont() {
    return t_Font{};
}

t_Font loadFontFile(const std::string& path, const std::string& fileName) {
    return fontFromFileBytes(getbinaryfromfile(path, kFontFileLargestBytes), fileName);
}

t_Font fontFromFileBytes(const Bytes& file, const std::string& fileName) {
    if (file.empty()) {
        logLine("t_LoadFontResource", "Could not load file „" + fileName + "“");
        return emptyFont();
    }
    const std::size_t headerSize = file[0];
    // A file shorter than its own header is refused with the expected identifier, not with bytes
    // from the file.
    if (file.size() < headerSize) {
        logLine("t_LoadFontResource", "Invalid header size");
        return refusedFont(static_cast<std::int64_t>(headerSize), Bytes{'q', 'x', 'f', 'n'});
    }
    const auto identifierEnd =
        file.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(file.size(), 5));
    // Bytes 1 to 4, or fewer in a file under 5 bytes, which then fails the comparison.
    const Bytes identifier(file.begin() + 1, identifierEnd);
    if (identifier != Bytes{'q', 'x', 'f', 'n'}) {
        logLine("t_LoadFontResource", "Invalid file type");
        return refusedFont(static_cast<std::int64_t>(headerSize), identifier);
    }
    t_Font font;
    font.HeaderSize = static_cast<std::int64_t>(headerSize);
    font.Identifier = identifier;
    // Offsets: 5 format, 6 to 9 size, 10 start, 11 end, 12 width, 13 height, 14 and 15 reserved;
    // Data starts at headerSize.
    font.Format = byteAt(file, 5);
    font.Size = bigEndianAt(file, 6, 4);
    font.Start = byteAt(file, 10);
    font.End = byteAt(file, 11);
    font.Width = byteAt(file, 12);
    font.Height = byteAt(file, 13);
    font.Reserved = bigEndianAt(file, 14, 2);
    font.Data.assign(file.begin() + static_cast<std::ptrdiff_t>(headerSize), file.end());
    return t_FontDecompress(font);
}

t_Font t_LoadFontResource(const std::string& fileName) {
    return loadFontFile(platform::resourceFolder() + "/" + fileName, fileName);
}

t_Font t_FontDecompress(const t_Font& font) {
    if (font.Format != kFormatLzwGrey && font.Format != kFormatLzwMonochrome) return font;
    t_Font decompressed = font;
    if (!font.Data.empty()) {
        // The first data byte goes to lzwpackedtounpacked as its second argument; the rest is the
        // packed stream.
        const Bytes packed(font.Data.begin() + 1, font.Data.end());
        decompressed.Data =
            lzwunpackedtotext(lzwpackedtounpacked(packed, font.Data[0]), largestGlyphData(font));
    }
    // The format changes even when Data is empty.
    decompressed.Format = font.Format == kFormatLzwGrey ? kFormatGrey : kFormatMonochrome;
    return decompressed;
}
