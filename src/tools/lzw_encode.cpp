#include "tools/lzw.h"

#include <algorithm>
#include <bit>
#include <string>

#include "platform/clock.h"
#include "tools/log.h"
#include "tools/numbers.h"

namespace {

constexpr std::size_t kProgressStrideBytes = 0x80000; // the clock is read only this often
constexpr std::int64_t kProgressIntervalMs = 1000;
constexpr std::uint64_t kLargestInputBytes = 0xFFFFFFFFull - 256; // keeps the codes within 32 bits

// The dictionary beyond the single bytes: key (prefix code << 8 | next byte) -> code, open addressing
// with double hashing; code 0 marks a free slot, since entered codes start at 256. A 32-bit key keeps
// slots at 8 bytes while every code fits 24 bits.
template <typename Key>
class PhraseTable {
  public:
    // Sized for one phrase per eight input bytes, so that typical pictures never grow the table.
    explicit PhraseTable(std::size_t inputBytes)
        : slots_(
              std::bit_ceil(std::clamp<std::size_t>(inputBytes / 4, kSmallestSlots, kLargestInitialSlots))),
          mask_(slots_.size() - 1), byteShift_(std::countr_zero(slots_.size()) - 8) {}

    static Key keyOf(std::uint32_t prefix, std::uint8_t byte) {
        return static_cast<Key>((Key{prefix} << 8) | byte);
    }

    // The slot that holds key, or the free slot where it belongs. The first probe puts the byte in the
    // top bits and the prefix code in the low ones, so phrases entered one after another lie side by side;
    // further probes jump by a step taken from the whole key.
    std::size_t find(Key key) const {
        std::size_t index = ((static_cast<std::size_t>(key & 0xFF) << byteShift_) ^ (key >> 8)) & mask_;
        if (slots_[index].code == 0 || slots_[index].key == key) return index;
        const std::size_t step = (hash(key) | 1) & mask_;
        do {
            index = (index + step) & mask_;
        } while (slots_[index].code != 0 && slots_[index].key != key);
        return index;
    }

    std::uint32_t codeAt(std::size_t index) const { return slots_[index].code; }

    void enter(std::size_t index, Key key, std::uint32_t code) {
        slots_[index] = Slot{key, code};
        if (++used_ * 2 > slots_.size()) grow();
    }

  private:
    struct Slot {
        Key key = 0;
        std::uint32_t code = 0;
    };
    static constexpr std::size_t kSmallestSlots = 4096;
    static constexpr std::size_t kLargestInitialSlots = std::size_t{1} << 22;

    static std::size_t hash(Key key) {
        return static_cast<std::size_t>((std::uint64_t{key} * 0x9E3779B97F4A7C15ull) >> 24);
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        ++byteShift_;
        for (const Slot& slot : old) {
            if (slot.code != 0) slots_[find(slot.key)] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int byteShift_ = 0;
    std::size_t used_ = 0;
};

std::int64_t widthFor(std::uint32_t largest) {
    std::int64_t width = 8;
    while (width < 32 && (std::uint64_t{1} << width) <= largest) ++width;
    return width;
}

template <typename Key>
void encodePhrases(const Bytes& data, LzwUnpacked& result) {
    const std::size_t size = data.size();
    PhraseTable<Key> table(size);
    LzwCodes& codes = result.Codes;
    codes.reserve(std::min<std::size_t>(size, 1u << 16));
    std::uint32_t next = 256;
    std::uint32_t largest = 0;
    std::uint32_t current = data[0];
    std::int64_t intervalStartMs = 0;
    for (std::size_t blockStart = 0; blockStart < size; blockStart += kProgressStrideBytes) {
        const std::int64_t nowMs = absoluteTimeMs();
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
            const Key key = PhraseTable<Key>::keyOf(current, byte);
            const std::size_t slot = table.find(key);
            const std::uint32_t known = table.codeAt(slot);
            if (known != 0) {
                current = known;
                continue;
            }
            codes.push_back(current);
            largest = std::max(largest, current);
            table.enter(slot, key, next++);
            current = byte;
        }
    }
    codes.push_back(current);
    largest = std::max(largest, current);
    result.CodeWidth = widthFor(largest);
}

} // namespace

LzwUnpacked texttolzwunpacked(const Bytes& data) {
    LzwUnpacked result;
    if (data.empty() || data.size() > kLargestInputBytes) return result;
    // Codes stay below 256 + the input length.
    if (data.size() < (std::size_t{1} << 24) - 256) {
        encodePhrases<std::uint32_t>(data, result);
    } else {
        encodePhrases<std::uint64_t>(data, result);
    }
    return result;
}
