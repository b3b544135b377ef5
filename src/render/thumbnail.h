#pragma once
// Thumbnails for the file manager: a graphic file decoded and scaled, a parameter file rendered at
// the thumbnail's size in the shape of the program's picture window.
#include <cstdint>
#include <string>

#include "graphics/formats.h"

// The picture in 4-byte pixels (alpha, red, green, blue), scaled so that its longer side is size:
// averaged over the pixels each target pixel covers, or repeated when the picture is smaller.
t_Graphic scaledToFit(const t_Graphic& picture, std::int64_t size);
// Writes the thumbnail of input to output as PNG; "" on success, else one line saying why not.
std::string writeThumbnail(const std::string& input, const std::string& output, std::int64_t size);
