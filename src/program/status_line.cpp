// The status line: every message of the program goes into the status box, one at a time.
#include <cstdlib>
#include <string>
#include <utf8proc.h>

#include "program/program.h"
#include "text/text.h"
#include "tools/files.h"
#include "tools/strings.h"
#include "window/window.h"

namespace {

constexpr std::int64_t StatusLine = 11;
constexpr std::int64_t StatusColumn = 4;
constexpr std::int64_t StatusWidth = 75;

// Compatibility characters become their plain forms, so that they can be shown in the font.
std::string compatibilityComposed(std::string_view message) {
    const std::string terminated(message);
    utf8proc_uint8_t* composed = utf8proc_NFKC(reinterpret_cast<const utf8proc_uint8_t*>(terminated.c_str()));
    if (!composed) return terminated;
    std::string result(reinterpret_cast<const char*>(composed));
    std::free(composed);
    return result;
}

} // namespace

void PrintStatus(std::string_view message) {
    t_Vtab(TextWindow, StatusLine);
    t_Htab(TextWindow, StatusColumn);
    t_Color(TextWindow, 13);
    t_Print(TextWindow, mid(compatibilityComposed(message) + spaces(StatusWidth), 1, StatusWidth));
    t_Color(TextWindow, 12);
}

std::string askSavePath(const std::string& defaultName, const std::string& title,
                        const std::string& extension) {
    const std::string path = getsavefilename(defaultName, title, title, extension);
    if (path.empty()) PrintStatus("Speichern wurde abgebrochen.");
    return path;
}

void reportSave(const std::string& name, std::int64_t error) {
    PrintStatus(error == 0 ? name + " wurde erfolgreich gespeichert."
                           : name + " konnte nicht gespeichert werden.");
}
