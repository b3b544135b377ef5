// The graphic-file reader: any bytes are read or refused with a reason, and a picture it reads has
// exactly the pixels its header announces, in a base format.
#include "graphics/graphic_reader.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GraphicReadResult read = readGraphic(fuzzBytes(data, size));
    if (!read.Error.empty()) {
        fuzzCheck(read.Graphic.Data.empty(), "a refused file gives no data");
        return 0;
    }
    const t_Graphic& picture = read.Graphic;
    fuzzCheck(picture.Format >= 0 && picture.Format <= 5, "a read picture is in a base format");
    const std::optional<std::uint64_t> length =
        unpackedDataLength(picture.Format, picture.Width, picture.Height);
    fuzzCheck(length && picture.Data.size() == *length, "a read picture has the header's pixel count");
    return 0;
}
