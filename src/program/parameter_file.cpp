// The parameter file: eight lines of UTF-8 text that store the section and the two depths.
#include "program/program.h"
#include "tools/byte_strings.h"
#include "tools/files.h"
#include "tools/numbers.h"
#include "tools/time_text.h"

namespace {

const std::string DefaultName = filenamewithoutextension("Korvitanchen") + ".korviparam";

// Whether a write that was reported worked; otherwise the user learns it in the status line.
void reportSave(const std::string& name, std::int64_t error) {
    PrintStatus(error == 0 ? name + " wurde erfolgreich gespeichert."
                           : name + " konnte nicht gespeichert werden.");
}

} // namespace

std::string parameterText() {
    return std::string(ParameterFileTag) + "\n" + nowtext() + "\n" +
           "MinimumRe = " + shortestRealText(MinimumRe) + "\n" +
           "MaximumRe = " + shortestRealText(MaximumRe) + "\n" +
           "MinimumIm = " + shortestRealText(MinimumIm) + "\n" +
           "MaximumIm = " + shortestRealText(MaximumIm) + "\n" +
           "CalcDepth = " + std::to_string(CalcDepth) + "\n" +
           "DrawDepth = " + std::to_string(DrawDepth) + "\n";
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
    const ParameterFileValues values = readParameterText(gettextfromfile(path, kParameterFileLargestBytes));
    if (values.Problem == ParameterFileProblem::WrongFormat) {
        PrintStatus("Parameter-Datei hat ein falsches Format.");
        return;
    }
    if (values.Problem == ParameterFileProblem::WrongVersion) {
        PrintStatus("Parameter-Datei hat eine falsche Version.");
        return;
    }
    MinimumRe = values.MinimumRe;
    MaximumRe = values.MaximumRe;
    MinimumIm = values.MinimumIm;
    MaximumIm = values.MaximumIm;
    CalcDepth = values.CalcDepth;
    DrawDepth = values.DrawDepth;
    ShowParameters();
    PrintStatus(name + " wurde erfolgreich geöffnet.");
    Recompute();
}
