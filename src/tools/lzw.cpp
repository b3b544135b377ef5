/*
 * Packs LZW codes into bytes with the most significant bit first, unpacks them again, and frames a
 * compressed stream as one width byte followed by the packed codes. compressLzw takes codes and
 * width from texttolzwunpacked; decompressLzw reads the width, unpacks, and decodes with
 * lzwunpackedtotext under a byte limit.
 */
#include "tools/lzw.h"

namespace {

std::uint64_t lowBitsMask(std::int64_t width) {
    // Callers keep width within 1 to 32, so the shift stays below 64; width 3 gives 0b111.
    return (std::uint64_t{1} << width) - 1;
}

// Reads MSB-first codes of width bits; leftover bits that make no whole code are ignored.
LzwCodes unpackCodes(const std::uint8_t* packed, std::size_t size, std::int64_t width) {
    if (width < 1 || width > 32) return {};
    const std::uint64_t mask = lowBitsMask(width);
    const int codeBits = static_cast<int>(width);
    // Only whole codes are counted: 3 bytes at width 9 give 24 / 9 = 2 codes, and the last 6 bits
    // are ignored.
    LzwCodes codes(size * 8 / static_cast<std::size_t>(width));
    std::size_t read = 0;
    std::uint64_t pending = 0;
    int pendingBits = 0;
    for (std::size_t k = 0; k < size; ++k) {
        // Older bits shift out of the top of pending, but the mask keeps only the code being
        // taken.
        pending = (pending << 8) | packed[k];
        pendingBits += 8;
        while (pendingBits >= codeBits && read < codes.size()) {
            pendingBits -= codeBits;
            codes[read++] = static_cast<std::uint32_t>((pending >> pendingBits) & mask);
        }
    }
    return codes;
}

} // namespace

Bytes lzwunpackedtopacked(const LzwCodes& codes, std::int64_t width) {
    if (codes.empty() || width < 1 || width > 32) return {};
    const std::uint64_t mask = lowBitsMask(width);
    const int codeBits = static_cast<int>(width);
    // Rounds up to whole bytes: 3 codes of 9 bits are 27 bits, which take 4 bytes.
    Bytes out((codes.size() * static_cast<std::size_t>(width) + 7) / 8);
    std::size_t written = 0;
    std::uint64_t pending = 0; // the low pendingBits bits are waiting for output
    int pendingBits = 0;
    for (const std::uint32_t code : codes) {
        pending = (pending << codeBits) | (code & mask);
        pendingBits += codeBits;
        while (pendingBits >= 8) {
            pendingBits -= 8;
            out[written++] = static_cast<std::uint8_t>(pending >> pendingBits);
        }
    }
    // The leftover bits go to the top of the last byte with zeros below; at 27 bits, 3 bits remain
    // and are shifted up by 5.
    if (pendingBits > 0) out[written] = static_cast<std::uint8_t>(pending << (8 - pendingBits));
    return out;
}

LzwCodes lzwpackedtounpacked(const Bytes& packed, std::int64_t width) {
    return unpackCodes(packed.data(), packed.size(), width);
}

Bytes compressLzw(const Bytes& data) {
    if (data.empty()) return {};
    const LzwUnpacked unpacked = texttolzwunpacked(data);
    // The stream starts with the code width. Empty input gives an empty stream with no width byte,
    // and decompressLzw turns that back into empty bytes.
    Bytes stream{static_cast<std::uint8_t>(unpacked.CodeWidth)};
    const Bytes packed = lzwunpackedtopacked(unpacked.Codes, unpacked.CodeWidth);
    stream.insert(stream.end(), packed.begin(), packed.end());
    return stream;
}

Bytes decompressLzw(const Bytes& stream, std::uint64_t limitBytes) {
    if (stream.empty()) return {};
    const std::int64_t width = stream[0];
    if (width < 8 || width > 32) return {}; // the writer never chooses fewer than 8 bits
    return lzwunpackedtotext(unpackCodes(stream.data() + 1, stream.size() - 1, width), limitBytes);
}
