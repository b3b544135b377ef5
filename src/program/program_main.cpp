#include "program/program.h"

#include "tools/log.h"
#include "window/window.h"

namespace {
constexpr std::uint8_t TextWindow = 0;
constexpr std::uint8_t PictureWindow = 1;
} // namespace

void ProgramMain() {
    t_Font bold = t_LoadFontResource("MenloBold 16x32.font");
    t_InitWindow(TextWindow, 24, true, 1312, 768, 0, 16, bold, true);
    bold = t_Font{};
    t_InitWindow(PictureWindow, 4, false, 1280, 800, 0, 0, emptyFont(), true);
    t_WindowCenter(TextWindow);
    t_WindowFront(TextWindow);
    t_ColorBorder(TextWindow, 0);
    // The text window stands to the right of the picture, at its height.
    t_WindowSize(TextWindow, t_WindowPos(PictureWindow, 10), t_WindowPos(PictureWindow, 20), -1, -1);
    t_WindowFront(TextWindow);
    t_WindowVisible(PictureWindow, true);
    // The screen, the computation and the main loop join here as the program grows.
    logLine("ProgramMain", "Windows created.");
}
