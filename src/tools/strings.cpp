/*
 * Text helpers that count positions in extended grapheme clusters rather than bytes.
 * CharacterWalker steps through UTF-8 using utf8proc's break rules, and each ill-formed sequence
 * counts as one character. The substring, search and padding functions walk or index those
 * boundaries and then cut the original text at byte offsets. Positions are 1-based, and repeated
 * output is capped at MaximumRepeatCount.
 */
#include "tools/strings.h"

#include <algorithm>
#include <utf8proc.h>
#include <vector>

#include "tools/utf8.h"

namespace {
// spaces and repeatstring return empty text for counts outside 1 to this value.
constexpr std::int64_t MaximumRepeatCount = 32767;

struct CodePoint {
    utf8proc_int32_t code = -1; // -1 for an ill-formed sequence
    std::size_t length = 1;
};

CodePoint decodeAt(std::string_view text, std::size_t offset) {
    const Utf8Scalar scalar = readUtf8Scalar(text, offset);
    return {scalar.valid ? static_cast<utf8proc_int32_t>(scalar.code) : -1, scalar.length};
}

// Steps through a UTF-8 text one extended grapheme cluster at a time; an ill-formed sequence is a
// character of its own, as it prints as one.
class CharacterWalker {
  public:
    explicit CharacterWalker(std::string_view text) : text_(text) {}

    bool atEnd() const { return offset_ >= text_.size(); }
    std::size_t offset() const { return offset_; }

    void next() {
        if (atEnd()) return;
        CodePoint previous = decodeAt(text_, offset_);
        offset_ += previous.length;
        // An ill-formed sequence is a whole character and is never joined to what follows.
        if (previous.code < 0) return;
        // The break state starts fresh for each character, so nothing carries over from earlier
        // clusters.
        utf8proc_int32_t state = 0;
        while (!atEnd()) {
            const CodePoint current = decodeAt(text_, offset_);
            // A cluster ends at a grapheme break or before an ill-formed sequence.
            if (current.code < 0 || utf8proc_grapheme_break_stateful(previous.code, current.code, &state))
                return;
            offset_ += current.length;
            previous = current;
        }
    }

    // Moves over up to count characters; false if the text ended first.
    bool skip(std::int64_t count) {
        // Returns true once all count steps are taken, even if the walker is then at the end.
        for (std::int64_t i = 0; i < count; ++i) {
            if (atEnd()) return false;
            next();
        }
        return true;
    }

  private:
    std::string_view text_;
    std::size_t offset_ = 0;
};

std::int64_t characterCount(std::string_view text) {
    CharacterWalker walker(text);
    std::int64_t count = 0;
    for (; !walker.atEnd(); walker.next()) ++count;
    return count;
}

// Byte offsets where the characters start, followed by the text's length.
std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    CharacterWalker walker(text);
    for (; !walker.atEnd(); walker.next()) starts.push_back(walker.offset());
    // The trailing text length keeps the list sorted and lets a match that ends at the text's end
    // count as ending on a boundary.
    starts.push_back(text.size());
    return starts;
}

std::string firstCharacters(std::string_view text, std::int64_t count) {
    CharacterWalker walker(text);
    // The result of skip is ignored, so a text with fewer characters comes back whole.
    walker.skip(count);
    return std::string(text.substr(0, walker.offset()));
}
} // namespace

std::int64_t asc(std::string_view text) {
    if (text.empty()) return 0;
    const CodePoint first = decodeAt(text, 0);
    // For an ill-formed start, the raw lead byte is returned, so "\xFF" gives 255.
    return first.code >= 0 ? first.code : static_cast<unsigned char>(text.front());
}

std::int64_t lowerasc(std::int64_t characterCode) {
    // Values outside the Unicode range are returned unchanged.
    if (characterCode < 0 || characterCode > 0x10FFFF) return characterCode;
    return utf8proc_tolower(static_cast<utf8proc_int32_t>(characterCode));
}

std::string charat(std::string_view text, std::int64_t position) {
    if (position < 1) return {};
    CharacterWalker walker(text);
    // A position past the last character gives empty text.
    if (!walker.skip(position - 1) || walker.atEnd()) return {};
    const std::size_t start = walker.offset();
    walker.next();
    return std::string(text.substr(start, walker.offset() - start));
}

std::string midfrom(std::string_view text, std::int64_t position) {
    // Positions below 2 return the whole text, and a position past the end returns empty text.
    if (position < 2) return std::string(text);
    CharacterWalker walker(text);
    walker.skip(position - 1);
    return std::string(text.substr(walker.offset()));
}

std::string mid(std::string_view text, std::int64_t position, std::int64_t length) {
    if (length < 1) return {};
    CharacterWalker walker(text);
    // Positions below 2 start at the first character.
    if (position >= 2) walker.skip(position - 1);
    if (walker.atEnd()) return {};
    const std::size_t start = walker.offset();
    walker.skip(length);
    // Example: mid("abcdef", 3, 2) skips two characters, starts at "c" and returns "cd"; fewer
    // remaining characters give the rest.
    return std::string(text.substr(start, walker.offset() - start));
}

std::int64_t instr(std::string_view text, std::string_view search, std::int64_t start) {
    if (search.empty()) return 0;
    const std::vector<std::size_t> starts = characterStarts(text);
    const auto characters = static_cast<std::int64_t>(starts.size()) - 1;
    // A start below 1 is treated as 1.
    const std::int64_t firstIndex = std::max<std::int64_t>(start, 1) - 1;
    if (firstIndex >= characters) return 0;
    auto isCharacterStart = [&](std::size_t offset) {
        return std::binary_search(starts.begin(), starts.end(), offset);
    };
    std::size_t from = starts[static_cast<std::size_t>(firstIndex)];
    for (std::size_t hit = text.find(search, from); hit != std::string_view::npos;
         hit = text.find(search, hit + 1)) {
        // a match must cover whole characters: "e" does not occur in an "e" with a combining accent
        if (!isCharacterStart(hit) || !isCharacterStart(hit + search.size())) continue;
        // hit is itself in starts, so lower_bound gives its character index. Example:
        // instr("abcabc", "c", 4) finds offset 5 and returns 6.
        const auto index = std::lower_bound(starts.begin(), starts.end(), hit) - starts.begin();
        return index + 1;
    }
    return 0;
}

std::string firstline(std::string_view text) {
    // A '\r' anywhere takes precedence over '\n'; text with neither comes back whole.
    std::size_t end = text.find('\r');
    if (end == std::string_view::npos) end = text.find('\n');
    return std::string(text.substr(0, end));
}

std::string spaces(std::int64_t count) {
    if (count < 1 || count > MaximumRepeatCount) return {};
    return std::string(static_cast<std::size_t>(count), ' ');
}

std::string repeatstring(std::string_view text, std::int64_t count) {
    if (count < 1 || count > MaximumRepeatCount || text.empty()) return {};
    std::string repeated;
    repeated.reserve(text.size() * static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) repeated.append(text);
    return repeated;
}

std::string justify(std::string_view left, std::string_view right, std::int64_t width) {
    if (width < 1) return {};
    // Widths are measured in characters, not bytes.
    const std::int64_t used = characterCount(left) + characterCount(right);
    std::string joined;
    joined.reserve(left.size() + right.size());
    joined.append(left);
    if (used > width) {
        joined.append(right);
        // When the two parts do not fit, the result is the first width characters of left then
        // right, so right is the part cut.
        return firstCharacters(joined, width);
    }
    // Example: justify("ab", "cd", 6) uses 4 characters and inserts 2 spaces, giving "ab  cd".
    joined.append(spaces(width - used));
    joined.append(right);
    return joined;
}

Bytes bytefill(std::uint8_t byte, std::int64_t count) {
    if (count < 1) return {};
    return Bytes(static_cast<std::size_t>(count), byte);
}
