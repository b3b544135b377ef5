// Shortcuts use Ctrl+Shift or function keys, so that Control letters stay with line input.
#include "events/library_menus.h"

#include <string>

using platform::menuItem;
using platform::menuSeparator;

platform::MenuDescription libraryEditMenu() {
    return {"Bearbeiten",
            {menuItem("Bild kopieren", 110, "Ctrl+Shift+B"), menuItem("Text kopieren", 111, "Ctrl+Shift+C"),
             menuSeparator(), menuItem("Befehl", 113, "F2"), menuSeparator(), menuItem("Drucker leeren", 112),
             menuItem("Konsole leeren", 114)}};
}

platform::MenuDescription libraryWindowMenu() {
    std::vector<platform::MenuItemDescription> graphicWindows;
    for (int window = 0; window < 8; ++window) {
        const std::string name = "Grafikfenster " + std::to_string(window);
        graphicWindows.push_back(menuItem(name + " zeigen", 213 + 2 * window));
        graphicWindows.push_back(menuItem(name + " ausblenden", 214 + 2 * window));
    }
    return {"Fenster",
            {menuItem("Alle Fenster ausblenden", 200, "Ctrl+Shift+H"),
             menuItem("Vorderes Fenster ausblenden", 201, "Ctrl+Shift+W"), menuSeparator(),
             platform::submenu("Grafikfenster", std::move(graphicWindows)), menuSeparator(),
             menuItem("Zwischenablage zeigen", 211), menuItem("Zwischenablage ausblenden", 212),
             menuItem("Drucker zeigen", 209), menuItem("Drucker ausblenden", 210),
             menuItem("Konsole zeigen", 229), menuItem("Konsole ausblenden", 230), menuSeparator(),
             menuItem("Hauptfenster zeigen", 205), menuItem("Hauptfenster ausblenden", 206),
             menuItem("Einstellungen zeigen", 207), menuItem("Einstellungen ausblenden", 208)}};
}
