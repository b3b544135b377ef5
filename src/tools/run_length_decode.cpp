/*
 * Rebuilds data from run-length streams. The first unit is read as the marker, then non-marker
 * units are copied and marker runs expanded until the input ends, every read going through a
 * bounds-checked StreamReader. Output is capped at a byte limit. A truncated or malformed stream,
 * or one whose output would pass the limit, yields nullopt rather than partial data.
 * decodeRunLength picks the unit width and, when given an expected size, requires exactly that
 * length.
 */
#include "tools/run_length.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads a stream front to back; every read is checked against the end first.
class StreamReader {
  public:
    explicit StreamReader(const Bytes& stream) : bytes_(stream.data()), size_(stream.size()) {}

    bool atEnd() const { return position_ == size_; }

    bool read(std::size_t count, std::uint64_t& value) {
        // position_ never exceeds size_, so the subtraction cannot wrap; on failure the position
        // is left where it was.
        if (size_ - position_ < count) return false;
        value = 0;
        for (std::size_t k = 0; k < count; ++k) value = (value << 8) | bytes_[position_ + k];
        position_ += count;
        return true;
    }

    // The pointer aims into the stream's own buffer and stays valid only while that stream lives
    // unchanged.
    const std::uint8_t* take(std::size_t count) {
        if (size_ - position_ < count) return nullptr;
        const std::uint8_t* start = bytes_ + position_;
        position_ += count;
        return start;
    }

  private:
    const std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
};

template <std::size_t UnitBytes>
std::optional<Bytes> decodeUnits(const Bytes& stream, std::uint64_t limitBytes) {
    StreamReader reader(stream);
    const std::uint8_t* marker = reader.take(UnitBytes);
    // A stream shorter than one unit has no marker, so an empty stream fails.
    if (marker == nullptr) return std::nullopt;
    Bytes out;
    // Reserves twice the input size as a guess, but never more than the limit.
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(limitBytes, stream.size() * 2)));
    // Appends count copies of unit, or refuses when that would pass the bound.
    const auto appendCopies = [&](const std::uint8_t* unit, std::uint64_t count) {
        // Counts reach at most 0xFFFFFFFF, so times four this cannot overflow 64 bits.
        const std::uint64_t bytes = count * UnitBytes;
        // Checking before every append keeps out.size() at or below limitBytes, which keeps this
        // subtraction from wrapping.
        if (bytes > limitBytes - out.size()) return false;
        if (bytes == 0) return true; // a run of count 0: nothing to copy, and no buffer to copy into
        const std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(bytes));
        std::uint8_t* destination = out.data() + start;
        if constexpr (UnitBytes == 1) {
            std::memset(destination, unit[0], static_cast<std::size_t>(bytes));
        } else {
            for (std::uint64_t k = 0; k < count; ++k, destination += UnitBytes)
                std::memcpy(destination, unit, UnitBytes);
        }
        return true;
    };
    while (!reader.atEnd()) {
        const std::uint8_t* unit = reader.take(UnitBytes);
        if (unit == nullptr) return std::nullopt;
        if (std::memcmp(unit, marker, UnitBytes) != 0) {
            if (!appendCopies(unit, 1)) return std::nullopt;
            continue;
        }
        std::uint64_t countByte = 0;
        if (!reader.read(1, countByte)) return std::nullopt;
        std::uint64_t count = countByte;
        // Counts 1 to 3 repeat the marker itself, and no value unit follows.
        if (countByte >= 1 && countByte <= 3) {
            if (!appendCopies(marker, count)) return std::nullopt;
            continue;
        }
        // Counts 0 and 242 to 255 are not valid encodings.
        if (countByte == 0 || countByte > 241) return std::nullopt;
        if (countByte == 240 && !reader.read(2, count)) return std::nullopt;
        if (countByte == 241 && !reader.read(4, count)) return std::nullopt;
        const std::uint8_t* value = reader.take(UnitBytes);
        // Example with 1-byte units: stream 00 41 00 05 42 00 02 decodes to 0x41, five 0x42 bytes,
        // then two 0x00 bytes.
        if (value == nullptr || !appendCopies(value, count)) return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<Bytes> decodeRunLength(const Bytes& stream, int unitBytes,
                                     std::optional<std::uint64_t> expectedBytes) {
    const std::uint64_t limit = expectedBytes.value_or(kRunLengthDefaultLimitBytes);
    std::optional<Bytes> decoded;
    switch (unitBytes) {
    case 1:
        decoded = decodeUnits<1>(stream, limit);
        break;
    case 2:
        decoded = decodeUnits<2>(stream, limit);
        break;
    case 3:
        decoded = decodeUnits<3>(stream, limit);
        break;
    case 4:
        decoded = decodeUnits<4>(stream, limit);
        break;
    default:
        // Unit widths other than 1 to 4 are rejected.
        return std::nullopt;
    }
    if (decoded && expectedBytes && decoded->size() != *expectedBytes) return std::nullopt;
    return decoded;
}
