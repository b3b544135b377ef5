#pragma once
// Thumbnails for the file manager: a graphic file decoded and scaled, a parameter file rendered at
// the thumbnail's size in the shape of the program's picture window. Whatever a file says, its
// thumbnail costs bounded time and memory.
#include <cstdint>
#include <string>

#include "graphics/formats.h"

// What one thumbnail may cost. A parameter file deeper than largestDepth is computed to that depth,
// on at most `workers` of the pool's workers; once the process has spent cpuMs of CPU time since the
// computation began, or wallMs have passed on the clock, it stops, and the columns from the first
// unfinished one on stay black. Tests and fuzz targets may pass tighter bounds.
struct ThumbnailBounds {
    std::int64_t largestDepth = 100'000;
    std::int64_t workers = 2;
    std::int64_t cpuMs = 1500;
    std::int64_t wallMs = 5000; // reached first only on a busy machine
};

constexpr std::int64_t kLargestThumbnailSide = 4096;

struct ThumbnailResult {
    Bytes Png;         // the thumbnail as PNG; empty on error
    std::string Error; // one line saying why not; empty on success
};

// The picture in 4-byte pixels (alpha, red, green, blue), scaled so that its longer side is size:
// averaged over the pixels each target pixel covers, or repeated when the picture is smaller.
t_Graphic scaledToFit(const t_Graphic& picture, std::int64_t size);
// The thumbnail of a file's bytes, a graphic file or a parameter file, whose longer side is size
// (1 to kLargestThumbnailSide).
ThumbnailResult thumbnailPng(const Bytes& input, std::int64_t size, const ThumbnailBounds& bounds = {});
// Writes the thumbnail of input to output as PNG; "" on success, else one line saying why not.
std::string writeThumbnail(const std::string& input, const std::string& output, std::int64_t size);
