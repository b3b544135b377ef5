// Stored LZW streams (width byte and packed codes): decoding stays within its limit, and what decodes
// compresses and decodes back to itself.
#include "fuzz_target.h"
#include "tools/lzw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t limit = 1 << 20;
    const Bytes decoded = decompressLzw(fuzzBytes(data, size), limit);
    fuzzCheck(decoded.size() <= limit, "decoding stays within its limit");
    if (!decoded.empty())
        fuzzCheck(decompressLzw(compressLzw(decoded), decoded.size()) == decoded, "compressing decodes back");
    return 0;
}
