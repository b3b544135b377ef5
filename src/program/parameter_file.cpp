// The parameter file: eight lines of UTF-8 text that store the section and the two depths.
#include "graphics/png_file.h"
#include "program/program.h"
#include "tools/byte_strings.h"
#include "tools/files.h"
#include "tools/numbers.h"
#include "tools/time_text.h"

namespace {

constexpr std::string_view FormatTag = "Korvitane v1";
constexpr std::size_t KeyBytes = 12; // "MinimumRe = " and its siblings
const std::string DefaultName = filenamewithoutextension("Korvitanchen") + ".korviparam";

std::string valueText(const Text& line) {
    if (line.Elements.size() <= KeyBytes) return {};
    return texttostring(Bytes(line.Elements.begin() + KeyBytes, line.Elements.end()));
}

// A PNG written by Korvitane carries the parameter lines in a text chunk; one without gives no lines.
Bytes parameterBytes(const std::string& path) {
    Bytes bytes = gettextfromfile(path);
    if (!isPng(bytes)) return bytes;
    const std::optional<std::string> text = pngParameterText(bytes);
    return text ? stringtotext(*text) : Bytes{};
}

// Whether a write that was reported worked; otherwise the user learns it in the status line.
void reportSave(const std::string& name, std::int64_t error) {
    PrintStatus(error == 0 ? name + " wurde erfolgreich gespeichert."
                           : name + " konnte nicht gespeichert werden.");
}

} // namespace

std::string parameterText() {
    return parameterText(currentSection());
}

std::string parameterText(const SectionAndDepths& section) {
    return std::string(FormatTag) + "\n" + nowtext() + "\n" +
           "MinimumRe = " + shortestRealText(section.MinimumRe) + "\n" +
           "MaximumRe = " + shortestRealText(section.MaximumRe) + "\n" +
           "MinimumIm = " + shortestRealText(section.MinimumIm) + "\n" +
           "MaximumIm = " + shortestRealText(section.MaximumIm) + "\n" +
           "CalcDepth = " + std::to_string(section.CalcDepth) + "\n" +
           "DrawDepth = " + std::to_string(section.DrawDepth) + "\n";
}

void SaveParameters() {
    const std::string text = parameterText();
    const std::string path =
        getsavefilename(DefaultName, "Parameter sichern unter", "Parameter sichern unter", "korviparam");
    if (path.empty()) {
        PrintStatus("Speichern wurde abgebrochen.");
        return;
    }
    reportSave(filenamefrompath(path), setstringtofile(path, text));
}

void OpenParameters(const std::string& path) {
    const std::string name = filenamefrompath(path);
    const std::vector<Text> lines = splitlines(Text{parameterBytes(path)});
    if (lines.size() != 8) {
        PrintStatus("Parameter-Datei hat ein falsches Format.");
        return;
    }
    if (comparetext(lines[0], Text{stringtotext(FormatTag)}) != 0) {
        PrintStatus("Parameter-Datei hat eine falsche Version.");
        return;
    }
    // The bounds are read with correct rounding, so that a saved section reopens bit for bit.
    MinimumRe = textToRealExact(valueText(lines[2]));
    MaximumRe = textToRealExact(valueText(lines[3]));
    MinimumIm = textToRealExact(valueText(lines[4]));
    MaximumIm = textToRealExact(valueText(lines[5]));
    CalcDepth = texttoint(valueText(lines[6]));
    DrawDepth = texttoint(valueText(lines[7]));
    ShowParameters();
    PrintStatus(name + " wurde erfolgreich geöffnet.");
    Recompute();
}
