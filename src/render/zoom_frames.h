#pragma once
// A zoom sequence: the sections of its frames and the names of their files.
#include <cstdint>
#include <string>

#include "render/render_request.h"

// The request for frame (1 to Frames): its own section and depth, the output OUT_0001.png and so on.
// Frame 1 is the start section, frame Frames the target, each exactly as given.
RenderRequest frameRequest(const RenderRequest& sequence, std::int64_t frame);
// OUT.png -> OUT_0001.png: four digits, more when the count needs them.
std::string frameFileName(const std::string& output, std::int64_t frame, std::int64_t frames);
