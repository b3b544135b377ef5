// The application's identity and its resource folder, found beside the executable.
#include <filesystem>
#include <system_error>

#include "platform/interface_description.h"
#include "platform/platform.h"

namespace {
std::filesystem::path executableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : executable.parent_path();
}
} // namespace

namespace platform {

std::string bundleName() {
    return interfaceDescription().name + ".app";
}

std::string resourceFolder() {
    // Beside the executable in the build tree (tests one level down), in share/ when installed.
    static const std::string folder = [] {
        const std::filesystem::path base = executableFolder();
        for (const std::filesystem::path& candidate : {base / "resources", base.parent_path() / "resources",
                                                       base.parent_path() / "share/korvi/resources"}) {
            std::error_code error;
            if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal().string();
        }
        return (base / "resources").string();
    }();
    return folder;
}

} // namespace platform
