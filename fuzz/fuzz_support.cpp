#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "fuzz_files.h"
#include "fuzz_target.h"
#include "tools/files.h"

void silenceStandardOutput() {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    std::fflush(stdout);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceStandardOutput();
    return 0;
}

namespace {

std::string madeFolder() {
    std::string pattern = "/tmp/korvi-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("fuzz: no private folder");
        std::abort();
    }
    return pattern;
}

void removeFolder() {
    std::filesystem::remove_all(fuzzFolder());
}

} // namespace

const std::string& fuzzFolder() {
    static const std::string folder = madeFolder();
    // Registered after the folder's name exists, so it runs before the name is destroyed.
    [[maybe_unused]] static const bool removedAtExit = std::atexit(removeFolder) == 0;
    return folder;
}

std::string fuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzFolder() + "/" + name;
    setbinarytofile(path, fuzzBytes(data, size));
    return path;
}
