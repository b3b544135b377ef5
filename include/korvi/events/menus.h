#pragma once
/// @file
/// The menu event handler with the library's own menu actions, and small menu-bar operations.
#include <cstdint>
#include <functional>
#include <string>

/// A chosen menu item as the shell describes it.
struct MenuItemInfo {
    bool inMenu = false;            ///< false for an item that belongs to no menu
    std::string menuTitle;          ///< the title of the item's menu
    std::string itemTitle;          ///< the item's title as the menu shows it
    std::string keyCharacter;       ///< the key equivalent, "" if none
    std::uint64_t keyModifiers = 0; ///< its modifiers in the flag bit positions
    std::int64_t tag = 0;           ///< the item's tag; 0 when it carries none
};

void t_MenuEventHandler(const MenuItemInfo& item); ///< user-interface thread

bool t_MenuFind(const std::string& menuTitle); ///< whether the menu bar has a menu of that title
std::int64_t t_MenuItemIndex(const std::string& menuTitle,
                             const std::string& itemTitle);                 ///< -1 none, -2 no menu
void t_MenuItemDelete(const std::string& menuTitle, std::int64_t position); ///< 65535: the last
/// The title of the item at position (from 0; 65535: the last) of the menu; "" for a separator, and
/// "" with a log line for a position outside the menu.
std::string t_MenuItemTitle(const std::string& menuTitle, std::int64_t position);
void tidyMenuBar(); ///< removes system items the library does not want; once, at start-up

void setProgramCommandHandler(std::function<void()> handler); ///< starts as beep
void ProgramCommandHandler(); ///< runs that handler; menu action 113 calls it for a graphic front window

/// Frame and symbol glyph codes of copied window text become plain look-alikes.
std::string substituteCopiedText(const std::string& screen);

void fillMenuActionTable(); ///< the tags 200 to 231 and 110 to 114, each its own action
