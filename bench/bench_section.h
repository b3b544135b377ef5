#pragma once
// A section of the plane as the orbit benchmarks name it, and the 1280 x 800 picture of it.
#include <cstdint>

#include "compute/compute.h"

struct BenchSection {
    const char* name;
    double minimumRe, maximumRe, minimumIm, maximumIm;
    std::int64_t depth;
};

constexpr std::int64_t BenchWidth = 1280;
constexpr std::int64_t BenchHeight = 800;

inline PictureSection pictureOf(const BenchSection& s) {
    PictureSection section;
    section.stepRe = (s.maximumRe - s.minimumRe) / static_cast<double>(BenchWidth - 1);
    section.stepIm = (s.maximumIm - s.minimumIm) / static_cast<double>(BenchHeight - 1);
    section.offsetRe = s.minimumRe;
    section.offsetIm = s.minimumIm;
    section.lastColumn = BenchWidth - 1;
    section.lastRow = BenchHeight - 1;
    section.depth = s.depth;
    return section;
}
