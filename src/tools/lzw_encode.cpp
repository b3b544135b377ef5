#include "tools/lzw.h"

#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "tools/log.h"
#include "tools/numbers.h"

namespace {

constexpr std::size_t kProgressStrideBytes = 0x80000; // the clock is read only this often
constexpr std::int64_t kProgressIntervalMs = 1000;
constexpr std::uint64_t kLargestInputBytes = 0xFFFFFFFFull - 256; // keeps the codes within 32 bits

// The dictionary beyond the single bytes: (prefix code, next byte) -> code, open addressing with
// linear probing; code 0 marks a free slot, since entered codes start at 256.
class PhraseTable {
  public:
    PhraseTable() : slots_(kInitialSlots), mask_(kInitialSlots - 1) {}

    // The slot that holds (prefix, byte), or the free slot where it belongs.
    std::size_t find(std::uint32_t prefix, std::uint8_t byte) const {
        std::size_t index = hash(prefix, byte) & mask_;
        while (true) {
            const Slot& slot = slots_[index];
            if (slot.code == 0 || (slot.prefix == prefix && slot.byte == byte)) return index;
            index = (index + 1) & mask_;
        }
    }

    std::uint32_t codeAt(std::size_t index) const { return slots_[index].code; }

    void enter(std::size_t index, std::uint32_t prefix, std::uint8_t byte, std::uint32_t code) {
        slots_[index] = Slot{prefix, code, byte};
        if (++used_ * 2 > slots_.size()) grow();
    }

  private:
    struct Slot {
        std::uint32_t prefix = 0;
        std::uint32_t code = 0;
        std::uint8_t byte = 0;
    };
    static constexpr std::size_t kInitialSlots = 4096;

    static std::size_t hash(std::uint32_t prefix, std::uint8_t byte) {
        const std::uint64_t key = (std::uint64_t{prefix} << 8) | byte;
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 24);
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.code == 0) continue;
            slots_[find(slot.prefix, slot.byte)] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

std::int64_t clockMs() {
    return static_cast<std::int64_t>(platform::absoluteTimeSeconds() * 1000.0);
}

std::int64_t widthFor(std::uint32_t largest) {
    std::int64_t width = 8;
    while (width < 32 && (std::uint64_t{1} << width) <= largest) ++width;
    return width;
}

} // namespace

LzwUnpacked texttolzwunpacked(const Bytes& data) {
    LzwUnpacked result;
    if (data.empty() || data.size() > kLargestInputBytes) return result;
    const std::size_t size = data.size();
    PhraseTable table;
    LzwCodes& codes = result.Codes;
    codes.reserve(std::min<std::size_t>(size, 1u << 16));
    std::uint32_t next = 256;
    std::uint32_t largest = 0;
    std::uint32_t current = data[0];
    std::int64_t intervalStartMs = 0;
    for (std::size_t blockStart = 0; blockStart < size; blockStart += kProgressStrideBytes) {
        const std::int64_t nowMs = clockMs();
        if (blockStart == 0) {
            intervalStartMs = nowMs;
        } else if (nowMs - intervalStartMs > kProgressIntervalMs) {
            const std::uint64_t percent = std::uint64_t{blockStart} * 100 / size;
            logLine("texttolzwunpacked", std::to_string(percent) + "% of " +
                                             inttotext(static_cast<std::int64_t>(size), ' ', 1, true) +
                                             " Bytes.");
            intervalStartMs = nowMs;
        }
        const std::size_t blockEnd = std::min(size, blockStart + kProgressStrideBytes);
        for (std::size_t i = std::max<std::size_t>(blockStart, 1); i < blockEnd; ++i) {
            const std::uint8_t byte = data[i];
            const std::size_t slot = table.find(current, byte);
            const std::uint32_t known = table.codeAt(slot);
            if (known != 0) {
                current = known;
                continue;
            }
            codes.push_back(current);
            largest = std::max(largest, current);
            table.enter(slot, current, byte, next++);
            current = byte;
        }
    }
    codes.push_back(current);
    largest = std::max(largest, current);
    result.CodeWidth = widthFor(largest);
    return result;
}
