// The picture: every pixel's orbit, coloured by the count at which it escapes. The workers of the
// orbit engine compute colour numbers; this thread draws the finished columns from the left, asks
// for a refresh now and then and watches the keys for Escape.
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "compute/compute.h"
#include "events/event_queues.h"
#include "graphics/graphics.h"
#include "platform/clock.h"
#include "program/program.h"
#include "tools/numbers.h"
#include "tools/time_text.h"
#include "tools/toolbox.h"
#include "window/window.h"

namespace {
constexpr std::int64_t RefreshIntervalMs = 1001;
constexpr std::int64_t EscapeKey = 27;
constexpr std::int64_t ProgressAfterMs = 500;    // a picture that takes longer shows its progress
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

// What a computation stopped by Escape leaves for its continuation. Program thread only.
struct StoppedPicture {
    SectionAndDepths parameters;
    PictureSection section;    // the whole picture's pixels
    std::int64_t drawnColumns; // drawn from the first column on; the rest are missing
    t_Graphic screen;          // the picture window as the stop left it
};
std::optional<StoppedPicture> stoppedPicture;

bool sameBits(double left, double right) {
    return std::bit_cast<std::uint64_t>(left) == std::bit_cast<std::uint64_t>(right);
}

bool samePixels(const PictureSection& left, const PictureSection& right) {
    return sameBits(left.offsetRe, right.offsetRe) && sameBits(left.offsetIm, right.offsetIm) &&
           sameBits(left.stepRe, right.stepRe) && sameBits(left.stepIm, right.stepIm) &&
           left.firstColumn == right.firstColumn && left.lastColumn == right.lastColumn &&
           left.firstRow == right.firstRow && left.lastRow == right.lastRow && left.depth == right.depth;
}

// Nothing may have changed since the stop: the parameters, their pixels, or the picture window.
bool canContinue() {
    return stoppedPicture && sameSection(stoppedPicture->parameters, currentSection()) &&
           samePixels(stoppedPicture->section, currentPictureSection()) &&
           g_GetScreen(PictureWindow) == stoppedPicture->screen;
}

void rememberIfStopped(const PictureSection& section, std::int64_t drawnColumns) {
    if (drawnColumns < section.columns())
        stoppedPicture = StoppedPicture{currentSection(), section, drawnColumns, g_GetScreen(PictureWindow)};
}

// Computes and draws the columns of the picture from the first one not yet drawn, until all are
// drawn or Escape is typed; returns how many are drawn from the first column on.
std::int64_t drawColumnsFrom(const PictureSection& picture, std::int64_t drawnColumns) {
    const std::int64_t started = absoluteTimeMs();
    std::int64_t lastRefresh = started;
    std::int64_t lastProgress = started;
    const std::int64_t columns = picture.columns();
    const std::int64_t rows = picture.rows();
    PictureSection missing = picture;
    missing.firstColumn = picture.firstColumn + drawnColumns;
    std::vector<std::int8_t> colours(static_cast<std::size_t>(missing.columns() * rows));
    PictureJob job(missing,
                   colours.data()); // declared after the buffer: it is stopped before the buffer goes
    std::int64_t drawn = 0;         // of the missing columns
    for (;;) {
        const std::int64_t now = absoluteTimeMs();
        if (now - lastRefresh >= RefreshIntervalMs) {
            lastRefresh = now;
            t_WindowUpdate(PictureWindow, true);
        }
        if (now - started >= ProgressAfterMs && now - lastProgress >= ProgressIntervalMs) {
            lastProgress = now;
            PrintStatus(progressText(drawnColumns + job.finishedColumns(), columns));
        }
        const bool stop = escapeTyped();
        const std::int64_t finished = job.finishedPrefix();
        if (finished > drawn) {
            g_PlotColumns(PictureWindow, missing.firstColumn + drawn, missing.firstRow, finished - drawn,
                          rows, colours.data() + drawn * rows);
            drawn = finished;
        }
        if (stop || drawn == missing.columns()) return drawnColumns + drawn;
        job.waitAtMost(KeyPollMs);
    }
}
} // namespace

PictureSection currentPictureSection() {
    return sectionOfPicture(MinimumRe, MaximumRe, MinimumIm, MaximumIm, PictureWidth, PictureHeight,
                            CalcDepth, StartX, StartY);
}

void ComputePicture() {
    stoppedPicture.reset();
    g_ClearScreen(PictureWindow, 0, -1);
    const PictureSection section = currentPictureSection();
    if (section.columns() == 0 || section.rows() == 0) return;
    rememberIfStopped(section, drawColumnsFrom(section, 0));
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

void ContinueComputation() {
    if (!canContinue()) {
        beep();
        return;
    }
    const StoppedPicture stopped = *stoppedPicture;
    stoppedPicture.reset();
    ShowParameters();
    const std::int64_t started = absoluteTimeMs();
    rememberIfStopped(stopped.section, drawColumnsFrom(stopped.section, stopped.drawnColumns));
    const std::int64_t finished = absoluteTimeMs();
    PrintDuration(finished - started);
    t_WindowUpdate(PictureWindow, true);
}

void PrintDuration(std::int64_t milliseconds) {
    if (milliseconds == 0) return;
    PrintStatus("Für die Berechnung benötigte Zeit = " + durationtext(milliseconds, 3, true) + " = " +
                inttotext(milliseconds, '0', 1, true) + " ms.");
}
