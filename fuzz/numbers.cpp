// The number readers on any text, and the shortest text of any finite double, which must read back
// to the same double.
#include <cmath>
#include <cstring>

#include "fuzz_target.h"
#include "tools/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzText(data, size);
    texttoint(text);
    texttoint(fuzzBytes(data, size));
    texttoreal(text);
    textToRealExact(text);
    if (size >= 8) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            const double back = textToRealExact(shortestRealText(value));
            fuzzCheck(std::memcmp(&back, &value, sizeof value) == 0,
                      "the shortest text reads back bit for bit");
            realtotext(value);
        }
    }
    return 0;
}
