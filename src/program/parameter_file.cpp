// The parameter file: saved from and opened into the parameters.
#include "graphics/png_file.h"
#include "program/program.h"
#include "tools/byte_strings.h"
#include "tools/files.h"

namespace {

const std::string DefaultName = filenamewithoutextension("Korvitanchen") + ".korviparam";

bool hasPngExtension(const std::string& path) {
    std::string name = filenamefrompath(path);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name.ends_with(".png");
}

// A PNG written by Korvitane carries the parameter lines in a text chunk; one without gives no lines.
// Only a name ending in ".png" may be as large as a picture; any other parameter file is small.
Bytes parameterBytes(const std::string& path) {
    Bytes bytes =
        hasPngExtension(path) ? getbinaryfromfile(path) : gettextfromfile(path, kParameterFileLargestBytes);
    if (!isPng(bytes)) return bytes;
    const std::optional<std::string> text = pngParameterText(bytes);
    return text ? stringtotext(*text) : Bytes{};
}

} // namespace

void SaveParameters() {
    const std::string text = parameterText();
    const std::string path = askSavePath(DefaultName, "Parameter sichern unter", "korviparam");
    if (path.empty()) return;
    reportSave(filenamefrompath(path), setstringtofile(path, text));
}

bool takeParameterText(const Bytes& bytes) {
    const ParameterFileValues values = readParameterText(bytes);
    if (values.Problem == ParameterFileProblem::WrongFormat) {
        PrintStatus("Parameter-Datei hat ein falsches Format.");
        return false;
    }
    if (values.Problem == ParameterFileProblem::WrongVersion) {
        PrintStatus("Parameter-Datei hat eine falsche Version.");
        return false;
    }
    applySection(SectionAndDepths{values.MinimumRe, values.MaximumRe, values.MinimumIm, values.MaximumIm,
                                  values.CalcDepth, values.DrawDepth});
    ShowParameters();
    return true;
}

void OpenParameters(const std::string& path) {
    if (!takeParameterText(parameterBytes(path))) return;
    PrintStatus(filenamefrompath(path) + " wurde erfolgreich geöffnet.");
    Recompute();
}
