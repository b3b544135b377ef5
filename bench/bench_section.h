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
    return sectionOfPicture(s.minimumRe, s.maximumRe, s.minimumIm, s.maximumIm, BenchWidth, BenchHeight,
                            s.depth);
}
