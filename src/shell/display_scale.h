#pragma once
// One uniform display scale for the whole application, chosen before the windows are built: where
// the program's windows side by side (their room as its description gives it) do not fit the usable screen,
// every pixel on the screen is scaled, as on a high-density screen. The library's points, its log lines, the
// window positions it reads and the mouse coordinates it sees stay what they are at scale 1.
#include <optional>
#include <string_view>

namespace shell {

struct UsableArea {
    int width = 0; // pixels of the screen's work area (the desktop's panels left out)
    int height = 0;
};

// The largest scale (at most 1, in steps of 1/100) at which the program's windows with their title
// bars fit; 1 when the program told no room.
double fittingScale(const UsableArea& area);
// What fittingScale is given on Wayland, from the screen and what the toolkit calls its available
// area: the compositor announces no work area there, so room is kept for its panels, and the
// client-side borders beside both windows are wider than a window manager's.
UsableArea waylandUsableArea(const UsableArea& screen, const UsableArea& available);
// "F" of "--scale=F", or the environment variable's text: a number above 0 and at most 8.
std::optional<double> parseScale(std::string_view text);
// The scale for this run: --scale=F, else the variable PROGRAM_SCALE (after the program's command), else what
// fits the screen's usable area (on X11 and on Wayland), else 1. Needs the application object; call before
// any window is built.
double chooseDisplayScale(int argc, char** argv);
// The scale in force: pixels on the screen per library point; 1 until set at start.
double displayScale();
void setDisplayScale(double scale);
int toPixels(double points); // rounded to the nearest pixel
double toPoints(int pixels); // rounded to the nearest point
} // namespace shell
