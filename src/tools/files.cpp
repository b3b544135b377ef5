/*
 * Reads and writes whole files by path, and splits path strings. Every read goes through
 * readCappedFile, which opens without blocking and refuses directories, other non-regular files
 * and files over the cap, then reads in 64 KiB chunks; the named readers log a failure and return
 * empty bytes. Writes hand the bytes to file_replace::writeReplacing, log any nonzero error number
 * and return it. The path helpers split only at the last "/", and filekind reports what stat
 * finds.
 */
#include "tools/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "tools/file_replace.h"
#include "tools/log.h"

namespace {

// Produces "number (system message): path"; callers put "Error #" in front, giving lines such as
// "Error #21 (...): /some/dir".
std::string errorDescription(int error, const std::string& path) {
    return std::to_string(error) + " (" + std::strerror(error) + "): " + path;
}

// The reason a file may not be read whole, or 0.
int unreadableReason(const struct stat& status, std::uint64_t largestBytes) {
    // Directories are tested first so they get EISDIR rather than the EINVAL given to FIFOs,
    // devices and sockets.
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return EINVAL;
    // The file may still grow after this check, and the read loop catches that.
    if (static_cast<std::uint64_t>(status.st_size) > largestBytes) return EFBIG;
    return 0;
}

// routine names the public caller in the log line. A failure returns empty bytes, so the caller
// cannot tell it from an empty file.
Bytes readWholeFile(const char* routine, const std::string& path, std::uint64_t largestBytes) {
    FileReading reading = readCappedFile(path, largestBytes);
    if (reading.error == 0) return std::move(reading.bytes);
    logLine(routine, "Error #" + errorDescription(reading.error, path));
    return {};
}

std::int64_t writeWholeFile(const char* routine, const std::string& path, const std::uint8_t* data,
                            std::size_t size) {
    const int error = file_replace::writeReplacing(path, data, size);
    if (error != 0) logLine(routine, "Error #" + errorDescription(error, path));
    return error;
}

} // namespace

// opened turns true once open succeeds, even if the file is refused afterwards; error is 0 only
// when the whole content is in bytes.
FileReading readCappedFile(const std::string& path, std::uint64_t largestBytes) {
    FileReading reading;
    // Without O_NONBLOCK opening a FIFO would wait for a writer; it is refused below anyway.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        reading.error = errno;
        return reading;
    }
    reading.opened = true;
    Bytes& bytes = reading.bytes;
    struct stat status {};
    // fstat on the open descriptor checks the same file that is then read, not whatever the path
    // names by now.
    int error = ::fstat(file, &status) != 0 ? errno : unreadableReason(status, largestBytes);
    if (error == 0 && status.st_size > 0) bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[1 << 16];
    while (error == 0) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // An interrupted read is retried; any other error ends the loop through the while
            // condition.
            if (errno != EINTR) error = errno;
            continue;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
        // The cap is tested after each chunk, so up to 64 KiB past it can be read before the loop
        // stops.
        if (bytes.size() > largestBytes) error = EFBIG; // it grew while we read
    }
    ::close(file);
    // No partial content is returned on failure.
    if (error != 0) bytes.clear();
    reading.error = error;
    return reading;
}

Bytes getbinaryfromfile(const std::string& path, std::uint64_t largestBytes) {
    return readWholeFile("getbinaryfromfile", path, largestBytes);
}

Bytes gettextfromfile(const std::string& path, std::uint64_t largestBytes) {
    return readWholeFile("gettextfromfile", path, largestBytes);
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
    // The trailing slash is kept: "a/b/c.txt" gives "a/b/"; a path without "/" gives "".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string filenamefrompath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // A path ending in "/" gives "".
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string filenamewithoutextension(std::string_view path) {
    const std::string name = filenamefrompath(path);
    const std::size_t dot = name.rfind('.');
    // Only the last component is searched, so "x.d/file" gives "file"; "a.tar.gz" gives "a.tar"
    // and ".profile" gives "".
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::int64_t filekind(const std::string& path) {
    if (path.empty()) return -1;
    struct stat status {};
    // Any stat failure counts as nothing, not only a missing path; stat follows symbolic links,
    // and anything that is not a directory gives 1.
    if (::stat(path.c_str(), &status) != 0) return 0;
    return S_ISDIR(status.st_mode) ? 2 : 1;
}
