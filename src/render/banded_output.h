#pragma once
// A request's PNG and counts file written band by band: each under a temporary name beside its
// target, renamed over it once complete, removed when the writing fails or is stopped.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "render/render_request.h"

struct PictureSection;

inline constexpr const char* kPngCropKeyword = "Korvitane crop"; // "X Y of WIDTHxHEIGHT"

// The pixels the request asks for: the crop's rectangle of the picture --size describes, with that
// picture's steps and offsets.
PictureSection requestedSection(const RenderRequest& request);
// The crop chunk's text, and the crop and whole size read back from it.
std::string cropText(const RenderRequest& request);
bool readCropText(const std::string& text, PixelCrop& crop, std::int64_t& width, std::int64_t& height);

struct BandedResult {
    int error = 0;        // the system's error number, 0 when written
    std::string failed;   // the file that could not be written
    bool stopped = false; // stop was set: nothing was left behind
};

// Writes the request's PNG (when Output ends in .png) and counts (when CountsOutput is set).
// progress hears the pixels done; stop is looked at while the bands compute.
BandedResult writeInBands(const RenderRequest& request, std::int64_t rowsPerBand = 0,
                          const std::function<void(std::int64_t pixelsDone)>& progress = {},
                          const std::atomic<bool>* stop = nullptr);
