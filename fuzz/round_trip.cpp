// A picture of any base format through packing, run-length and LZW compression and the file layout,
// then read back: the reader must give exactly the picture's pixels.
#include "fuzz_target.h"
#include "graphics/compression.h"
#include "graphics/graphic_file.h"
#include "graphics/graphic_reader.h"

namespace {

constexpr std::size_t kBytesPerPixel[] = {1, 1, 1, 3, 2, 4}; // formats 0 to 5 as captured

// Captured pixels hold 15 or 0 for monochrome and colour numbers below 16 for 16 colours; an
// alpha shared by all pixels is the common case of the alpha formats.
void makeCapturable(t_Graphic& picture, bool sharedAlpha) {
    Bytes& data = picture.Data;
    const std::size_t step = kBytesPerPixel[picture.Format];
    for (std::size_t k = 0; k < data.size(); ++k) {
        if (picture.Format == 0) data[k] = data[k] != 0 ? 15 : 0;
        if (picture.Format == 1) data[k] &= 0x0F;
        if ((picture.Format == 4 || picture.Format == 5) && sharedAlpha && k % step == 0) data[k] = data[0];
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    t_Graphic picture;
    picture.Format = data[0] % 6;
    const bool sharedAlpha = data[0] & 0x80;
    const std::size_t step = kBytesPerPixel[picture.Format];
    const std::size_t width = data[1] % 64 + 1;
    const std::size_t height = (size - 2) / step / width;
    if (height == 0) return 0;
    picture.Width = static_cast<std::int64_t>(width);
    picture.Height = static_cast<std::int64_t>(height);
    picture.Size = picture.Width * picture.Height;
    picture.Data.assign(data + 2, data + 2 + width * height * step);
    makeCapturable(picture, sharedAlpha);

    const t_Graphic stored = g_CompressLZW(g_CompressRLE(g_Pack(picture)));
    const GraphicReadResult read = readGraphic(graphicFileBytes(stored));
    if (!read.Error.empty())
        std::fprintf(stderr, "format %lld: %s\n", static_cast<long long>(stored.Format), read.Error.c_str());
    fuzzCheck(read.Error.empty(), "the reader takes what the writer stores");
    fuzzCheck(read.Graphic.Format == picture.Format, "the base format comes back");
    fuzzCheck(read.Graphic.Data == picture.Data, "the pixels come back");
    return 0;
}
