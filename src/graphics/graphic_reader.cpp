#include "graphics/graphic_reader.h"

#include <optional>

#include "graphics/graphic_file.h"
#include "tools/bit_packing.h"
#include "tools/lzw.h"
#include "tools/run_length.h"

namespace {

// Bytes of the run-length codec's input: the base pixels, or their packed form.
std::uint64_t lengthBeforeRunLength(const FormatEntry& steps, const t_Graphic& header) {
    const std::optional<std::uint64_t> length =
        steps.packed ? packedDataLength(steps.beforeRunLength(), header.Width, header.Height)
                     : unpackedDataLength(steps.base, header.Width, header.Height);
    return length.value_or(0); // sizes are checked to be 1..8192 before this is asked
}

// The codecs hand back input of fewer than four units or of broken units as it was.
bool codecEncodes(std::uint64_t length, int unitBytes) {
    const std::uint64_t unit = static_cast<std::uint64_t>(unitBytes);
    return length >= 4 * unit && length % unit == 0;
}

// The run-length codecs add at most one byte per marker unit they meet, and the marker is the least
// frequent of at least 256 candidates: twice the input and a little is a generous bound.
std::uint64_t largestRunLengthOutput(std::uint64_t input) {
    return 2 * input + 64;
}

// Whole bytes after the last complete code of a stored LZW stream (its writer leaves none); a width
// the codec does not use is left for the decoder to refuse.
std::uint64_t bytesAfterLastCode(const Bytes& stream) {
    const std::uint64_t width = stream[0];
    if (width < 8 || width > 32) return 0;
    const std::uint64_t packedBytes = stream.size() - 1;
    const std::uint64_t codes = packedBytes * 8 / width;
    return packedBytes - (codes * width + 7) / 8;
}

std::string byteCount(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::string sizeText(const t_Graphic& header) {
    return std::to_string(header.Width) + " x " + std::to_string(header.Height);
}

std::string formatText(std::int64_t code) {
    return "format " + std::to_string(code);
}

GraphicReadResult failure(const t_Graphic& header, std::string error) {
    t_Graphic withoutData = header;
    withoutData.Data.clear();
    return GraphicReadResult{std::move(withoutData), std::move(error)};
}

std::string lengthMismatch(const t_Graphic& header, const char* what, std::uint64_t found,
                           std::uint64_t needed) {
    return std::string(what) + " holds " + byteCount(found) + " where " + sizeText(header) + " pixels in " +
           formatText(header.Format) + " need " + std::to_string(needed);
}

// Undoes the run-length step: the codec's input of exactly `length` bytes, or the reason it is not there.
std::optional<Bytes> undoRunLength(const Bytes& stored, const FormatEntry& steps, std::uint64_t length,
                                   const t_Graphic& header, std::string& error) {
    const RunLengthUnits units = runLengthUnits(steps.beforeRunLength());
    if (length < units.keptBytes || !codecEncodes(length - units.keptBytes, units.unitBytes)) {
        if (stored.size() == length) return stored;
        error = lengthMismatch(header, "the picture data", stored.size(), length);
        return std::nullopt;
    }
    if (stored.size() < units.keptBytes) {
        error = "the picture data ends before its transparency byte";
        return std::nullopt;
    }
    const Bytes stream(stored.begin() + static_cast<std::ptrdiff_t>(units.keptBytes), stored.end());
    const std::optional<Bytes> decoded = decodeRunLength(stream, units.unitBytes, length - units.keptBytes);
    if (!decoded) {
        error = "the run-length data is corrupt or does not come to the " + std::to_string(length) +
                " bytes that " + sizeText(header) + " pixels in " + formatText(header.Format) + " need";
        return std::nullopt;
    }
    Bytes result(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(units.keptBytes));
    result.insert(result.end(), decoded->begin(), decoded->end());
    return result;
}

// Formats 14 and 15: the shared alpha in front of every pixel again.
Bytes spreadSharedAlpha(const Bytes& packed, std::size_t otherBytes, std::size_t pixels) {
    Bytes pixelsOut;
    pixelsOut.reserve(pixels * (otherBytes + 1));
    const std::uint8_t alpha = packed[0];
    for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
        pixelsOut.push_back(alpha);
        const auto first = packed.begin() + 1 + static_cast<std::ptrdiff_t>(pixel * otherBytes);
        pixelsOut.insert(pixelsOut.end(), first, first + static_cast<std::ptrdiff_t>(otherBytes));
    }
    return pixelsOut;
}

// Undoes packing; the input has exactly the packed length, which the unpackers rely on.
Bytes unpack(const Bytes& packed, std::int64_t packedFormat, const t_Graphic& header) {
    const std::size_t pixels = static_cast<std::size_t>(header.Width * header.Height);
    switch (packedFormat) {
    case g_FormatPackedMonochrome:
        return unpackBits(packed, header.Width, header.Height).value_or(Bytes{});
    case g_FormatPacked16Color:
        return unpackNibbles(packed, header.Width, header.Height).value_or(Bytes{});
    case g_FormatPackedAGrey:
        return spreadSharedAlpha(packed, 1, pixels);
    default:
        return spreadSharedAlpha(packed, 3, pixels);
    }
}

} // namespace

GraphicReadResult readGraphicHeader(const Bytes& bytes) {
    t_Graphic header;
    if (bytes.size() < kGraphicHeaderBytes)
        return failure(header, "the file ends inside the 16-byte header (" + byteCount(bytes.size()) + ")");
    header.HeaderSize = bytes[0];
    header.Identifier.assign(bytes.begin() + 1, bytes.begin() + 5);
    header.Format = bytes[5];
    header.Size = bigendian32(bytes, 6);
    header.Width = (bytes[10] << 8) | bytes[11];
    header.Height = (bytes[12] << 8) | bytes[13];
    header.Aux1 = bytes[14] >> 4;
    header.Aux2 = bytes[14] & 0x0F;
    header.Reserved = bytes[15];
    if (header.Identifier != Bytes{'q', 'x', 'g', 'r'})
        return failure(header, "not a graphic file: the identifier is not \"qxgr\"");
    if (header.HeaderSize != static_cast<std::int64_t>(kGraphicHeaderBytes))
        return failure(header, "the header size is " + std::to_string(header.HeaderSize) + ", not 16");
    if (!formatEntry(header.Format))
        return failure(header, formatText(header.Format) + " is not a graphic format");
    if (header.Width == 0 || header.Height == 0)
        return failure(header, "the picture of " + sizeText(header) + " pixels is empty");
    if (header.Width > kGraphicLargestSide || header.Height > kGraphicLargestSide)
        return failure(header, "the picture of " + sizeText(header) + " pixels is larger than 8192 x 8192");
    if (header.Size != header.Width * header.Height)
        return failure(header,
                       "the pixel count " + std::to_string(header.Size) + " is not " + sizeText(header));
    return GraphicReadResult{header, ""};
}

std::uint64_t largestGraphicData(const t_Graphic& header) {
    const FormatEntry* steps = formatEntry(header.Format);
    if (!steps) return 0;
    std::uint64_t largest = lengthBeforeRunLength(*steps, header);
    if (steps->runLength) largest = largestRunLengthOutput(largest);
    // An LZW code stands for at least one byte and takes at most 32 bits, after the width byte.
    if (steps->lzw) largest = 1 + 4 * largest;
    return largest;
}

std::string storedLengthError(const t_Graphic& header, std::uint64_t storedBytes) {
    if (storedBytes <= largestGraphicData(header)) return "";
    return "the picture data (" + byteCount(storedBytes) + ") is longer than " + sizeText(header) +
           " pixels in " + formatText(header.Format) + " can take";
}

GraphicReadResult readGraphic(const Bytes& bytes) {
    GraphicReadResult result = readGraphicHeader(bytes);
    if (!result.Error.empty()) return result;
    const t_Graphic& header = result.Graphic;
    const FormatEntry& steps = *formatEntry(header.Format);
    const std::string lengthError = storedLengthError(header, bytes.size() - kGraphicHeaderBytes);
    if (!lengthError.empty()) return failure(header, lengthError);
    Bytes data(bytes.begin() + static_cast<std::ptrdiff_t>(kGraphicHeaderBytes), bytes.end());

    const std::uint64_t packedLength = lengthBeforeRunLength(steps, header);
    if (steps.lzw) {
        if (data.empty()) return failure(header, "the picture data is missing");
        const std::uint64_t extra = bytesAfterLastCode(data);
        if (extra != 0)
            return failure(header, "the LZW data has " + byteCount(extra) + " after its last code");
        const std::uint64_t limit = steps.runLength ? largestRunLengthOutput(packedLength) : packedLength;
        data = decompressLzw(data, limit);
        if (data.empty()) return failure(header, "the LZW data is corrupt or longer than the picture");
    }
    if (steps.runLength) {
        std::string error;
        std::optional<Bytes> decoded = undoRunLength(data, steps, packedLength, header, error);
        if (!decoded) return failure(header, error);
        data = std::move(*decoded);
    } else if (data.size() != packedLength) {
        return failure(header, lengthMismatch(header, steps.lzw ? "the LZW data" : "the picture data",
                                              data.size(), packedLength));
    }
    if (steps.packed) data = unpack(data, steps.beforeRunLength(), header);

    result.Graphic.Format = steps.base;
    result.Graphic.Data = std::move(data);
    return result;
}
