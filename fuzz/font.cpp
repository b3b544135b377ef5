// Font files from any bytes: refused with a message or loaded, and compressed glyph data never
// decodes to more than 256 glyphs of the header's size.
#include "window/font.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes file = fuzzBytes(data, size);
    const t_Font font = fontFromFileBytes(file, "fuzz.font");
    if (font.Data.empty()) return 0;
    const bool compressed = size > 5 && (data[5] == 100 || data[5] == 102);
    if (compressed) {
        fuzzCheck(font.Format == 0 || font.Format == 2, "compressed fonts load uncompressed");
        fuzzCheck(font.Data.size() <= 256u * static_cast<std::uint64_t>(font.Width * font.Height),
                  "at most 256 glyphs of the header's size");
    } else {
        fuzzCheck(font.Data.size() + static_cast<std::size_t>(font.HeaderSize) == size,
                  "the rest of the file is the data");
    }
    return 0;
}
