#pragma once
/// @file
/// Whole files by path, the open and save panels, and taking paths apart.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/byte_strings.h"

/// Reading takes regular files only, up to a cap (a larger one is refused unread, EFBIG; a folder
/// EISDIR, anything else that is not a regular file EINVAL). The default cap fits the largest graphic
/// file: a window's block of at most 16 MiB, run-length coded (at most twice as long, and a little)
/// and LZW coded (at most 4 bytes a code and a code a byte), behind its header.
constexpr std::uint64_t kLargestReadBytes = 16 + 1 + 4 * (2 * (std::uint64_t{1} << 24) + 64);
/// The reading both of these do, without a log line: the bytes, or the system's error number and
/// whether the file was opened before it came (a later error is one of reading it or of what it is).
struct FileReading {
    Bytes bytes;         ///< the whole file; empty on error
    int error = 0;       ///< 0, or the system's error number
    bool opened = false; ///< whether the file was opened before the error
};
/// Reads path whole, up to largestBytes.
FileReading readCappedFile(const std::string& path, std::uint64_t largestBytes = kLargestReadBytes);
/// Both give no bytes on error, with a log line; the caller of gettextfromfile decodes the text.
Bytes getbinaryfromfile(const std::string& path, std::uint64_t largestBytes = kLargestReadBytes);
/// The same, for a text file.
Bytes gettextfromfile(const std::string& path, std::uint64_t largestBytes = kLargestReadBytes);

/// Writing goes to a new file in the same folder, synced and then renamed over the target, so the
/// target is either the old file or the new one; a failed write removes its file. A replaced file
/// keeps its mode, a new one gets 0644 less the umask.
/// 0, or the system's error number.
std::int64_t setbinarytofile(const std::string& path, const Bytes& bytes);
std::int64_t setstringtofile(const std::string& path, std::string_view text); ///< the same for text

/// Button texts of the open panel; programs may change them (program thread).
extern std::string OpenPanelFilesButtonText;       ///< "Öffnen"
extern std::string OpenPanelDirectoriesButtonText; ///< "Wählen"

/// The chosen path as the file system names it, or "" when the user cancels. From a thread other
/// than the user-interface thread the caller blocks while the panel is open.
std::string getsavefilename(const std::string& defaultName, const std::string& title,
                            const std::string& message, const std::string& fileTypes);
/// fileTypes: extensions without dots, separated by commas; "" allows every type.
std::string getopenfilename(const std::string& title, const std::string& message,
                            const std::string& fileTypes, bool canChooseFiles, bool canChooseDirectories);

std::string directoryfrompath(std::string_view path); ///< up to and including the last "/"
std::string filenamefrompath(std::string_view path);  ///< after the last "/"
/// The last component without its last extension.
std::string filenamewithoutextension(std::string_view path);
std::int64_t filekind(const std::string& path); ///< -1 empty path, 0 nothing, 1 file, 2 directory
