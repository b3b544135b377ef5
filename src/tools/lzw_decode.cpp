#include "tools/lzw.h"

#include <vector>

namespace {

// A code from 256 up: its string is the string of prefix followed by last.
struct Phrase {
    std::uint32_t prefix = 0;
    std::uint32_t length = 0;
    std::uint8_t first = 0;
    std::uint8_t last = 0;
};

// Builds every phrase and the decoded length without touching the output; false on an invalid code or
// when the output would pass limitBytes.
bool buildPhrases(const LzwCodes& codes, std::uint64_t limitBytes, std::vector<Phrase>& phrases,
                  std::uint64_t& totalBytes) {
    if (codes[0] > 255) return false;
    phrases.resize(codes.size() - 1);
    std::uint32_t previous = codes[0];
    std::uint32_t previousLength = 1;
    std::uint8_t previousFirst = static_cast<std::uint8_t>(codes[0]);
    totalBytes = 1;
    if (totalBytes > limitBytes) return false; // a limit of 0 takes not even the first byte
    for (std::size_t k = 1; k < codes.size(); ++k) {
        const std::uint32_t code = codes[k];
        const std::uint64_t next = 255 + std::uint64_t{k};
        std::uint32_t length = 1;
        std::uint8_t first = static_cast<std::uint8_t>(code);
        if (code >= 256 && code < next) {
            length = phrases[code - 256].length;
            first = phrases[code - 256].first;
        } else if (code >= 256 && code == next) {
            length = previousLength + 1; // the phrase being entered: previous plus its own first byte
            first = previousFirst;
        } else if (code >= 256) {
            return false;
        }
        phrases[k - 1] = Phrase{previous, previousLength + 1, previousFirst, first};
        totalBytes += length;
        if (totalBytes > limitBytes) return false;
        previous = code;
        previousLength = length;
        previousFirst = first;
    }
    return true;
}

} // namespace

Bytes lzwunpackedtotext(const LzwCodes& codes, std::uint64_t limitBytes) {
    if (codes.empty()) return {};
    std::vector<Phrase> phrases;
    std::uint64_t totalBytes = 0;
    if (!buildPhrases(codes, limitBytes, phrases, totalBytes)) return {};
    Bytes out(static_cast<std::size_t>(totalBytes));
    std::uint8_t* end = out.data();
    for (const std::uint32_t code : codes) {
        if (code < 256) {
            *end++ = static_cast<std::uint8_t>(code);
            continue;
        }
        // Walk the prefixes and write the string from its last byte back to its first.
        const Phrase* phrase = &phrases[code - 256];
        end += phrase->length;
        std::uint8_t* write = end;
        while (true) {
            *--write = phrase->last;
            if (phrase->prefix < 256) break;
            phrase = &phrases[phrase->prefix - 256];
        }
        *--write = static_cast<std::uint8_t>(phrase->prefix);
    }
    return out;
}
