// The picture: every pixel's orbit, coloured by the count at which it escapes. The workers of the
// orbit engine compute colour numbers; this thread draws the finished columns from the left, asks
// for a refresh now and then and watches the keys for Escape.
#include <string>
#include <vector>

#include "compute/compute.h"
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
constexpr std::int64_t ProgressAfterMs = 500;   // a picture that takes longer shows its progress
constexpr std::int64_t ProgressIntervalMs = 250; // how often the progress is shown again
constexpr std::int64_t KeyPollMs = 3; // the longest wait for progress before the keys are read again

// Takes every key typed so far; true when one of them is Escape (the keys after it stay queued).
bool escapeTyped() {
    for (;;) {
        const std::int64_t key = t_GetKey();
        if (key == EscapeKey) return true;
        if (key == -1) return false;
    }
}
// The status line while a picture takes its time; the duration replaces it at the end.
std::string progressText(std::int64_t finishedColumns, std::int64_t columns) {
    return "Berechnung läuft: " + std::to_string(finishedColumns * 100 / columns) +
           " % der Spalten fertig, Escape bricht ab.";
}
} // namespace

PictureSection currentPictureSection() {
    PictureSection section;
    section.offsetRe = StepRe * static_cast<double>(-StartX) + MinimumRe;
    section.offsetIm = StepIm * static_cast<double>(-StartY) + MinimumIm;
    section.stepRe = StepRe;
    section.stepIm = StepIm;
    section.firstColumn = StartX;
    section.lastColumn = EndX;
    section.firstRow = StartY;
    section.lastRow = EndY;
    section.depth = CalcDepth;
    return section;
}

void ComputePicture() {
    const std::int64_t started = absoluteTimeMs();
    std::int64_t lastRefresh = started;
    std::int64_t lastProgress = started;
    g_ClearScreen(PictureWindow, 0, -1);
    const PictureSection section = currentPictureSection();
    const std::int64_t columns = section.columns();
    const std::int64_t rows = section.rows();
    if (columns == 0 || rows == 0) return;
    std::vector<std::int8_t> colours(static_cast<std::size_t>(columns * rows));
    PictureJob job(section, colours.data()); // declared after the buffer: it is stopped before the buffer goes
    std::int64_t drawn = 0;
    for (;;) {
        const std::int64_t now = absoluteTimeMs();
        if (now - lastRefresh >= RefreshIntervalMs) {
            lastRefresh = now;
            t_WindowUpdate(PictureWindow, true);
        }
        if (now - started >= ProgressAfterMs && now - lastProgress >= ProgressIntervalMs) {
            lastProgress = now;
            PrintStatus(progressText(job.finishedColumns(), columns));
        }
        const bool stop = escapeTyped();
        const std::int64_t finished = job.finishedPrefix();
        if (finished > drawn) {
            g_PlotColumns(PictureWindow, StartX + drawn, StartY, finished - drawn, rows,
                          colours.data() + drawn * rows);
            drawn = finished;
        }
        if (stop || drawn == columns) return;
        job.waitAtMost(KeyPollMs);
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
