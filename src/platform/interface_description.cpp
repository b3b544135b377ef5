#include "platform/interface_description.h"

#include <utility>

#include "events/library_menus.h"

namespace {
// Set before launch, while the starting thread is the only one; read-only once threads run.
platform::InterfaceDescription current = [] {
    platform::InterfaceDescription description;
    description.name = "Program";
    description.desktopId = "program";
    description.menus = {libraryEditMenu(), libraryWindowMenu()};
    return description;
}();
} // namespace

namespace platform {

MenuItemDescription menuItem(std::string title, std::int64_t tag, std::string shortcut) {
    return {MenuItemDescription::Kind::Item, std::move(title), tag, std::move(shortcut), {}};
}

MenuItemDescription menuSeparator() {
    return {MenuItemDescription::Kind::Separator, {}, 0, {}, {}};
}

MenuItemDescription submenu(std::string title, std::vector<MenuItemDescription> items) {
    return {MenuItemDescription::Kind::Submenu, std::move(title), 0, {}, std::move(items)};
}

MenuItemDescription quitItem(std::string title, std::string shortcut) {
    return {MenuItemDescription::Kind::Quit, std::move(title), 0, std::move(shortcut), {}};
}

void setInterfaceDescription(InterfaceDescription description) {
    current = std::move(description);
}

const InterfaceDescription& interfaceDescription() {
    return current;
}

} // namespace platform
