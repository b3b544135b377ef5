#pragma once
// A picture computed as the program computes its picture window, for a size of its own: the same
// steps derived from the bounds, the same orbits and colours, rows from the top.
#include <functional>

#include "graphics/formats.h"
#include "render/render_request.h"

struct PictureSection;

// The section of the request's pixels, derived as the program derives it from its parameters.
PictureSection renderSection(const RenderRequest& request);
// The 16-colour picture (base format, one colour number per pixel). progress, when given, is told
// the share of columns done (0 to 1) now and then while the picture takes its time.
t_Graphic renderPicture(const RenderRequest& request, const std::function<void(double share)>& progress = {});
// The same picture on at most maxWorkers of the pool's workers, stopped once keepGoing (asked every
// few milliseconds) says no: the columns from the first unfinished one on are then black.
t_Graphic renderPictureWhile(const RenderRequest& request, std::int64_t maxWorkers,
                             const std::function<bool()>& keepGoing);
// The indexed PNG of the picture that carries the request's parameter text; empty when it cannot be made.
Bytes renderedPng(const RenderRequest& request, const t_Graphic& picture);
// Writes the picture as the request's output: an indexed PNG that carries the parameter text, or a
// graphic file packed, run-length and LZW compressed. 0, or the system's error number.
std::int64_t writeRenderedPicture(const RenderRequest& request, const t_Graphic& picture);
