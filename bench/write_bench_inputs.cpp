// Writes the codec benchmarks' inputs into a folder: picture.bin and gradient.bin.
#include <cstdio>
#include <fstream>
#include <string>

#include "bench_inputs.h"

namespace {

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    if (!writeFile(folder + "/picture.bin", packedPictureInput()) ||
        !writeFile(folder + "/gradient.bin", rgbGradientInput())) {
        std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
