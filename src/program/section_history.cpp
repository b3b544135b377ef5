// The sections computed since the start, so that a zoom can be taken back and done again.
#include <bit>
#include <vector>

#include "program/program.h"
#include "tools/toolbox.h"

namespace {

// Program thread only.
std::vector<SectionAndDepths> history;
std::size_t position = 0; // the entry of the picture on screen

void moveInHistory(std::ptrdiff_t step) {
    const std::ptrdiff_t target = static_cast<std::ptrdiff_t>(position) + step;
    if (history.empty() || target < 0 || target >= static_cast<std::ptrdiff_t>(history.size())) {
        beep();
        return;
    }
    position = static_cast<std::size_t>(target);
    applySection(history[position]);
    Recompute();
}

} // namespace

bool sameSection(const SectionAndDepths& left, const SectionAndDepths& right) {
    return std::bit_cast<std::uint64_t>(left.MinimumRe) == std::bit_cast<std::uint64_t>(right.MinimumRe) &&
           std::bit_cast<std::uint64_t>(left.MaximumRe) == std::bit_cast<std::uint64_t>(right.MaximumRe) &&
           std::bit_cast<std::uint64_t>(left.MinimumIm) == std::bit_cast<std::uint64_t>(right.MinimumIm) &&
           std::bit_cast<std::uint64_t>(left.MaximumIm) == std::bit_cast<std::uint64_t>(right.MaximumIm) &&
           left.CalcDepth == right.CalcDepth && left.DrawDepth == right.DrawDepth;
}

SectionAndDepths currentSection() {
    return SectionAndDepths{MinimumRe, MaximumRe, MinimumIm, MaximumIm, CalcDepth, DrawDepth};
}

void applySection(const SectionAndDepths& section) {
    MinimumRe = section.MinimumRe;
    MaximumRe = section.MaximumRe;
    MinimumIm = section.MinimumIm;
    MaximumIm = section.MaximumIm;
    CalcDepth = section.CalcDepth;
    DrawDepth = section.DrawDepth;
}

void rememberComputedSection() {
    const SectionAndDepths section = currentSection();
    if (!history.empty() && sameSection(history[position], section)) return;
    // A new section after going back replaces the sections that lay ahead.
    if (!history.empty()) history.resize(position + 1);
    history.push_back(section);
    position = history.size() - 1;
}

SectionAndDepths computedSection() {
    return history.empty() ? currentSection() : history[position];
}

void PreviousSection() {
    moveInHistory(-1);
}

void NextSection() {
    moveInHistory(1);
}
