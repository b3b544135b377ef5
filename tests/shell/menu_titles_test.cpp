// Every menu and item shows its title as written, "&" included: read back from the toolkit as the
// user sees it, and as the library reads it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "events/menus.h"
#include "platform/platform.h"
#include "shell/app_delegate.h"
#include "shell/menu_titles.h"
#include "window/window.h"

namespace {

// The texts the toolkit shows for the entries of a menu or menu bar, as it tells assistive technology:
// mnemonic markers resolved as it draws them. Separators are "-", submenus their titles in brackets
// followed by their items.
std::string shownEntries(QWidget* menu) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
    if (!accessible) return "(not accessible)";
    std::string line;
    for (int k = 0; k < accessible->childCount(); ++k) {
        QAccessibleInterface* entry = accessible->child(k);
        line += k == 0 ? "" : " | ";
        if (entry->role() == QAccessible::Separator) {
            line += "-";
            continue;
        }
        line += entry->text(QAccessible::Name).toStdString();
        auto* action = qobject_cast<QAction*>(entry->object());
        if (action && action->menu() && qobject_cast<QMenuBar*>(menu) == nullptr)
            line += " [" + shownEntries(action->menu()) + "]";
    }
    return line;
}

TEST(MenuTitles, EveryMenuShowsItsTitlesAsWritten) {
    std::vector<std::string> shown;
    platform::runOnMainThread([&] {
        // Every graphic window carries the same menu bar; the first one's stands for all.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* bar = window->findChild<QMenuBar*>()) {
                shown.push_back(shownEntries(bar));
                break;
            }
        for (QMenu* menu : appDelegate()->menus) shown.push_back(shownEntries(menu));
    });
    const std::vector<std::string> expected = {
        "Ablage | Bearbeiten | Parameter | Fenster",
        "Neu berechnen | - | Parameter öffnen… | Parameter sichern unter… | "
        "Parameter & Grafik sichern unter… | Grafik sichern unter… | Bild als PNG sichern… | - | Korvitane "
        "beenden",
        "Bild kopieren | Text kopieren | - | Befehl | - | Drucker leeren | Konsole leeren",
        "Alle Parameter zurücksetzen | - | Bildausschnitt eingeben | "
        "Bildausschnitt mit der Maus auswählen | - | Rechentiefe eingeben | Zeichentiefe eingeben | - | "
        "Vorheriger Ausschnitt | Nächster Ausschnitt | - | Parameter kopieren | Parameter einfügen | "
        "Berechnung fortsetzen",
        "Alle Fenster ausblenden | Vorderes Fenster ausblenden | - | Grafikfenster ["
        "Grafikfenster 0 zeigen | Grafikfenster 0 ausblenden | Grafikfenster 1 zeigen | "
        "Grafikfenster 1 ausblenden | Grafikfenster 2 zeigen | Grafikfenster 2 ausblenden | "
        "Grafikfenster 3 zeigen | Grafikfenster 3 ausblenden | Grafikfenster 4 zeigen | "
        "Grafikfenster 4 ausblenden | Grafikfenster 5 zeigen | Grafikfenster 5 ausblenden | "
        "Grafikfenster 6 zeigen | Grafikfenster 6 ausblenden | Grafikfenster 7 zeigen | "
        "Grafikfenster 7 ausblenden] | - | Zwischenablage zeigen | Zwischenablage ausblenden | "
        "Drucker zeigen | Drucker ausblenden | Konsole zeigen | Konsole ausblenden | - | "
        "Hauptfenster zeigen | Hauptfenster ausblenden | Einstellungen zeigen | Einstellungen ausblenden",
    };
    EXPECT_EQ(shown, expected);
}

TEST(MenuTitles, TheLibraryReadsTheTitlesAsShown) {
    EXPECT_EQ(t_MenuItemTitle("Ablage", 4), "Parameter & Grafik sichern unter…");
    EXPECT_EQ(t_MenuItemIndex("Ablage", "Parameter & Grafik sichern unter…"), 4);
}

TEST(MenuTitles, DoublingAndUndoingTheMarker) {
    const struct {
        std::string title;
        QString toolkit;
    } cases[] = {{"A & B", "A && B"}, {"&&", "&&&&"}, {"ohne", "ohne"}, {"&", "&&"}, {"", ""}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.title);
        EXPECT_EQ(shell::toolkitMenuText(item.title), item.toolkit);
        EXPECT_EQ(shell::menuTitleOf(item.toolkit), item.title);
    }
    EXPECT_EQ(shell::menuTitleOf("&Datei"), "Datei"); // a mnemonic marker is not part of the title
}

} // namespace
