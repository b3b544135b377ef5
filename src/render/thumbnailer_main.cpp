// korvitane-thumbnailer -s SIZE INPUT OUTPUT: the file manager's thumbnail of a graphic file or a
// parameter file, as a PNG whose longer side is SIZE. Exit status 0, or 1 with one line on stderr.
#include <charconv>
#include <cstdio>
#include <string>

#include "render/thumbnail.h"

namespace {

constexpr std::int64_t kLargestThumbnail = 4096;

int fail(const std::string& message) {
    std::fprintf(stderr, "korvitane-thumbnailer: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::string(argv[1]) != "-s")
        return fail("usage: korvitane-thumbnailer -s SIZE INPUT OUTPUT");
    const std::string sizeText = argv[2];
    std::int64_t size = 0;
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > kLargestThumbnail)
        return fail("SIZE must be a whole number from 1 to " + std::to_string(kLargestThumbnail));
    const std::string problem = writeThumbnail(argv[3], argv[4], size);
    return problem.empty() ? 0 : fail(problem);
}
