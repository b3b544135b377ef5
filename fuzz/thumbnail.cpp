// The file manager's thumbnail of any bytes, as a graphic file or a parameter file would reach it:
// either a PNG no larger than the asked size is written, or one line says why not.
#include "render/thumbnail.h"
#include "fuzz_files.h"
#include "fuzz_target.h"
#include "graphics/png_file.h"
#include "tools/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::int64_t kSize = 16;
    const std::string input = fuzzFile("input", data, size);
    const std::string output = fuzzFolder() + "/thumbnail.png";
    std::remove(output.c_str());
    const std::string problem = writeThumbnail(input, output, kSize);
    if (!problem.empty()) {
        fuzzCheck(problem.find('\n') == std::string::npos, "one line for a refusal");
        return 0;
    }
    const Bytes png = getbinaryfromfile(output);
    fuzzCheck(isPng(png) && png.size() >= 24, "a PNG is written");
    const auto side = [&png](std::size_t at) {
        return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 |
               std::uint32_t{png[at + 2]} << 8 | std::uint32_t{png[at + 3]};
    };
    fuzzCheck(side(16) >= 1 && side(16) <= kSize && side(20) >= 1 && side(20) <= kSize,
              "the thumbnail's longer side at most the asked size");
    return 0;
}
