// The parameter file: eight lines of UTF-8 text that store the section and the two depths.
#include "graphics/png_file.h"
#include "program/program.h"
#include "tools/byte_strings.h"
#include "tools/files.h"
#include "tools/numbers.h"
#include "tools/time_text.h"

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
    Bytes bytes = hasPngExtension(path) ? getbinaryfromfile(path) : gettextfromfile(path, kParameterFileLargestBytes);
    if (!isPng(bytes)) return bytes;
    const std::optional<std::string> text = pngParameterText(bytes);
    return text ? stringtotext(*text) : Bytes{};
}

} // namespace

std::string parameterText() {
    return parameterText(currentSection());
}

std::string parameterText(const SectionAndDepths& section) {
    return std::string(ParameterFileTag) + "\n" + nowtext() + "\n" +
           "MinimumRe = " + shortestRealText(section.MinimumRe) + "\n" +
           "MaximumRe = " + shortestRealText(section.MaximumRe) + "\n" +
           "MinimumIm = " + shortestRealText(section.MinimumIm) + "\n" +
           "MaximumIm = " + shortestRealText(section.MaximumIm) + "\n" +
           "CalcDepth = " + std::to_string(section.CalcDepth) + "\n" +
           "DrawDepth = " + std::to_string(section.DrawDepth) + "\n";
}

void SaveParameters() {
    const std::string text = parameterText();
    const std::string path = askSavePath(DefaultName, "Parameter sichern unter", "korviparam");
    if (path.empty()) return;
    reportSave(filenamefrompath(path), setstringtofile(path, text));
}

void OpenParameters(const std::string& path) {
    const std::string name = filenamefrompath(path);
    const ParameterFileValues values = readParameterText(parameterBytes(path));
    if (values.Problem == ParameterFileProblem::WrongFormat) {
        PrintStatus("Parameter-Datei hat ein falsches Format.");
        return;
    }
    if (values.Problem == ParameterFileProblem::WrongVersion) {
        PrintStatus("Parameter-Datei hat eine falsche Version.");
        return;
    }
    applySection(SectionAndDepths{values.MinimumRe, values.MaximumRe, values.MinimumIm, values.MaximumIm,
                                  values.CalcDepth, values.DrawDepth});
    ShowParameters();
    PrintStatus(name + " wurde erfolgreich geöffnet.");
    Recompute();
}
