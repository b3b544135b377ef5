#include "program/program.h"

#include <string>
#include <string_view>

#include <chrono>
#include <thread>

#include "events/event_queues.h"
#include "text/text.h"
#include "tools/log.h"
#include "window/window.h"

namespace {

// The year of the build, from the compiler's "Mmm dd yyyy".
std::string creditLine() {
    return "Korvitane " + std::string(std::string_view(__DATE__).substr(7));
}

} // namespace

void ProgramMain() {
    setEngineLog(logText);
    t_Font font = t_LoadFontResource("MenloBold 16x32.font");
    t_InitWindow(TextWindow, 24, true, 1312, 768, 0, 16, font, true);
    font = t_Font{};
    t_InitWindow(PictureWindow, 4, false, 1280, 800, 0, 0, emptyFont(), true);
    t_WindowCenter(TextWindow);
    t_WindowFront(TextWindow);
    t_ColorBorder(TextWindow, 0);
    // The text window stands to the right of the picture, at its height.
    t_WindowSize(TextWindow, t_WindowPos(PictureWindow, 10), t_WindowPos(PictureWindow, 20), -1, -1);
    t_WindowFront(TextWindow);
    t_WindowVisible(PictureWindow, true);

    // The header keeps the bold font; everything after it is regular.
    t_Area(TextWindow, 2, 1, 81, 24);
    t_Header(TextWindow, "Julia-Mengen für x^2-Lambda", creditLine());
    t_TextLine(TextWindow);
    font = t_LoadFontResource("MenloRegular 16x32.font");
    t_WindowFont(TextWindow, font);
    font = t_Font{};
    ShowIntroduction();
    ResetParameters();
    ShowParameters();
    // Started by opening a parameter file: that file's section is the first picture.
    if (!FileEventQueue.Pending) Recompute();

    for (;;) {
        if (FileEventQueue.Pending) {
            const std::optional<t_Event> file = FileEventQueue.takeOldest();
            if (file && isParameterFilePath(file->Description)) OpenParameters(file->Description);
        }
        if (MenuEventQueue.Pending) {
            if (MenuEventQueue.takeOldest()) Korvitane_Menu();
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
