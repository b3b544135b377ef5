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
std::int64_t CalcDepth = 1000;
std::int64_t DrawDepth = 1000;
double MinimumRe = -2.4;
double MaximumRe = 1.4;
double StepRe = 0.0;
double MinimumIm = -1.8;
double MaximumIm = 1.8;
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
    CalcDepth = 1000;
    DrawDepth = 1000;
    PictureWidth = t_WindowPos(PictureWindow, 8);
    PictureHeight = t_WindowPos(PictureWindow, 9);
    MinimumRe = -2.4;
    MaximumRe = 1.4;
    MinimumIm = -1.8;
    MaximumIm = 1.8;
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
    StepRe = (MaximumRe - MinimumRe) / static_cast<double>(PictureWidth - 1);
    StepIm = (MaximumIm - MinimumIm) / static_cast<double>(PictureHeight - 1);
    EndX = PictureWidth - 1 + StartX;
    EndY = PictureHeight - 1 + StartY;
}

bool isParameterFilePath(std::string_view path) {
    constexpr std::string_view extension = ".korviparam";
    if (path.size() < extension.size()) return false;
    std::string ending(path.substr(path.size() - extension.size()));
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == extension;
}
