// Choosing a new section with two clicks into the picture, or typing its bounds and the depths.
#include <chrono>
#include <thread>

#include "events/event_queues.h"
#include "events/input_events.h"
#include "graphics/graphics.h"
#include "program/program.h"
#include "text/text.h"
#include "tools/log.h"
#include "tools/numbers.h"
#include "window/window.h"

namespace {

constexpr std::int64_t YesNoColumn = 51;
constexpr std::int64_t EscapeKey = 27;

struct Corner {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// Clicks into the picture only: clicks on its border are skipped, clicks into other windows stay
// queued. Keys typed meanwhile are taken, so that none is left to answer a later question; Escape
// gives up the selection (no corner).
std::optional<Corner> waitForCorner() {
    for (;;) {
        if (t_GetKey() == EscapeKey) return std::nullopt;
        const std::optional<t_Event> click =
            MouseEventQueue.takeFirst([](const t_Event& event) { return event.Window == PictureWindow; });
        if (click && click->ClickX >= 0 && click->ClickY >= 0) return Corner{click->ClickX, click->ClickY};
        if (!click) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The pixels under the first corner's square, put back when the selection is given up.
struct CornerPixels {
    Corner corner;
    std::int64_t colours[2][2] = {};

    explicit CornerPixels(Corner at) : corner(at) {
        for (std::int64_t dy = 0; dy < 2; ++dy)
            for (std::int64_t dx = 0; dx < 2; ++dx)
                colours[dy][dx] = g_Scrn(PictureWindow, at.x - 1 + dx, at.y - 1 + dy);
    }
    void restore() const {
        for (std::int64_t dy = 0; dy < 2; ++dy)
            for (std::int64_t dx = 0; dx < 2; ++dx) {
                t_Color(PictureWindow, colours[dy][dx]); // points outside the picture are not plotted
                g_Plot(PictureWindow, corner.x - 1 + dx, corner.y - 1 + dy);
            }
        t_WindowUpdate(PictureWindow, true);
    }
};

void reportCancelled() {
    PrintStatus("Auswahl wurde abgebrochen.");
}

void frameRectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    g_Line(PictureWindow, x1, y1, x2, y1);
    g_LineTo(PictureWindow, x2, y2);
    g_LineTo(PictureWindow, x1, y2);
    g_LineTo(PictureWindow, x1, y1);
}

} // namespace

void SelectRegionWithMouse() {
    MouseEventQueue.clear();
    MouseEventQueue.resetCurrent();
    PrintStatus("Bitte klicken Sie die obere linke Ecke des Ausschnitts mit der Maus an.");
    const std::optional<Corner> firstClick = waitForCorner();
    if (!firstClick) {
        reportCancelled();
        return;
    }
    const Corner first = *firstClick;
    const CornerPixels under(first);
    t_Color(PictureWindow, 15);
    g_Line(PictureWindow, first.x - 1, first.y - 1, first.x, first.y - 1);
    g_LineTo(PictureWindow, first.x, first.y);
    g_LineTo(PictureWindow, first.x - 1, first.y);
    g_LineTo(PictureWindow, first.x - 1, first.y - 1);
    t_WindowUpdate(PictureWindow, true);

    PrintStatus("Bitte klicken Sie die untere rechte Ecke des Ausschnitts mit der Maus an.");
    const std::optional<Corner> secondClick = waitForCorner();
    if (!secondClick) {
        under.restore();
        reportCancelled();
        return;
    }
    const Corner second = *secondClick;
    frameRectangle(first.x - 1, first.y - 1, second.x + 1, second.y + 1);
    frameRectangle(first.x, first.y, second.x, second.y);
    t_WindowUpdate(PictureWindow, true);

    const double minimumRe = MinimumRe + StepRe * static_cast<double>(first.x);
    const double maximumRe = MinimumRe + StepRe * static_cast<double>(second.x);
    const double minimumIm = MinimumIm + StepIm * static_cast<double>(first.y);
    const double maximumIm = MinimumIm + StepIm * static_cast<double>(second.y);
    logText("MinimumRe: " + shortestRealText(minimumRe));
    logText("MaximumRe: " + shortestRealText(maximumRe));
    logText("MinimumIm: " + shortestRealText(minimumIm));
    logText("MaximumIm: " + shortestRealText(maximumIm));

    KeyEventQueue.clear(); // only a key typed after the question answers it
    PrintStatus("Ist der Ausschnitt so richtig gewählt [J/N] ? ");
    t_Htab(TextWindow, YesNoColumn);
    if (t_AskYesNo(TextWindow, 1, false) != 1) return;

    PrintStatus("Neuer Ausschnitt wird berechnet, bitte warten...");
    MaximumRe = maximumRe;
    MinimumRe = minimumRe;
    MaximumIm = maximumIm;
    MinimumIm = minimumIm;
    logText("MinimumRe = " + shortestRealText(MinimumRe));
    logText("MaximumRe = " + shortestRealText(MaximumRe));
    logText("MinimumIm = " + shortestRealText(MinimumIm));
    logText("MaximumIm = " + shortestRealText(MaximumIm));
    Recompute();
    t_WindowUpdate(PictureWindow, true);
}

void EnterRegion() {
    struct Bound {
        std::int64_t line;
        double* value;
    };
    for (const Bound& bound :
         {Bound{16, &MinimumRe}, Bound{17, &MaximumRe}, Bound{18, &MinimumIm}, Bound{19, &MaximumIm}}) {
        t_Vtab(TextWindow, bound.line);
        t_Htab(TextWindow, 23);
        const std::string text = t_InputForm(TextWindow, "", realtotext(*bound.value), false, 3, 17);
        if (text.empty()) break;
        *bound.value = texttoreal(text);
    }
    ShowParameters();
}

void EnterDepth(std::int64_t line, std::int64_t& depth) {
    t_Vtab(TextWindow, line);
    t_Htab(TextWindow, 64);
    const std::string text = t_InputForm(TextWindow, "", std::to_string(depth), false, 2, 8);
    if (!text.empty()) depth = texttoint(text);
    ShowParameters();
}
