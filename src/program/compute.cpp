// The picture: every pixel's orbit, coloured by the count at which it escapes.
#include "events/event_queues.h"
#include "graphics/graphics.h"
#include "platform/clock.h"
#include "program/program.h"
#include "tools/numbers.h"
#include "tools/time_text.h"
#include "window/window.h"

namespace {
constexpr std::int64_t RefreshIntervalMs = 1001;
constexpr std::int64_t EscapeKey = 27;
} // namespace

std::int64_t escapeCount(double cr, double ci, std::int64_t depth) {
    // A depth below 1 would iterate points of the set for ever: it counts as 1.
    const std::int64_t limit = depth < 1 ? 1 : depth;
    double zr = cr;
    double zi = ci;
    std::int64_t n = 0;
    for (;;) {
        const double a = zr * zr;
        const double b = zi * zi;
        zi = ci + (2 * zr) * zi;
        zr = cr + (a - b);
        if (n == limit - 1 || a + b > 10.0) return n + 1;
        ++n;
    }
}

void ComputePicture() {
    std::int64_t lastRefresh = absoluteTimeMs();
    g_ClearScreen(PictureWindow, 0, -1);
    const double offsetRe = StepRe * static_cast<double>(-StartX) + MinimumRe;
    const double offsetIm = StepIm * static_cast<double>(-StartY) + MinimumIm;
    const std::int64_t depth = CalcDepth < 1 ? 1 : CalcDepth;
    for (std::int64_t x = StartX; x <= EndX; ++x) {
        const std::int64_t now = absoluteTimeMs();
        if (now - lastRefresh >= RefreshIntervalMs) {
            lastRefresh = now;
            t_WindowUpdate(PictureWindow, true);
        }
        const double cr = offsetRe + StepRe * static_cast<double>(x);
        if (t_GetKey() == EscapeKey) return;
        for (std::int64_t y = StartY; y <= EndY; ++y) {
            const double ci = offsetIm + StepIm * static_cast<double>(y);
            const std::int64_t k = escapeCount(cr, ci, depth);
            if (k < depth) {
                t_Color(PictureWindow, (k / 16) * 16 - k + 16);
                g_Plot(PictureWindow, x, y);
            }
        }
    }
}

void Recompute() {
    rememberComputedSection();
    ShowParameters();
    const std::int64_t started = absoluteTimeMs();
    ComputePicture();
    const std::int64_t finished = absoluteTimeMs();
    PrintDuration(finished - started);
    t_WindowUpdate(PictureWindow, true);
}

void PrintDuration(std::int64_t milliseconds) {
    if (milliseconds == 0) return;
    PrintStatus("Für die Berechnung benötigte Zeit = " + durationtext(milliseconds, 3, true) + " = " +
                inttotext(milliseconds, '0', 1, true) + " ms.");
}
