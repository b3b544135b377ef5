#include "tools/bit_packing.h"

#include <string>

#include "tools/log.h"

namespace {

// Bytes a packed picture needs, or nothing when a size is negative or the count does not fit.
std::optional<std::uint64_t> packedLength(std::int64_t width, std::int64_t height,
                                          std::int64_t pixelsPerByte) {
    if (width < 0 || height < 0) return std::nullopt;
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) + pixelsPerByte - 1) / pixelsPerByte;
    const std::uint64_t rows = static_cast<std::uint64_t>(height);
    if (rowBytes != 0 && rows > UINT64_MAX / rowBytes) return std::nullopt;
    return rowBytes * rows;
}

} // namespace

Bytes binarybooltopackedbool(const Bytes& data, std::int64_t width) {
    Bytes packed;
    if (data.empty()) return packed;
    packed.reserve(data.size() / 8 + 1);
    std::uint8_t group = 0;
    int bitsInGroup = 0;
    std::int64_t column = 0;
    for (const std::uint8_t pixel : data) {
        if (pixel != 0) group |= static_cast<std::uint8_t>(0x80u >> bitsInGroup);
        ++bitsInGroup;
        ++column;
        const bool rowComplete = column == width; // a width of 0 or less never completes a row
        if (bitsInGroup == 8 || rowComplete) {
            packed.push_back(group);
            group = 0;
            bitsInGroup = 0;
            if (rowComplete) column = 0;
        }
    }
    if (bitsInGroup != 0) {
        logLine("binarybooltopackedbool", "Appending one Byte = " + std::to_string(group));
        packed.push_back(group);
    }
    return packed;
}

Bytes binarynibbletopackednibble(const Bytes& data, std::int64_t width) {
    Bytes packed;
    if (data.empty()) return packed;
    packed.reserve(data.size() / 2 + 1);
    std::uint8_t pair = 0;
    bool highFilled = false;
    std::int64_t column = 0;
    for (const std::uint8_t pixel : data) {
        const std::uint8_t nibble = pixel & 0x0F;
        ++column;
        const bool rowComplete = column == width;
        if (highFilled) {
            packed.push_back(static_cast<std::uint8_t>(pair | nibble));
            highFilled = false;
        } else if (rowComplete) {
            packed.push_back(static_cast<std::uint8_t>(nibble << 4));
        } else {
            pair = static_cast<std::uint8_t>(nibble << 4);
            highFilled = true;
        }
        if (rowComplete) column = 0;
    }
    // A pixel left alone at the end without ending a row is dropped.
    return packed;
}

std::optional<Bytes> unpackBits(const Bytes& packed, std::int64_t width, std::int64_t height) {
    const std::optional<std::uint64_t> needed = packedLength(width, height, 8);
    if (!needed || *needed > packed.size()) return std::nullopt;
    if (width == 0 || height == 0) return Bytes{};
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    Bytes pixels;
    // width x height is at most 8 bytes per packed byte here, so the allocation is bounded by the input.
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* rowStart = packed.data() + static_cast<std::size_t>(row) * rowBytes;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::uint8_t bit = (rowStart[x / 8] >> (7 - x % 8)) & 1u;
            pixels.push_back(bit != 0 ? 15 : 0);
        }
    }
    return pixels;
}

std::optional<Bytes> unpackNibbles(const Bytes& packed, std::int64_t width, std::int64_t height) {
    const std::optional<std::uint64_t> needed = packedLength(width, height, 2);
    if (!needed || *needed > packed.size()) return std::nullopt;
    if (width == 0 || height == 0) return Bytes{};
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 1) / 2;
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* rowStart = packed.data() + static_cast<std::size_t>(row) * rowBytes;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::uint8_t byte = rowStart[x / 2];
            pixels.push_back(x % 2 == 0 ? static_cast<std::uint8_t>(byte >> 4)
                                        : static_cast<std::uint8_t>(byte & 0x0F));
        }
    }
    return pixels;
}
