// Unpacking rows of bits and nibbles: the pixels come to width x height, and packing them again gives
// the rows back with their unused low bits cleared.
#include <optional>

#include "fuzz_target.h"
#include "tools/bit_packing.h"

namespace {

// The first rows of packed, rowBytes each, with the bits past width cleared in each row's last byte.
Bytes rowsWithClearedPadding(const Bytes& packed, std::size_t rowBytes, std::size_t rows, unsigned usedBits) {
    Bytes rowsOut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(rowBytes * rows));
    if (usedBits % 8 != 0)
        for (std::size_t row = 1; row <= rows; ++row)
            rowsOut[row * rowBytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - usedBits % 8));
    return rowsOut;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const bool nibbles = data[0] & 0x80;
    const std::int64_t width = (data[0] & 0x7F) + 1;
    const std::int64_t height = data[1] % 64 + 1;
    const Bytes packed = fuzzBytes(data + 2, size - 2);
    const auto pixels = static_cast<std::size_t>(width * height);
    const auto rows = static_cast<std::size_t>(height);
    const std::size_t rowBytes = static_cast<std::size_t>(nibbles ? (width + 1) / 2 : (width + 7) / 8);
    const std::optional<Bytes> unpacked =
        nibbles ? unpackNibbles(packed, width, height) : unpackBits(packed, width, height);
    fuzzCheck(unpacked.has_value() == (packed.size() >= rowBytes * rows),
              "refused exactly when rows are missing");
    if (!unpacked) return 0;
    fuzzCheck(unpacked->size() == pixels, "width x height pixels");
    for (const std::uint8_t pixel : *unpacked)
        fuzzCheck(nibbles ? pixel < 16 : (pixel == 0 || pixel == 15), "pixel values of the format");
    const Bytes repacked =
        nibbles ? binarynibbletopackednibble(*unpacked, width) : binarybooltopackedbool(*unpacked, width);
    const unsigned usedBits = static_cast<unsigned>(nibbles ? width * 4 : width);
    fuzzCheck(repacked == rowsWithClearedPadding(packed, rowBytes, rows, usedBits),
              "packing gives the rows back");
    return 0;
}
