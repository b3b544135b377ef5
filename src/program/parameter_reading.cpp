// Reading a parameter file's bytes: eight lines, the format tag, then the values by position.
#include "program/program.h"
#include "tools/numbers.h"
#include "tools/byte_strings.h"

namespace {

constexpr std::size_t KeyBytes = 12; // "MinimumRe = " and its siblings

std::string valueText(const Text& line) {
    if (line.Elements.size() <= KeyBytes) return {};
    return texttostring(Bytes(line.Elements.begin() + KeyBytes, line.Elements.end()));
}

} // namespace

ParameterFileValues readParameterText(const Bytes& bytes) {
    ParameterFileValues values;
    const std::vector<Text> lines = splitlines(Text{bytes});
    if (lines.size() != 8) {
        values.Problem = ParameterFileProblem::WrongFormat;
        return values;
    }
    if (comparetext(lines[0], Text{stringtotext(ParameterFileTag)}) != 0) {
        values.Problem = ParameterFileProblem::WrongVersion;
        return values;
    }
    // The bounds are read with correct rounding, so that a saved section reopens bit for bit.
    values.MinimumRe = textToRealExact(valueText(lines[2]));
    values.MaximumRe = textToRealExact(valueText(lines[3]));
    values.MinimumIm = textToRealExact(valueText(lines[4]));
    values.MaximumIm = textToRealExact(valueText(lines[5]));
    values.CalcDepth = texttoint(valueText(lines[6]));
    values.DrawDepth = texttoint(valueText(lines[7]));
    return values;
}
