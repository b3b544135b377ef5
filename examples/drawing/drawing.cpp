// Drawing with the mouse on the runtime: a 16-colour graphic window, lines from click to click, and
// the picture saved as a graphic file (.gr). Read it from top to bottom; each step says what it does.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "events/event_queues.h"  // the key, mouse, menu and file queues
#include "events/library_menus.h" // the runtime's "Bearbeiten" and "Fenster" menus
#include "graphics/graphics.h"    // drawing, capture, compression and the graphic file
#include "platform/application.h" // platform::runProgram, the start of every program
#include "window/window.h"        // creating, placing and colouring windows

namespace {

// Windows are numbered 0 to 7; this program needs one, 640 by 400 pixels.
constexpr std::uint8_t Window = 0;
constexpr std::int64_t Width = 640, Height = 400;

// Tags of the program's menu items (the runtime's own items use 100 to 231).
constexpr std::int64_t SaveTag = 1000, ClearTag = 1001, NextColourTag = 1002;

// Colour numbers of the 16-colour palette: black paper, yellow ink to begin with.
constexpr std::int64_t Black = 0, Yellow = 13;

struct Point {
    std::int64_t x = 0, y = 0;
};

// The graphic file is written to a fixed place, the home folder (or the current folder without one).
std::string picturePath() {
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/Zeichnung.gr";
}

// Saving: capture the window's pixels out of video memory (g_GetScreen), pack two 4-bit pixels into
// each byte, then run-length and LZW compress, and write the file with its 16-byte header. Every step
// logs one line and passes on an empty picture when it fails, so one check at the end suffices.
// The file becomes a PNG with the converter installed beside Korvitane:
//   korvitane-gr2png ~/Zeichnung.gr Zeichnung.png
void savePicture() {
    const t_Graphic picture = g_CompressLZW(g_CompressRLE(g_Pack(g_GetScreen(Window))));
    const std::string path = picturePath();
    const bool saved = !picture.Data.empty() && g_WriteGraphicFile(path, picture) == 0;
    // The title bar tells the user what happened.
    t_WindowTitle(Window, saved ? "Zeichnen – gesichert: " + path : "Zeichnen – nicht gesichert");
}

void clearPicture() {
    g_ClearScreen(Window, Black, Height); // every row in black
}

// One menu event, found by its tag. Items of the runtime's own menus ("Bild kopieren" ...) are queued
// too, but the runtime has already carried them out: their tags match none of ours.
void handleMenu(const t_MenuEvent& event, std::int64_t& colour) {
    if (event.ItemAction == SaveTag) savePicture();
    if (event.ItemAction == ClearTag) clearPicture();
    if (event.ItemAction == NextColourTag) {
        colour = colour % 15 + 1; // 1 to 15: every colour but the black paper
        t_Color(Window, colour);  // the colour g_Line draws with from now on
    }
}

// The program itself, run by the runtime on the program thread once the windows exist.
void drawingProgram() {
    // A graphic window: depth 4 (16 colours, two pixels a byte), auto-update on (the runtime redraws
    // it as its video memory changes), no border, no font (no text), a title bar.
    t_InitWindow(Window, 4, true, Width, Height, 0, 0, emptyFont(), true);
    t_WindowCenter(Window);
    t_WindowFront(Window);
    clearPicture();
    std::int64_t colour = Yellow;
    t_Color(Window, colour);

    // The main loop. A click in the window is a mouse event: ClickX and ClickY are the pixel's column
    // and row (from the top; negative on the border), Index the buttons (1 left, 2 right). A left
    // click draws a line from the last point to this one; a right click lifts the pen.
    bool penDown = false; // whether a line goes on from the last point
    Point last;
    for (;;) {
        if (const std::optional<t_MenuEvent> menu = MenuEventQueue.takeOldest()) {
            handleMenu(*menu, colour);
            continue;
        }
        if (const std::optional<t_Event> click = MouseEventQueue.takeOldest()) {
            if (click->Window != Window || click->ClickX < 0 || click->ClickY < 0) continue;
            const Point here{click->ClickX, click->ClickY};
            if (click->Index & 2) {
                penDown = false;
                continue;
            }
            if (penDown)
                g_Line(Window, last.x, last.y, here.x, here.y);
            else
                g_Plot(Window, here.x, here.y); // the first point of a new line
            penDown = true;
            last = here;
            continue;
        }
        KeyEventQueue.clear();                                      // this program reads no keys
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // nothing to do: wait a little
    }
}

} // namespace

int main(int argc, char** argv) {
    // What the runtime is told before launch: the name (the window is titled "Zeichnen-Grafik"), a
    // desktop id of its own (it names the single-instance lock) and the menu bar, left to right.
    platform::InterfaceDescription description;
    description.name = "Zeichnen";
    description.desktopId = "korvi-drawing-example";
    description.menus = {
        {"Ablage",
         {platform::menuItem("Zeichnung sichern", SaveTag, "Ctrl+Shift+S"),
          platform::menuItem("Zeichnung löschen", ClearTag, "Ctrl+Shift+N"),
          platform::menuItem("Nächste Farbe", NextColourTag, "Ctrl+Shift+F"), platform::menuSeparator(),
          platform::quitItem("Zeichnen beenden", "Ctrl+Shift+Q")}},
        libraryEditMenu(),
        libraryWindowMenu()};
    description.usage = "Usage: korvi-drawing-example\nDraws lines with the mouse; saves ~/Zeichnung.gr.\n";
    // Builds the window system side and runs drawingProgram on the program thread; never returns.
    platform::runProgram(argc, argv, description, drawingProgram);
}
