/*
 * Decodes and encodes UTF-8 one scalar at a time. readUtf8Scalar checks each sequence and reports
 * how many bytes it used. The count and decode loops advance by that length, so each ill-formed
 * piece moves at least one byte and counts as one replacement scalar.
 */
#include "tools/utf8.h"

// offset must be below text.size(), because the lead byte is read without a check.
Utf8Scalar readUtf8Scalar(std::string_view text, std::size_t offset) {
    const auto byteAt = [&text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const std::size_t start = offset;
    const unsigned lead = byteAt(offset++);
    if (lead < 0x80) return {lead, 1, true};
    int continuationCount = 0;
    char32_t value = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    // Leads C0, C1, F5 to FF and stray continuation bytes fall through to the error case with
    // length 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuationCount = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuationCount = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuationCount = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return {ReplacementCharacter, 1, false};
    }
    // On failure the length covers only the lead and the continuations already accepted, so the
    // offending byte starts the next read. Example: E2 82 41 gives length 2 and invalid, and 41
    // then decodes as "A".
    for (int i = 0; i < continuationCount; ++i) {
        if (offset >= text.size()) return {ReplacementCharacter, offset - start, false};
        const unsigned byte = byteAt(offset);
        if (byte < low || byte > high) return {ReplacementCharacter, offset - start, false};
        // Only the first continuation byte has the narrowed range.
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (byte & 0x3F);
        ++offset;
    }
    return {value, offset - start, true};
}

std::int64_t utf8ScalarCount(std::string_view text) {
    std::int64_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) offset += readUtf8Scalar(text, offset).length;
    return count;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string scalars;
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Scalar scalar = readUtf8Scalar(text, offset);
        // Ill-formed pieces arrive here as the replacement character.
        scalars.push_back(scalar.code);
        offset += scalar.length;
    }
    return scalars;
}

void appendUtf8(std::string& out, char32_t code) {
    // The byte count follows the size of code: 0x41 is one byte, and 0xE9 becomes C3 A9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string encodeUtf8(std::u32string_view scalars) {
    std::string utf8;
    for (char32_t code : scalars) appendUtf8(utf8, code);
    return utf8;
}
