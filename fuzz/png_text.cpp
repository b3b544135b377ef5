// The PNG reader behind opening parameters on any bytes: a text comes only from a chunk no larger
// than a parameter file may be, and reading never takes more than libpng's limits allow.
#include "fuzz_target.h"
#include "graphics/png_file.h"
#include "program/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes = fuzzBytes(data, size);
    const std::optional<std::string> text = pngParameterText(bytes);
    if (!text) return 0;
    fuzzCheck(isPng(bytes), "a text only from a PNG");
    fuzzCheck(text->size() <= kParameterFileLargestBytes + 1024, "no text beyond a parameter file's size");
    return 0;
}
