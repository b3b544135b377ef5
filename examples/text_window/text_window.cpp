// A text window on the runtime: a titled window, text in colours, a small form with line input and a
// menu item of the program's own. Read it from top to bottom; each step says what the call does.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "events/event_queues.h"  // the key, mouse, menu and file queues
#include "events/library_menus.h" // the runtime's "Bearbeiten" and "Fenster" menus
#include "platform/application.h" // platform::runProgram, the start of every program
#include "text/text.h"            // printing, areas, boxes and line input
#include "tools/numbers.h"        // texttoint, inttotext
#include "window/window.h"        // creating, placing and colouring windows

namespace {

// Windows are numbered 0 to 7; this program needs one.
constexpr std::uint8_t Window = 0;

// Menu items carry a tag, a number the program picks. The runtime's own items use 100 to 231, so the
// program's start at 1000. A chosen item reaches the program as a menu event with its tag.
constexpr std::int64_t AskAgainTag = 1000;
constexpr std::int64_t ShowColoursTag = 1001;

// Colour numbers of the 16-colour palette.
constexpr std::int64_t Red = 1, Blue = 6, Orange = 9, Green = 12, Yellow = 13, White = 15;

// The form: a framed box with two fields, filled in with the runtime's line input. t_InputForm prints
// the prompt, lets the user edit the field (arrows, Delete, Ctrl+V pastes) and returns the text on
// Return, or "" on Escape. Its mode says what may be typed: 0 anything, 2 an integer.
void askNameAndAge() {
    t_Color(Window, Yellow);
    t_Dialog(Window, "Anmeldung", 1, 7, 48, 11); // frames lines 7 to 11; the area is now its inside
    t_Color(Window, White);
    const std::string name = t_InputForm(Window, " Name : ", "", false, 0, 30);
    const std::string age = t_InputForm(Window, " Alter: ", "", false, 2, 3);

    // Back to an area below the box, where the answers scroll.
    t_Area(Window, 1, 12, 48, 14);
    t_CursorHome(Window);
    t_ClearEndOfWindow(Window);
    if (name.empty()) {
        t_Color(Window, Red);
        t_Print(Window, "Kein Name? Dann eben ein andermal.");
    } else {
        t_Color(Window, Green);
        t_Print(Window, "Guten Tag, " + name + "!");
        if (!age.empty()) {
            t_Cr(Window);
            t_Print(Window, "In zehn Jahren sind Sie " + inttotext(texttoint(age) + 10, 32, 0, false) + ".");
        }
    }
    t_Cr(Window);
}

// The answer to the program's second menu item: one word in each of a few palette colours.
void showColours() {
    const struct {
        std::int64_t colour;
        const char* word;
    } words[] = {{Red, "Rot "}, {Orange, "Orange "}, {Yellow, "Gelb "}, {Green, "Grün "}, {Blue, "Blau"}};
    for (const auto& word : words) {
        t_Color(Window, word.colour); // the ink of what is printed next
        t_Print(Window, word.word);
    }
    t_Cr(Window);
}

// The program itself. The runtime calls it on the program thread once the windows exist; it runs as
// an ordinary sequential program and never returns (the user quits from the menu).
void textProgram() {
    // A text window: 48 columns by 14 lines of a 16 x 32 font from the runtime's resources. Depth 24,
    // auto-update on (the runtime redraws the window as it changes), no border, a title bar.
    t_InitWindow(Window, 24, true, 48 * 16, 14 * 32, 0, 0, t_LoadFontResource("MenloRegular 16x32.font"),
                 true);
    t_WindowTitle(Window, "Textfenster – Beispiel");
    t_WindowCenter(Window);
    t_WindowFront(Window);

    // The first screen: a header line, a rule under it, then text in colours.
    t_Color(Window, Yellow);
    t_Header(Window, "Textfenster", "ein Beispiel");
    t_TextLine(Window);
    t_Color(Window, White);
    t_Print(Window, "Willkommen! Dieses Fenster zeigt Text in Farben,");
    t_Cr(Window);
    t_Print(Window, "ein Formular und einen eigenen Menübefehl.");
    t_Cr(Window);
    t_Color(Window, Orange);
    t_Print(Window, "Ctrl+Shift+N fragt noch einmal, Ctrl+Shift+F");
    t_Cr(Window);
    t_Print(Window, "zeigt Farben, Ctrl+Shift+Q beendet.");
    askNameAndAge();

    // The main loop: take each menu event off the queue and act on its tag. Items of the runtime's
    // own menus ("Text kopieren" ...) are queued too, but the runtime has already carried them out.
    for (;;) {
        if (const std::optional<t_MenuEvent> event = MenuEventQueue.takeOldest()) {
            KeyEventQueue.clear(); // keys typed outside a form answer nothing
            if (event->ItemAction == AskAgainTag) askNameAndAge();
            if (event->ItemAction == ShowColoursTag) showColours();
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // nothing to do: wait a little
    }
}

} // namespace

int main(int argc, char** argv) {
    // What the runtime is told before launch: the program's name (the single-instance lock and the
    // per-user files are named after the desktop id, so it differs from every other program's) and
    // its menu bar, left to right. Shortcuts use Ctrl+Shift, so Control letters stay with line input.
    platform::InterfaceDescription description;
    description.name = "Textfenster";
    description.desktopId = "korvi-text-example";
    description.menus = {
        {"Ablage",
         {platform::menuItem("Noch einmal fragen", AskAgainTag, "Ctrl+Shift+N"),
          platform::menuItem("Farben zeigen", ShowColoursTag, "Ctrl+Shift+F"), platform::menuSeparator(),
          platform::quitItem("Textfenster beenden", "Ctrl+Shift+Q")}},
        libraryEditMenu(),
        libraryWindowMenu()};
    description.usage = "Usage: korvi-text-example\nA text window with colours, a form and a menu item.\n";
    // Reads the command line (--help, --version ...), builds the windows and the menu bar, and runs
    // textProgram on the program thread. It never returns.
    platform::runProgram(argc, argv, description, textProgram);
}
