#pragma once
// Whole files by path, the open and save panels, and taking paths apart.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/byte_strings.h"

Bytes getbinaryfromfile(const std::string& path); // empty on error, with a log line
Bytes gettextfromfile(const std::string& path);   // the bytes; the caller decodes them
std::int64_t setbinarytofile(const std::string& path, const Bytes& bytes); // 0, or the system's error number
std::int64_t setstringtofile(const std::string& path, std::string_view text);

// Button texts of the open panel; programs may change them (program thread).
extern std::string OpenPanelFilesButtonText;       // "Öffnen"
extern std::string OpenPanelDirectoriesButtonText; // "Wählen"

// The chosen path as the file system names it, or "" when the user cancels. From a thread other
// than the user-interface thread the caller blocks while the panel is open.
std::string getsavefilename(const std::string& defaultName, const std::string& title,
                            const std::string& message, const std::string& fileTypes);
std::string getopenfilename(const std::string& title, const std::string& message,
                            const std::string& fileTypes, bool canChooseFiles, bool canChooseDirectories);

std::string directoryfrompath(std::string_view path);        // up to and including the last "/"
std::string filenamefrompath(std::string_view path);         // after the last "/"
std::string filenamewithoutextension(std::string_view path); // the last component without its last extension
std::int64_t filekind(const std::string& path);              // -1 empty path, 0 nothing, 1 file, 2 directory
