// LZW code lists: packed codes of any width 1 to 32 unpack and pack back to the same bits, and any
// code list decodes or is refused within its limit.
#include "fuzz_target.h"
#include "tools/lzw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::int64_t width = data[0] % 32 + 1;
    const Bytes packed = fuzzBytes(data + 1, size - 1);
    const LzwCodes codes = lzwpackedtounpacked(packed, width);
    const std::uint64_t bits = codes.size() * static_cast<std::uint64_t>(width);
    fuzzCheck(bits <= packed.size() * 8 && packed.size() * 8 - bits < static_cast<std::uint64_t>(width),
              "every whole code is read");
    Bytes expected(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>((bits + 7) / 8));
    if (bits % 8 != 0) expected.back() &= static_cast<std::uint8_t>(0xFF << (8 - bits % 8));
    fuzzCheck(lzwunpackedtopacked(codes, width) == expected, "codes pack back to the same bits");

    constexpr std::uint64_t limit = 1 << 20;
    const Bytes text = lzwunpackedtotext(codes, limit);
    fuzzCheck(text.size() <= limit, "decoding stays within its limit");
    fuzzCheck(text.empty() || text.size() >= codes.size(), "every code stands for at least one byte");
    return 0;
}
