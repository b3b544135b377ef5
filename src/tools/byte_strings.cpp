#include "tools/byte_strings.h"

#include <algorithm>

namespace {
constexpr std::uint8_t EscapeCode = 27;
constexpr std::uint8_t GroupSeparatorCode = 29;
constexpr std::size_t EscapedCharacterLength = 6; // ESC, four hexadecimal digits, GS

bool isContinuationByte(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at offset, or 0 if the bytes there are not one.
std::size_t utf8SequenceLength(const Bytes& bytes, std::size_t offset) {
    const std::size_t available = bytes.size() - offset;
    const std::uint8_t lead = bytes[offset];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (available < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuationByte(bytes[offset + i])) return 0;
        code = (code << 6) | (bytes[offset + i] & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool isValidUtf8(const Bytes& bytes) {
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const std::size_t length = utf8SequenceLength(bytes, offset);
        if (length == 0) return false;
        offset += length;
    }
    return true;
}

int hexDigitValue(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return -1;
}

// The code of an ESC xxxx GS sequence at offset, or -1 if there is none.
long escapedCharacterAt(const Bytes& bytes, std::size_t offset) {
    if (bytes[offset] != EscapeCode || bytes.size() - offset < EscapedCharacterLength) return -1;
    if (bytes[offset + EscapedCharacterLength - 1] != GroupSeparatorCode) return -1;
    long code = 0;
    for (std::size_t i = 1; i <= 4; ++i) {
        const int digit = hexDigitValue(bytes[offset + i]);
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code >= 0xD800 && code <= 0xDFFF) code = 0; // a surrogate is no character
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::vector<Text> splitAt(const Text& text, bool (*isSeparator)(std::uint8_t, std::uint8_t),
                          std::uint8_t separator) {
    std::vector<Text> pieces;
    const Bytes& bytes = text.Elements;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!isSeparator(bytes[i], separator)) continue;
        pieces.push_back(Text{Bytes(bytes.begin() + pieceStart, bytes.begin() + i)});
        pieceStart = i + 1;
    }
    if (pieceStart < bytes.size()) pieces.push_back(Text{Bytes(bytes.begin() + pieceStart, bytes.end())});
    return pieces;
}
} // namespace

std::size_t std::hash<Text>::operator()(const Text& text) const noexcept {
    auto combine = [](std::size_t seed, std::size_t value) {
        return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
    };
    std::size_t seed = combine(0, text.Elements.size());
    for (std::uint8_t byte : text.Elements) seed = combine(seed, byte);
    return seed;
}

int comparetext(const Text& a, const Text& b) {
    const std::size_t common = std::min(a.Elements.size(), b.Elements.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a.Elements[i] != b.Elements[i]) return a.Elements[i] > b.Elements[i] ? 1 : -1;
    }
    if (a.Elements.size() == b.Elements.size()) return 0;
    return a.Elements.size() < b.Elements.size() ? -1 : 1;
}

std::vector<Text> splittext(const Text& text, std::uint8_t separator) {
    return splitAt(
        text, [](std::uint8_t byte, std::uint8_t sep) { return byte == sep; }, separator);
}

std::vector<Text> splitlines(const Text& text) {
    return splitAt(
        text, [](std::uint8_t byte, std::uint8_t) { return byte == 13 || byte == 10; }, 0);
}

Text jointext(const std::vector<Text>& pieces, std::uint8_t separator) {
    Text joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined.Elements.push_back(separator);
        joined.Elements.insert(joined.Elements.end(), pieces[i].Elements.begin(), pieces[i].Elements.end());
    }
    return joined;
}

// A std::string already holds UTF-8, so the bytes are taken as they are.
Bytes stringtotext(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string texttostring(const Bytes& bytes) {
    const bool utf8 = isValidUtf8(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const long escaped = escapedCharacterAt(bytes, offset);
        if (escaped >= 0) {
            appendUtf8(out, static_cast<std::uint32_t>(escaped));
            offset += EscapedCharacterLength;
        } else if (utf8) {
            out.push_back(static_cast<char>(bytes[offset]));
            ++offset;
        } else {
            appendUtf8(out, bytes[offset]); // Latin-1: the byte is the code
            ++offset;
        }
    }
    return out;
}

std::string texttostring(const Text& text) {
    return texttostring(text.Elements);
}

std::uint32_t bigendian32(const Bytes& bytes, std::int64_t offset) {
    if (offset < 0 || bytes.size() < 4 || static_cast<std::uint64_t>(offset) > bytes.size() - 4) return 0;
    const auto at = static_cast<std::size_t>(offset);
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}
