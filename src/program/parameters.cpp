// The parameters of the picture and their boxes on the text screen.
#include <algorithm>
#include <cctype>

#include "program/program.h"
#include "text/text.h"
#include "tools/numbers.h"
#include "tools/strings.h"
#include "window/window.h"

std::int64_t PictureWidth = 1280;
std::int64_t PictureHeight = 800;
std::int64_t StartX = 0;
std::int64_t StartY = 0;
std::int64_t EndX = 1279;
std::int64_t EndY = 799;
std::int64_t CalcDepth = DefaultSection.CalcDepth;
std::int64_t DrawDepth = DefaultSection.DrawDepth;
double MinimumRe = DefaultSection.MinimumRe;
double MaximumRe = DefaultSection.MaximumRe;
double StepRe = 0.0;
double MinimumIm = DefaultSection.MinimumIm;
double MaximumIm = DefaultSection.MaximumIm;
double StepIm = 0.0;

namespace {

constexpr std::int64_t FieldWidth = 17;
constexpr std::int64_t CoordinateColumn = 23;
constexpr std::int64_t ParameterColumn = 64;

void showField(std::int64_t line, std::int64_t column, const std::string& value) {
    t_Vtab(TextWindow, line);
    t_Htab(TextWindow, column);
    t_Print(TextWindow, mid(value + spaces(FieldWidth), 1, FieldWidth));
}

} // namespace

void ResetParameters() {
    applySection(DefaultSection);
    PictureWidth = t_WindowPos(PictureWindow, 8);
    PictureHeight = t_WindowPos(PictureWindow, 9);
    StartX = 0;
    StartY = 0;
}

void ShowParameters() {
    showField(16, CoordinateColumn, realtotext(MinimumRe));
    showField(17, CoordinateColumn, realtotext(MaximumRe));
    showField(18, CoordinateColumn, realtotext(MinimumIm));
    showField(19, CoordinateColumn, realtotext(MaximumIm));
    showField(16, ParameterColumn, std::to_string(PictureWidth));
    showField(17, ParameterColumn, std::to_string(PictureHeight));
    showField(18, ParameterColumn, std::to_string(DrawDepth));
    showField(19, ParameterColumn, std::to_string(CalcDepth));
    const PictureSection section = currentPictureSection();
    StepRe = section.stepRe;
    StepIm = section.stepIm;
    EndX = section.lastColumn;
    EndY = section.lastRow;
}

bool isParameterFilePath(std::string_view path) {
    constexpr std::string_view extension = ".korviparam";
    if (path.size() < extension.size()) return false;
    std::string ending(path.substr(path.size() - extension.size()));
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == extension;
}
