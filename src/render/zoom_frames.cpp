#include "render/zoom_frames.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis. Its width shrinks geometrically, w(t) = w0 * r^t with r = w1 / w0 and t from 0 to 1,
// so each frame zooms by the same factor. The centre moves by the same share of the current width
// each frame, c'(t) proportional to w(t), which integrates to
//   c(t) = c0 + (c1 - c0) * (1 - r^t) / (1 - r),
// a zoom into the one point that stays where it is on the screen; without a change of width
// (r = 1) the centre moves evenly.
void interpolate(double from0, double to0, double from1, double to1, double t, double& from, double& to) {
    const double width0 = to0 - from0;
    const double width1 = to1 - from1;
    const double centre0 = (from0 + to0) / 2;
    const double centre1 = (from1 + to1) / 2;
    const double ratio = width1 / width0;
    const double scale = std::pow(ratio, t);
    const double share = std::abs(1 - ratio) < 1e-12 ? t : (1 - scale) / (1 - ratio);
    const double width = width0 * scale;
    const double centre = centre0 + (centre1 - centre0) * share;
    from = centre - width / 2;
    to = centre + width / 2;
}

} // namespace

RenderRequest frameRequest(const RenderRequest& sequence, std::int64_t frame) {
    RenderRequest request = sequence;
    request.Frames = 0;
    request.Output = sequence.Output.empty() ? "" : frameFileName(sequence.Output, frame, sequence.Frames);
    request.CountsOutput =
        sequence.CountsOutput.empty() ? "" : frameFileName(sequence.CountsOutput, frame, sequence.Frames);
    const ZoomTarget& target = sequence.Target;
    const std::int64_t depthTo = target.CalcDepth > 0 ? target.CalcDepth : sequence.CalcDepth;
    if (frame >= sequence.Frames && sequence.Frames > 1) {
        request.MinimumRe = target.MinimumRe;
        request.MaximumRe = target.MaximumRe;
        request.MinimumIm = target.MinimumIm;
        request.MaximumIm = target.MaximumIm;
        request.CalcDepth = depthTo;
        return request;
    }
    if (frame <= 1) return request;
    const double t = static_cast<double>(frame - 1) / static_cast<double>(sequence.Frames - 1);
    interpolate(sequence.MinimumRe, sequence.MaximumRe, target.MinimumRe, target.MaximumRe, t,
                request.MinimumRe, request.MaximumRe);
    interpolate(sequence.MinimumIm, sequence.MaximumIm, target.MinimumIm, target.MaximumIm, t,
                request.MinimumIm, request.MaximumIm);
    // The depth changes evenly from frame to frame.
    request.CalcDepth = std::llround(static_cast<double>(sequence.CalcDepth) +
                                     static_cast<double>(depthTo - sequence.CalcDepth) * t);
    return request;
}

std::string frameFileName(const std::string& output, std::int64_t frame, std::int64_t frames) {
    const std::size_t slash = output.rfind('/');
    const std::size_t dot = output.rfind('.');
    const std::size_t cut =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? output.size() : dot;
    const std::size_t digits = std::max<std::size_t>(4, std::to_string(frames).size());
    std::string number = std::to_string(frame);
    number.insert(0, digits - std::min(digits, number.size()), '0');
    return output.substr(0, cut) + "_" + number + output.substr(cut);
}
