// The menu model every window's menu bar shows, built from the program's description: items with a
// tag reach the delegate's MenuHandler, the quit item ends the event loop.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "platform/interface_description.h"
#include "shell/app_delegate.h"
#include "shell/menu_titles.h"

namespace {

using Kind = platform::MenuItemDescription::Kind;

// Walks the description recursively: a separator adds a line, a submenu adds a child menu filled
// by the same walk, and every other kind becomes an action whose title has each "&" escaped.
void addItems(AppDelegate& delegate, QMenu* menu, const std::vector<platform::MenuItemDescription>& items) {
    for (const platform::MenuItemDescription& item : items) {
        if (item.kind == Kind::Separator) {
            menu->addSeparator();
            continue;
        }
        if (item.kind == Kind::Submenu) {
            addItems(delegate, menu->addMenu(shell::toolkitMenuText(item.title)), item.items);
            continue;
        }
        QAction* action = menu->addAction(shell::toolkitMenuText(item.title));
        // An empty shortcut leaves the action without one. Otherwise the text is read in the
        // toolkit's portable form.
        if (!item.shortcut.empty())
            action->setShortcut(
                QKeySequence(QString::fromStdString(item.shortcut), QKeySequence::PortableText));
        // The quit item carries no tag and bypasses MenuHandler, ending the event loop with status
        // 0.
        if (item.kind == Kind::Quit) {
            QObject::connect(action, &QAction::triggered, [] { QCoreApplication::exit(0); });
            continue;
        }
        // MenuHandler reads the item's tag back from the action's data. With the delegate as the
        // connection context, the connection ends when the delegate is destroyed.
        action->setData(QVariant::fromValue<qlonglong>(item.tag));
        QObject::connect(action, &QAction::triggered, &delegate,
                         [&delegate, action] { delegate.MenuHandler(action); });
    }
}

} // namespace

// Creates one parentless top-level menu per described menu, in description order. Nothing here
// deletes them: they belong to the caller.
std::vector<QMenu*> buildMenus(AppDelegate& delegate) {
    std::vector<QMenu*> menus;
    for (const platform::MenuDescription& description : platform::interfaceDescription().menus) {
        auto* menu = new QMenu(shell::toolkitMenuText(description.title));
        addItems(delegate, menu, description.items);
        menus.push_back(menu);
    }
    return menus;
}
