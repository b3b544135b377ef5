#include "tools/run_length.h"

#include <array>
#include <string>
#include <vector>

#include "tools/log.h"
#include "tools/run_length_internal.h"

namespace {

constexpr std::uint64_t kLargestStoredCount = 0xFFFFFFFFu;

template <int UnitBytes>
std::uint32_t unitAt(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    for (int k = 0; k < UnitBytes; ++k) value = (value << 8) | bytes[k];
    return value;
}

void appendBigEndian(Bytes& out, int byteCount, std::uint64_t value) {
    for (int shift = (byteCount - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Scans values upwards and keeps the first one with the smallest count below the input length.
std::uint32_t leastFrequent(const std::uint64_t* counts, std::size_t candidates, std::uint64_t inputBytes,
                            std::uint64_t& count) {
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

std::string fourHexDigits(std::uint32_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(4, '0');
    for (int k = 3; k >= 0; --k, value >>= 4) text[static_cast<std::size_t>(k)] = digits[value & 0xF];
    return text;
}

template <int UnitBytes>
Bytes encodeRuns(const Bytes& data, std::uint32_t marker, std::string_view routine) {
    Bytes out;
    out.reserve(data.size() + 16);
    appendBigEndian(out, UnitBytes, marker);
    const std::uint8_t* bytes = data.data();
    const std::size_t units = data.size() / UnitBytes;
    std::size_t start = 0;
    while (start < units) {
        const std::uint32_t value = unitAt<UnitBytes>(bytes + start * UnitBytes);
        std::size_t end = start + 1;
        while (end < units && unitAt<UnitBytes>(bytes + end * UnitBytes) == value) ++end;
        run_length_internal::appendRun(out, UnitBytes, marker, value, end - start, routine);
        start = end;
    }
    return out;
}

// Counts of the 65,536 two-byte candidates taken at byteOffset of every unit, first byte high.
std::vector<std::uint64_t> countPairs(const Bytes& data, std::size_t unitBytes, std::size_t byteOffset) {
    std::vector<std::uint64_t> counts(65536, 0);
    const std::uint8_t* bytes = data.data() + byteOffset;
    const std::size_t units = data.size() / unitBytes;
    for (std::size_t unit = 0; unit < units; ++unit, bytes += unitBytes) ++counts[(bytes[0] << 8) | bytes[1]];
    return counts;
}

} // namespace

namespace run_length_internal {

void appendRun(Bytes& out, int unitBytes, std::uint32_t marker, std::uint32_t value, std::uint64_t count,
               std::string_view routine) {
    // A 4-byte count cannot hold longer runs; they go out as several runs of the largest count.
    while (count > kLargestStoredCount) {
        appendRun(out, unitBytes, marker, value, kLargestStoredCount, routine);
        count -= kLargestStoredCount;
    }
    if (count <= 3) {
        if (value != marker) {
            for (std::uint64_t k = 0; k < count; ++k) appendBigEndian(out, unitBytes, value);
            return;
        }
        appendBigEndian(out, unitBytes, marker);
        out.push_back(static_cast<std::uint8_t>(count));
        if (!routine.empty()) logLine(routine, std::to_string(count) + " elements appended.");
        return;
    }
    appendBigEndian(out, unitBytes, marker);
    if (count <= 239) {
        out.push_back(static_cast<std::uint8_t>(count));
    } else if (count <= 65535) {
        out.push_back(240);
        appendBigEndian(out, 2, count);
    } else {
        out.push_back(241);
        appendBigEndian(out, 4, count);
    }
    appendBigEndian(out, unitBytes, value);
}

} // namespace run_length_internal

Bytes binary8torle(const Bytes& data) {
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
    for (; i < size; ++i) ++partial[0][data[i]];
    std::array<std::uint64_t, 256> counts{};
    for (std::size_t value = 0; value < 256; ++value)
        counts[value] = partial[0][value] + partial[1][value] + partial[2][value] + partial[3][value];
    std::uint64_t markerCount = 0;
    const std::uint32_t marker = leastFrequent(counts.data(), counts.size(), size, markerCount);
    return encodeRuns<1>(data, marker, {});
}

Bytes binary16torle(const Bytes& data) {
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
    return encodeRuns<3>(data, (pair << 8) | 0x55u, "binary24torle");
}

Bytes binary32torle(const Bytes& data) {
    if (data.size() < 16 || data.size() % 4 != 0) return data;
    const std::vector<std::uint64_t> counts = countPairs(data, 4, 1);
    std::uint64_t markerCount = 0;
    const std::uint32_t pair = leastFrequent(counts.data(), counts.size(), data.size(), markerCount);
    logLine("binary32torle", std::to_string(markerCount) + " elements found: $" + fourHexDigits(pair) + ".");
    return encodeRuns<4>(data, 0x55000055u | (pair << 8), "binary32torle");
}
