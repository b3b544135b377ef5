#include "tools/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/log.h"

namespace {

std::string errorDescription(int error, const std::string& path) {
    return std::to_string(error) + " (" + std::strerror(error) + "): " + path;
}

Bytes readWholeFile(const char* routine, const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        logLine(routine, "Error #" + errorDescription(errno, path));
        return {};
    }
    Bytes bytes;
    struct stat status {};
    if (::fstat(file, &status) == 0 && status.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(file);
            logLine(routine, "Error #" + errorDescription(error, path));
            return {};
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    ::close(file);
    return bytes;
}

std::int64_t writeWholeFile(const char* routine, const std::string& path, const std::uint8_t* data,
                            std::size_t size) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int error = file < 0 ? errno : 0;
    std::size_t written = 0;
    while (error == 0 && written < size) {
        const ssize_t count = ::write(file, data + written, size - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0)
            error = errno;
        else
            written += static_cast<std::size_t>(count);
    }
    if (file >= 0 && ::close(file) != 0 && error == 0) error = errno;
    if (error != 0) logLine(routine, "Error #" + errorDescription(error, path));
    return error;
}

} // namespace

Bytes getbinaryfromfile(const std::string& path) {
    return readWholeFile("getbinaryfromfile", path);
}

Bytes gettextfromfile(const std::string& path) {
    return readWholeFile("gettextfromfile", path);
}

std::int64_t setbinarytofile(const std::string& path, const Bytes& bytes) {
    return writeWholeFile("setbinarytofile", path, bytes.data(), bytes.size());
}

std::int64_t setstringtofile(const std::string& path, std::string_view text) {
    return writeWholeFile("setstringtofile", path, reinterpret_cast<const std::uint8_t*>(text.data()),
                          text.size());
}

std::string directoryfrompath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string filenamefrompath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string filenamewithoutextension(std::string_view path) {
    const std::string name = filenamefrompath(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::int64_t filekind(const std::string& path) {
    if (path.empty()) return -1;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return S_ISDIR(status.st_mode) ? 2 : 1;
}
