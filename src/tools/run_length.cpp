/*
 * Encodes byte buffers as run-length streams of 1- to 4-byte units. Each public encoder counts
 * values across the input (whole units, or two bytes of each unit) and picks the least frequent
 * one as the marker. encodeRuns then writes the marker, copies units and short runs of other
 * values unchanged, and hands longer runs and every marker occurrence to writeRun. All writing
 * goes through a RunOutput, which appends at a cursor and must be finished to drop its spare room.
 * After a marker, count byte 1 to 3 repeats the marker; 4 to 239, 240 or 241 (the last two with a
 * 2- or 4-byte count) precede the repeated unit.
 */
#include "tools/run_length.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tools/log.h"
#include "tools/run_length_internal.h"

namespace {

// The largest count the 4-byte form after byte 241 can carry; writeRun splits anything longer.
constexpr std::uint64_t kLargestStoredCount = 0xFFFFFFFFu;

// Builds a big-endian value from the first UnitBytes bytes, so bytes 0x12, 0x34, 0x56 with
// UnitBytes 3 give 0x123456.
template <int UnitBytes>
std::uint32_t unitAt(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    for (int k = 0; k < UnitBytes; ++k) value = (value << 8) | bytes[k];
    return value;
}

// The output of an encoder: bytes written through a cursor into a buffer that grows by doubling.
class RunOutput {
  public:
    // The cursor starts at the target's current size, so everything written is appended after what
    // the target already held.
    explicit RunOutput(Bytes& target) : bytes_(target), used_(target.size()) {}

    // Room for at least count more bytes at the cursor.
    std::uint8_t* room(std::size_t count) {
        // Grows to double the size, or exactly to the need when that is larger: size 0 with used 0
        // and room(5) gives size 5. Bytes past the cursor are spare until finish.
        if (bytes_.size() - used_ < count) bytes_.resize(std::max(bytes_.size() * 2, used_ + count));
        return bytes_.data() + used_;
    }
    void advance(std::size_t count) { used_ += count; }
    // Trims the spare room that room() grew; without this call the target keeps trailing filler
    // bytes after the written data.
    void finish() { bytes_.resize(used_); }

    // Writes the low ByteCount bytes of value, most significant first; any higher bytes are
    // dropped.
    template <int ByteCount>
    void bigEndian(std::uint64_t value) {
        std::uint8_t* cursor = room(ByteCount);
        for (int k = 0; k < ByteCount; ++k)
            cursor[k] = static_cast<std::uint8_t>(value >> (8 * (ByteCount - 1 - k)));
        advance(ByteCount);
    }
    void byte(std::uint8_t value) {
        *room(1) = value;
        advance(1);
    }

  private:
    // Held by reference, so the target must outlive this RunOutput.
    Bytes& bytes_;
    std::size_t used_ = 0;
};

// Writes one run of count units; the encoders copy short runs of other values straight from the input.
template <int UnitBytes>
void writeRun(RunOutput& out, std::uint32_t marker, std::uint32_t value, std::uint64_t count,
              std::string_view routine) {
    // A 4-byte count cannot hold longer runs; they go out as several runs of the largest count.
    while (count > kLargestStoredCount) {
        // Example: a count of 2^32 + 2 gives one full run of 0xFFFFFFFF and leaves 3, which the
        // code below writes; the remainder is never zero.
        writeRun<UnitBytes>(out, marker, value, kLargestStoredCount, routine);
        count -= kLargestStoredCount;
    }
    // A short run of a non-marker value is cheapest as plain units; a marker run of 1 to 3 is
    // written as the marker and a count byte with no value after, because a bare marker unit opens
    // a run.
    if (count <= 3) {
        if (value != marker) {
            for (std::uint64_t k = 0; k < count; ++k) out.bigEndian<UnitBytes>(value);
            return;
        }
        out.bigEndian<UnitBytes>(marker);
        out.byte(static_cast<std::uint8_t>(count));
        // Only these short marker runs are logged, and only when a routine name was given.
        if (!routine.empty()) logLine(routine, std::to_string(count) + " elements appended.");
        return;
    }
    out.bigEndian<UnitBytes>(marker);
    // Example: a count of 1000 becomes the marker, byte 240, bytes 0x03 0xE8, then the value; a
    // count of 100 fits in the byte itself.
    if (count <= 239) {
        out.byte(static_cast<std::uint8_t>(count));
    } else if (count <= 65535) {
        out.byte(240);
        out.bigEndian<2>(count);
    } else {
        out.byte(241);
        out.bigEndian<4>(count);
    }
    out.bigEndian<UnitBytes>(value);
}

// High bit of every byte of x that is zero, and of no other byte.
std::uint64_t zeroBytes(std::uint64_t x) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    // Each byte of (x & low7) + low7 is at most 0xFE, so no carry crosses into the next byte, and
    // its high bit is set exactly when the low seven bits are nonzero. OR-ing in x covers bytes
    // whose own high bit is set. After the complement, only zero bytes keep a high bit, and low7
    // clears every other bit.
    return ~(((x & low7) + low7) | x | low7);
}

std::uint64_t eightBytesAt(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    // memcpy reads the unaligned bytes; native byte order does not matter, because every later
    // test compares byte lanes for equality.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Copies bytes eight at a time while none of them is the marker or starts a run of four or more,
// since those are written exactly as they stand; returns where the copying stopped.
std::size_t copyPlainBytes(RunOutput& out, const std::uint8_t* bytes, std::size_t start, std::size_t size,
                           std::uint8_t marker) {
    // The marker byte repeated in all eight lanes.
    const std::uint64_t markers = 0x0101010101010101ull * marker;
    // Eleven bytes are needed because w3 reads bytes start+3 through start+10.
    while (size - start >= 11) {
        const std::uint64_t w0 = eightBytesAt(bytes + start);
        const std::uint64_t w1 = eightBytesAt(bytes + start + 1);
        const std::uint64_t w2 = eightBytesAt(bytes + start + 2);
        const std::uint64_t w3 = eightBytesAt(bytes + start + 3);
        // Lane j is set when bytes start+j through start+j+3 are all equal, so a run of four that
        // starts in this block stops the copy even if it ends in the next one.
        const std::uint64_t runsOfFour = zeroBytes(w0 ^ w1) & zeroBytes(w1 ^ w2) & zeroBytes(w2 ^ w3);
        // Stops at the start of the whole block, leaving it to the unit-by-unit path in
        // encodeRuns, which returns here on its next pass.
        if ((runsOfFour | zeroBytes(w0 ^ markers)) != 0) break;
        std::memcpy(out.room(8), bytes + start, 8);
        out.advance(8);
        start += 8;
    }
    return start;
}

template <int UnitBytes>
Bytes encodeRuns(const Bytes& data, std::uint32_t marker, std::string_view routine) {
    Bytes encoded;
    RunOutput out(encoded);
    // Grows the buffer to about the input size plus slack up front, so typical outputs need no
    // regrowth; finish later trims it.
    out.room(data.size() + 64);
    // The stream opens with the marker so the decoder can recognise runs.
    out.bigEndian<UnitBytes>(marker);
    const std::uint8_t* bytes = data.data();
    // Bytes after the last full unit are never read; the public encoders only pass sizes that are
    // multiples of the unit.
    const std::size_t units = data.size() / UnitBytes;
    std::size_t start = 0;
    while (start < units) {
        if constexpr (UnitBytes == 1) {
            // Single bytes are bulk-copied first; where that stops, one run starting at start goes
            // through the path below before the loop comes back here.
            start = copyPlainBytes(out, bytes, start, units, static_cast<std::uint8_t>(marker));
            if (start == units) break;
        }
        const std::uint32_t value = unitAt<UnitBytes>(bytes + start * UnitBytes);
        std::size_t end = start + 1;
        while (end < units && unitAt<UnitBytes>(bytes + end * UnitBytes) == value) ++end;
        const std::size_t count = end - start;
        // Runs of one to three non-marker units cost no more as plain units, but even one marker
        // unit must be escaped as a run.
        if (count <= 3 && value != marker) {
            // Units are written exactly as they stood in the input.
            const std::size_t length = count * UnitBytes;
            // Room for the longest such copy, three units.
            std::memcpy(out.room(3 * UnitBytes), bytes + start * UnitBytes, length);
            out.advance(length);
        } else {
            writeRun<UnitBytes>(out, marker, value, count, routine);
        }
        start = end;
    }
    out.finish();
    return encoded;
}

std::string fourHexDigits(std::uint32_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(4, '0');
    // Keeps only the low 16 bits in upper-case hex, so 0x1A gives "001A".
    for (int k = 3; k >= 0; --k, value >>= 4) text[static_cast<std::size_t>(k)] = digits[value & 0xF];
    return text;
}

// Scans values upwards and keeps the first one with the smallest count below the input length.
std::uint32_t leastFrequent(const std::uint64_t* counts, std::size_t candidates, std::uint64_t inputBytes,
                            std::uint64_t& count) {
    // Starting at the input length means only a smaller count is taken. The strict comparison
    // keeps the lowest value on ties, and value 0 with the full length is returned if none
    // qualifies. Example: counts {5, 0, 0} give value 1 with count 0.
    std::uint32_t choice = 0;
    count = inputBytes;
    for (std::size_t value = 0; value < candidates; ++value) {
        if (counts[value] < count) {
            count = counts[value];
            choice = static_cast<std::uint32_t>(value);
        }
    }
    return choice;
}

// Counts of the 65,536 two-byte candidates taken at byteOffset of every unit, first byte high.
std::vector<std::uint64_t> countPairs(const Bytes& data, std::size_t unitBytes, std::size_t byteOffset) {
    std::vector<std::uint64_t> counts(65536, 0);
    const std::uint8_t* bytes = data.data() + byteOffset;
    const std::size_t units = data.size() / unitBytes;
    // The index is the first byte times 256 plus the second; byteOffset + 1 must lie inside the
    // unit.
    for (std::size_t unit = 0; unit < units; ++unit, bytes += unitBytes) ++counts[(bytes[0] << 8) | bytes[1]];
    return counts;
}

} // namespace

namespace run_length_internal {

void appendRun(Bytes& out, int unitBytes, std::uint32_t marker, std::uint32_t value, std::uint64_t count,
               std::string_view routine) {
    // Appends to the existing contents of out; every width other than 1, 2 or 3 is written as 4.
    RunOutput output(out);
    switch (unitBytes) {
    case 1:
        writeRun<1>(output, marker, value, count, routine);
        break;
    case 2:
        writeRun<2>(output, marker, value, count, routine);
        break;
    case 3:
        writeRun<3>(output, marker, value, count, routine);
        break;
    default:
        writeRun<4>(output, marker, value, count, routine);
        break;
    }
    output.finish();
}

} // namespace run_length_internal

Bytes binary8torle(const Bytes& data) {
    // Inputs under four bytes are returned unchanged.
    if (data.size() < 4) return data;
    // Four tables keep long runs of one byte from waiting on their own counter.
    std::array<std::array<std::uint64_t, 256>, 4> partial{};
    const std::size_t size = data.size();
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        ++partial[0][data[i]];
        ++partial[1][data[i + 1]];
        ++partial[2][data[i + 2]];
        ++partial[3][data[i + 3]];
    }
    // The 0 to 3 leftover bytes go to the first table.
    for (; i < size; ++i) ++partial[0][data[i]];
    std::array<std::uint64_t, 256> counts{};
    for (std::size_t value = 0; value < 256; ++value)
        counts[value] = partial[0][value] + partial[1][value] + partial[2][value] + partial[3][value];
    std::uint64_t markerCount = 0;
    // A count of zero means the marker byte never occurs, so no input byte needs escaping.
    const std::uint32_t marker = leastFrequent(counts.data(), counts.size(), size, markerCount);
    // The empty routine name keeps single-byte encoding from logging.
    return encodeRuns<1>(data, marker, {});
}

Bytes binary16torle(const Bytes& data) {
    // Inputs that are too short or of odd length are returned unchanged.
    if (data.size() < 8 || data.size() % 2 != 0) return data;
    const std::vector<std::uint64_t> counts = countPairs(data, 2, 0);
    std::uint64_t markerCount = 0;
    const std::uint32_t marker = leastFrequent(counts.data(), counts.size(), data.size(), markerCount);
    logLine("binary16torle",
            std::to_string(markerCount) + " elements found: " + std::to_string(marker) + ".");
    return encodeRuns<2>(data, marker, "binary16torle");
}

Bytes binary24torle(const Bytes& data) {
    logLine("binary24torle", "Size " + std::to_string(data.size()) + " bytes.");
    if (data.size() < 12 || data.size() % 3 != 0) return data;
    const std::vector<std::uint64_t> counts = countPairs(data, 3, 0);
    std::uint64_t markerCount = 0;
    const std::uint32_t pair = leastFrequent(counts.data(), counts.size(), data.size(), markerCount);
    logLine("binary24torle", std::to_string(markerCount) + " elements found: $" + fourHexDigits(pair) + ".");
    // Only a unit whose first two bytes are the rarest pair can equal this marker, so the marker
    // occurs as a unit at most markerCount times.
    return encodeRuns<3>(data, (pair << 8) | 0x55u, "binary24torle");
}

Bytes binary32torle(const Bytes& data) {
    if (data.size() < 16 || data.size() % 4 != 0) return data;
    // Here the pair counted is bytes 1 and 2 of each 4-byte unit.
    const std::vector<std::uint64_t> counts = countPairs(data, 4, 1);
    std::uint64_t markerCount = 0;
    const std::uint32_t pair = leastFrequent(counts.data(), counts.size(), data.size(), markerCount);
    logLine("binary32torle", std::to_string(markerCount) + " elements found: $" + fourHexDigits(pair) + ".");
    // The marker is byte 0x55, the rarest middle pair, then 0x55 again, so it occurs at most
    // markerCount times.
    return encodeRuns<4>(data, 0x55000055u | (pair << 8), "binary32torle");
}
