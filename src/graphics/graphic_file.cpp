#include "graphics/graphic_file.h"

#include "tools/files.h"

namespace {

void putBigEndian(Bytes& bytes, std::size_t offset, std::uint64_t value, std::size_t length) {
    for (std::size_t k = 0; k < length; ++k)
        bytes[offset + k] = static_cast<std::uint8_t>(value >> (8 * (length - 1 - k)));
}

} // namespace

Bytes graphicFileBytes(const t_Graphic& picture) {
    // The header is HeaderSize zero bytes with the fields written in; a size that cannot hold the
    // fields, or that its one byte cannot state, gives the standard 16 bytes.
    const bool usableSize =
        picture.HeaderSize >= static_cast<std::int64_t>(kGraphicHeaderBytes) && picture.HeaderSize <= 255;
    const std::size_t headerBytes =
        usableSize ? static_cast<std::size_t>(picture.HeaderSize) : kGraphicHeaderBytes;
    Bytes bytes(headerBytes, 0);
    bytes.reserve(headerBytes + picture.Data.size());
    bytes[0] = static_cast<std::uint8_t>(picture.HeaderSize);
    for (std::size_t k = 0; k < 4 && k < picture.Identifier.size(); ++k) bytes[1 + k] = picture.Identifier[k];
    putBigEndian(bytes, 5, static_cast<std::uint64_t>(picture.Format), 1);
    putBigEndian(bytes, 6, static_cast<std::uint64_t>(picture.Size), 4);
    putBigEndian(bytes, 10, static_cast<std::uint64_t>(picture.Width), 2);
    putBigEndian(bytes, 12, static_cast<std::uint64_t>(picture.Height), 2);
    bytes[14] = static_cast<std::uint8_t>(((picture.Aux1 & 0x0F) << 4) | (picture.Aux2 & 0x0F));
    putBigEndian(bytes, 15, static_cast<std::uint64_t>(picture.Reserved), 1);
    bytes.insert(bytes.end(), picture.Data.begin(), picture.Data.end());
    return bytes;
}

std::int64_t g_WriteGraphicFile(const std::string& path, const t_Graphic& picture) {
    return setbinarytofile(path, graphicFileBytes(picture));
}
