// The run-length reader for units of 1 to 4 bytes, with and without an expected length: what it
// accepts has the expected length, and encoding it again decodes back to it.
#include <optional>

#include "fuzz_target.h"
#include "tools/run_length.h"

namespace {

Bytes encode(const Bytes& data, int unitBytes) {
    switch (unitBytes) {
    case 1:
        return binary8torle(data);
    case 2:
        return binary16torle(data);
    case 3:
        return binary24torle(data);
    default:
        return binary32torle(data);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // First byte: the unit size in bits 0-1, bit 2 whether the next two bytes give the expected length.
    const int unitBytes = (data[0] & 3) + 1;
    std::optional<std::uint64_t> expected;
    if (data[0] & 4) expected = std::uint64_t{data[1]} << 8 | data[2];
    const std::optional<Bytes> decoded = decodeRunLength(fuzzBytes(data + 3, size - 3), unitBytes, expected);
    if (!decoded) return 0;
    fuzzCheck(decoded->size() <= expected.value_or(kRunLengthDefaultLimitBytes),
              "the output stays in bounds");
    fuzzCheck(!expected || decoded->size() == *expected, "the output has the expected length");
    fuzzCheck(decoded->size() % static_cast<std::size_t>(unitBytes) == 0, "the output is whole units");
    // Re-encoding the largest outputs would only slow the search down.
    if (decoded->size() > (1u << 16)) return 0;
    const Bytes encoded = encode(*decoded, unitBytes);
    if (encoded != *decoded) // the codecs hand short input back unchanged, without a marker
        fuzzCheck(decodeRunLength(encoded, unitBytes, decoded->size()) == decoded, "encoding decodes back");
    return 0;
}
