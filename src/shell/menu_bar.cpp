// The menu model every window's menu bar shows: the library's items carry their tags and reach the
// delegate's MenuHandler. Shortcuts use Ctrl+Shift so that Control letters stay with line input.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "shell/app_delegate.h"
#include "shell/menu_titles.h"

namespace {

struct MenuItemEntry {
    const char* title;
    int tag;
    const char* shortcut;
};

void addItems(AppDelegate& delegate, QMenu* menu, std::initializer_list<MenuItemEntry> items) {
    for (const MenuItemEntry& item : items) {
        if (item.tag < 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(shell::toolkitMenuText(item.title));
        action->setData(item.tag);
        if (item.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut)));
        QObject::connect(action, &QAction::triggered, &delegate,
                         [&delegate, action] { delegate.MenuHandler(action); });
    }
}

constexpr MenuItemEntry separator{"", -1, nullptr};

} // namespace

std::vector<QMenu*> buildMenus(AppDelegate& delegate) {
    // The program's own items carry no tag: the program reads their titles from the menu event.
    auto* file = new QMenu(shell::toolkitMenuText("Ablage"));
    addItems(delegate, file,
             {{"Neu berechnen", 0, "Ctrl+Shift+N"},
              separator,
              {"Parameter öffnen…", 0, "Ctrl+Shift+O"},
              {"Parameter sichern unter…", 0, "Ctrl+Shift+S"},
              {"Parameter & Grafik sichern unter…", 0, "Ctrl+Shift+A"},
              {"Grafik sichern unter…", 0, "Ctrl+Shift+G"},
              {"Bild als PNG sichern…", 0, "Ctrl+Shift+P"},
              separator});
    QAction* quit = file->addAction(shell::toolkitMenuText("Korvitane beenden"));
    quit->setShortcut(QKeySequence("Ctrl+Shift+Q"));
    QObject::connect(quit, &QAction::triggered, [] { QCoreApplication::exit(0); });

    auto* edit = new QMenu(shell::toolkitMenuText("Bearbeiten"));
    addItems(delegate, edit,
             {{"Bild kopieren", 110, "Ctrl+Shift+B"},
              {"Text kopieren", 111, "Ctrl+Shift+C"},
              separator,
              {"Befehl", 113, "F2"},
              separator,
              {"Drucker leeren", 112, nullptr},
              {"Konsole leeren", 114, nullptr}});

    auto* parameters = new QMenu(shell::toolkitMenuText("Parameter"));
    addItems(delegate, parameters,
             {{"Alle Parameter zurücksetzen", 0, "Ctrl+Shift+R"},
              separator,
              {"Bildausschnitt eingeben", 0, "Ctrl+Shift+E"},
              {"Bildausschnitt mit der Maus auswählen", 0, "Ctrl+Shift+M"},
              separator,
              {"Rechentiefe eingeben", 0, "Ctrl+Shift+T"},
              {"Zeichentiefe eingeben", 0, "Ctrl+Shift+D"},
              separator,
              {"Vorheriger Ausschnitt", 0, "Ctrl+Shift+Left"},
              {"Nächster Ausschnitt", 0, "Ctrl+Shift+Right"},
              separator,
              {"Parameter kopieren", 0, "Ctrl+Shift+K"},
              {"Parameter einfügen", 0, "Ctrl+Shift+V"},
              {"Berechnung fortsetzen", 0, "Ctrl+Shift+F"}});

    auto* windows = new QMenu(shell::toolkitMenuText("Fenster"));
    addItems(delegate, windows,
             {{"Alle Fenster ausblenden", 200, "Ctrl+Shift+H"},
              {"Vorderes Fenster ausblenden", 201, "Ctrl+Shift+W"},
              separator});
    auto* graphic = windows->addMenu(shell::toolkitMenuText("Grafikfenster"));
    for (int window = 0; window < 8; ++window) {
        const std::string show = "Grafikfenster " + std::to_string(window) + " zeigen";
        const std::string hide = "Grafikfenster " + std::to_string(window) + " ausblenden";
        addItems(delegate, graphic,
                 {{show.c_str(), 213 + 2 * window, nullptr}, {hide.c_str(), 214 + 2 * window, nullptr}});
    }
    addItems(delegate, windows,
             {separator,
              {"Zwischenablage zeigen", 211, nullptr},
              {"Zwischenablage ausblenden", 212, nullptr},
              {"Drucker zeigen", 209, nullptr},
              {"Drucker ausblenden", 210, nullptr},
              {"Konsole zeigen", 229, nullptr},
              {"Konsole ausblenden", 230, nullptr},
              separator,
              {"Hauptfenster zeigen", 205, nullptr},
              {"Hauptfenster ausblenden", 206, nullptr},
              {"Einstellungen zeigen", 207, nullptr},
              {"Einstellungen ausblenden", 208, nullptr}});
    return {file, edit, parameters, windows};
}
