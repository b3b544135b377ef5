#pragma once
/// @file
/// What a program tells the library about itself before launch: its name, its desktop identity, its
/// menu bar and the room its windows take. The toolkit backend builds the application from this alone
/// and knows no program.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// One entry of a menu.
struct MenuItemDescription {
    /// What the entry is: a command that reaches the menu handler, a line between items, a menu of
    /// items, or the item that ends the application.
    enum class Kind { Item, Separator, Submenu, Quit };
    Kind kind = Kind::Item; ///< what the entry is
    std::string title;      ///< as the menu shows it; "&" is a plain character
    std::int64_t tag = 0;   ///< reaches the menu handler; 0: the item carries none
    std::string shortcut;   ///< the toolkit's portable key text ("Ctrl+Shift+N", "F2"); "" none
    std::vector<MenuItemDescription> items; ///< a submenu's items
};

/// One menu of the menu bar.
struct MenuDescription {
    std::string title;                      ///< as the menu bar shows it
    std::vector<MenuItemDescription> items; ///< top to bottom
};

/// A command item with its tag.
MenuItemDescription menuItem(std::string title, std::int64_t tag, std::string shortcut = {});
MenuItemDescription menuSeparator(); ///< a line between items
/// A menu inside a menu.
MenuItemDescription submenu(std::string title, std::vector<MenuItemDescription> items);
MenuItemDescription quitItem(std::string title, std::string shortcut = {}); ///< ends the application

/// Everything the library needs to know of a program before launch.
struct InterfaceDescription {
    std::string name;      ///< "Name": the application's name, its windows' titles come from it
    std::string desktopId; ///< "name": its desktop entry, icon and command; names its per-user files
    std::vector<MenuDescription> menus; ///< the menu bar, left to right
    /// The points the program's windows take side by side, which the display scale fits to the
    /// screen; 0 by 0 keeps the scale at 1.
    double layoutWidth = 0;
    double layoutHeight = 0;      ///< see layoutWidth
    std::string usage;            ///< --help: what comes before the options
    std::string helpDetails;      ///< --help: what comes after them (environment, exit status, files)
    std::string noDisplayHint;    ///< added to the line that says no display is set
    std::string startFailureText; ///< the message box when the program cannot start
};

/// The description of the running application; a program that gives none runs with the library's
/// menus alone under the name "Program".
void setInterfaceDescription(InterfaceDescription description);
const InterfaceDescription& interfaceDescription(); ///< the one set, or the default one

} // namespace platform
