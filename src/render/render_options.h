#pragma once
// The renderer's options for crops, zoom sequences, counts and checks: their values read, and the
// whole request checked once every option is in. Each gives "" or one line for the user.
#include <string>
#include <vector>

#include "render/render_request.h"

std::string readCrop(const std::vector<std::string>& four, PixelCrop& crop);      // X Y W H
std::string readFrameCount(const std::string& text, std::int64_t& frames);        // 1 to the largest count
std::string readTarget(const std::vector<std::string>& four, ZoomTarget& target); // MINRE MAXRE MINIM MAXIM
std::string readDepthTo(const std::string& text, std::int64_t& depth);            // at least 1
std::string readCountsOutput(const std::string& text, std::string& output);       // ends in .npy
// The crop inside the picture, a sequence with its target, a target oriented as the start.
std::string checkRenderRequest(const RenderRequest& request);
