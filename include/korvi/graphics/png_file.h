#pragma once
/// @file
/// PNG pictures: a captured picture of any base format as PNG bytes, optionally carrying a program's
/// parameter text in a text chunk, and that text read back. Monochrome and 16-colour pictures become
/// indexed PNGs with the palette's colours.
#include <optional>
#include <string>
#include <string_view>

#include "graphics/formats.h"

inline constexpr const char* kPngParameterKeyword = "Korvitane"; ///< keyword of the parameter chunk

bool isPng(const Bytes& bytes); ///< starts with the PNG signature
/// PNG bytes of a base-format picture (0..5); parameterText, when not empty, goes into a UTF-8 text
/// chunk before the image data. Empty for another format, an empty picture or a failure.
Bytes encodePng(const t_Graphic& picture, std::string_view parameterText = {});
/// The text of the parameter chunk, when bytes are a PNG that has one before its image data.
std::optional<std::string> pngParameterText(const Bytes& bytes);
