#pragma once
/// @file
/// What a program tells the library about itself before launch: its name, its desktop identity, its
/// menu bar and the room its windows take. The toolkit backend builds the application from this alone
/// and knows no program.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct MenuItemDescription {
    enum class Kind { Item, Separator, Submenu, Quit };
    Kind kind = Kind::Item;
    std::string title;    ///< as the menu shows it; "&" is a plain character
    std::int64_t tag = 0; ///< reaches the menu handler; 0: the item carries none
    std::string shortcut; ///< the toolkit's portable key text ("Ctrl+Shift+N", "F2"); "" none
    std::vector<MenuItemDescription> items; ///< a submenu's items
};

struct MenuDescription {
    std::string title;
    std::vector<MenuItemDescription> items;
};

MenuItemDescription menuItem(std::string title, std::int64_t tag, std::string shortcut = {});
MenuItemDescription menuSeparator();
MenuItemDescription submenu(std::string title, std::vector<MenuItemDescription> items);
MenuItemDescription quitItem(std::string title, std::string shortcut = {}); ///< ends the application

struct InterfaceDescription {
    std::string name;      ///< "Name": the application's name, its windows' titles come from it
    std::string desktopId; ///< "name": its desktop entry, icon and command; names its per-user files
    std::vector<MenuDescription> menus; ///< the menu bar, left to right
    /// The points the program's windows take side by side, which the display scale fits to the
    /// screen; 0 by 0 keeps the scale at 1.
    double layoutWidth = 0;
    double layoutHeight = 0;
    std::string usage;            ///< --help: what comes before the options
    std::string helpDetails;      ///< --help: what comes after them (environment, exit status, files)
    std::string noDisplayHint;    ///< added to the line that says no display is set
    std::string startFailureText; ///< the message box when the program cannot start
};

/// The description of the running application; a program that gives none runs with the library's
/// menus alone under the name "Program".
void setInterfaceDescription(InterfaceDescription description);
const InterfaceDescription& interfaceDescription();

} // namespace platform
