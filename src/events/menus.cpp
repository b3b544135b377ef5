#include "events/menus.h"

#include <mutex>

#include "events/auxiliary_windows.h"
#include "events/event_queues.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "text/text.h"
#include "tools/files.h"
#include "tools/log.h"
#include "tools/toolbox.h"
#include "tools/utf8.h"
#include "window/window.h"

namespace {

// Replaced by the program thread, called on the user-interface thread.
std::mutex commandHandlerMutex;
std::function<void()> commandHandler;

constexpr std::int64_t LastPosition = 65535;

void copyPicture(std::uint8_t front) {
    std::shared_ptr<const WindowImage> picture = front <= 7 ? t_WindowPicture(front) : nullptr;
    if (!picture) {
        beep();
        return;
    }
    platform::setClipboardImage(picture->width, picture->height, picture->pixels.data());
}

void copyText(std::uint8_t front) {
    if (front <= 7) {
        platform::setClipboardText(substituteCopiedText(t_GetScreen(front, "\r")));
        return;
    }
    if (front != VirtualPrinterWindowNumber && front != SystemConsoleWindowNumber) {
        beep();
        return;
    }
    platform::NativeTextView* view = platform::auxiliaryTextView(front);
    if (!view) {
        logLine("t_MenuEventHandler",
                std::string(front == VirtualPrinterWindowNumber ? "Virtual printer" : "System console") +
                    " window is nil, resource undefined.");
        beep();
        return;
    }
    platform::setClipboardText(platform::textViewText(view));
}

void showOrHideGraphicWindow(std::int64_t action) {
    const std::uint8_t window = static_cast<std::uint8_t>((action - 213) / 2);
    if (!MemoryInitialized || !WindowTable[window].Initialized) {
        logLine("t_MenuEventHandler", "Window #" + std::to_string(window) + " not initialized.");
        beep();
        return;
    }
    if ((action - 213) % 2 == 0)
        t_WindowFront(window);
    else
        t_WindowVisible(window, false);
}

void runFilePanel(std::int64_t index, t_MenuAction entry) {
    const std::string path = entry.Action == 100
                                 ? getopenfilename(entry.Title, entry.Note, entry.FileTypes, true, false)
                                 : getsavefilename(entry.FileName, entry.Title, entry.Note, entry.FileTypes);
    entry.FilePath = path;
    entry.FileName = filenamefrompath(path);
    setMenuAction(index, entry);
}

void performAction(std::int64_t index, const t_MenuAction& entry) {
    const std::int64_t action = entry.Action;
    switch (action) {
    case 100:
    case 101:
        runFilePanel(index, entry);
        return;
    case 110:
        copyPicture(t_MainWindowNumber());
        return;
    case 111:
        copyText(t_MainWindowNumber());
        return;
    case 112:
        clearAuxiliaryWindow(VirtualPrinterWindowNumber);
        return;
    case 113: {
        const std::uint8_t front = t_MainWindowNumber();
        if (front <= 7)
            ProgramCommandHandler();
        else
            beep();
        return;
    }
    case 114:
        clearAuxiliaryWindow(SystemConsoleWindowNumber);
        return;
    case 200:
        for (std::uint8_t window = 0; window <= MainWindowNumber; ++window) t_WindowVisible(window, false);
        return;
    case 201:
        t_WindowVisible(t_MainWindowNumber(), false);
        return;
    case 205:
        t_WindowFront(MainWindowNumber);
        return;
    case 206:
        t_WindowVisible(MainWindowNumber, false);
        return;
    case 207:
        t_WindowFront(PreferencesWindowNumber);
        return;
    case 208:
        t_WindowVisible(PreferencesWindowNumber, false);
        return;
    case 209:
        t_WindowFront(VirtualPrinterWindowNumber);
        return;
    case 210:
        t_WindowVisible(VirtualPrinterWindowNumber, false);
        return;
    case 211:
        t_WindowFront(PasteboardWindowNumber);
        return;
    case 212:
        t_WindowVisible(PasteboardWindowNumber, false);
        return;
    case 229:
        t_WindowFront(SystemConsoleWindowNumber);
        return;
    case 230:
        t_WindowVisible(SystemConsoleWindowNumber, false);
        return;
    default:
        if (action >= 213 && action <= 228) showOrHideGraphicWindow(action);
        return;
    }
}

// Runs fn with the menu of that title on the user-interface thread; logs when there is none.
template <typename Function>
bool withMenu(const char* routine, const std::string& title, Function fn) {
    bool found = false;
    platform::runOnMainThread([&] {
        if (platform::NativeMenu* menu = platform::findMenu(title)) {
            found = true;
            fn(menu);
        }
    });
    if (!found) logLine(routine, "Menu not found.");
    return found;
}

std::int64_t resolvePosition(platform::NativeMenu* menu, std::int64_t position) {
    const std::int64_t count = platform::menuItemCount(menu);
    if (position == LastPosition && count > 0) return count - 1;
    return position >= 0 && position < count ? position : -1;
}

} // namespace

void t_MenuEventHandler(const MenuItemInfo& item) {
    t_MenuEvent event;
    bool runHook = true;
    if (item.inMenu) {
        event.Kind = 3;
        event.MenuTitle = item.menuTitle;
        event.ItemTitle = item.itemTitle;
        event.ItemKeyChar = item.keyCharacter;
        event.ItemKeyMods = item.keyModifiers;
        event.ItemKeyAsc = item.keyCharacter.empty() ? 0 : static_cast<unsigned char>(item.keyCharacter[0]);
        event.ItemAction = item.tag;
        event.Time = absoluteTimeMs();
        const std::int64_t index = t_MenuActionIndex(item.tag);
        if (index >= 0) {
            if (const std::optional<t_MenuAction> entry = menuActionAt(index)) performAction(index, *entry);
            runHook = false;
        }
    }
    MenuEventQueue.append(event);
    MenuEventQueue.Pending = true;
    if (runHook) runProgramMenuHandler();
}

bool t_MenuFind(const std::string& menuTitle) {
    bool found = false;
    platform::runOnMainThread([&] { found = platform::findMenu(menuTitle) != nullptr; });
    return found;
}

std::int64_t t_MenuItemIndex(const std::string& menuTitle, const std::string& itemTitle) {
    std::int64_t result = -1;
    if (!withMenu("t_MenuItemIndex", menuTitle, [&](platform::NativeMenu* menu) {
            const std::int64_t count = platform::menuItemCount(menu);
            for (std::int64_t position = 0; position < count && result < 0; ++position)
                if (platform::menuItemTitle(menu, position) == itemTitle) result = position;
        }))
        return -2;
    return result;
}

void t_MenuItemDelete(const std::string& menuTitle, std::int64_t position) {
    bool outOfRange = false;
    withMenu("t_MenuItemDelete", menuTitle, [&](platform::NativeMenu* menu) {
        const std::int64_t resolved = resolvePosition(menu, position);
        if (resolved < 0)
            outOfRange = true;
        else
            platform::deleteMenuItem(menu, resolved);
    });
    if (outOfRange) logLine("t_MenuItemDelete", "Item position out of range");
}

std::string t_MenuItemTitle(const std::string& menuTitle, std::int64_t position) {
    std::string title;
    bool outOfRange = false;
    withMenu("t_MenuItemTitle", menuTitle, [&](platform::NativeMenu* menu) {
        const std::int64_t resolved = resolvePosition(menu, position);
        if (resolved < 0)
            outOfRange = true;
        else
            title = platform::menuItemTitle(menu, resolved);
    });
    if (outOfRange) logLine("t_MenuItemTitle", "Item position out of range");
    return title;
}

void tidyMenuBar() {
    for (const char* menu : {"Bearbeiten", "Edit"}) {
        for (const char* item : {"Special Characters…", "Emoji & Symbols", "Emoji & Symbole",
                                 "Start Dictation…", "Diktat starten …"}) {
            const std::int64_t index = t_MenuItemIndex(menu, item);
            if (index >= 0) t_MenuItemDelete(menu, index);
        }
    }
    for (const char* menu : {"Bearbeiten", "Edit"})
        if (t_MenuItemTitle(menu, LastPosition).empty()) t_MenuItemDelete(menu, LastPosition);
    for (const char* item :
         {"Tile Window to Left of Screen", "Tile Window to Right of Screen", "Vollbildmodus"}) {
        for (const auto& [menu, label] : {std::pair{"Fenster", "Fenster"}, std::pair{"Window", "Window"}}) {
            if (t_MenuItemIndex(menu, item) >= 0) {
                logText(std::string("*** Found ") + label + " Menu Item " + item);
                t_MenuItemDelete(menu, t_MenuItemIndex(menu, item));
            }
        }
    }
}

void setProgramCommandHandler(std::function<void()> handler) {
    std::lock_guard lock(commandHandlerMutex);
    commandHandler = std::move(handler);
}

void ProgramCommandHandler() {
    std::function<void()> handler;
    {
        std::lock_guard lock(commandHandlerMutex);
        handler = commandHandler;
    }
    if (handler)
        handler();
    else
        beep();
}

void fillMenuActionTable() {
    for (std::int64_t tag = 200; tag <= 231; ++tag) t_MenuActionAdd(tag);
    for (std::int64_t tag = 110; tag <= 114; ++tag) t_MenuActionAdd(tag);
}

std::string substituteCopiedText(const std::string& screen) {
    // The screen text holds the characters U+0000 to U+00FF, UTF-8 encoded.
    std::string copied;
    copied.reserve(screen.size());
    for (std::size_t i = 0; i < screen.size();) {
        const Utf8Scalar scalar = readUtf8Scalar(screen, i);
        if (!scalar.valid || scalar.code > 0xFF) {
            copied += '\0'; // not a character of the screen's set
            i += scalar.length;
            continue;
        }
        const unsigned code = scalar.code;
        const std::size_t length = scalar.length;
        const char* replacement = nullptr;
        if (code == 127 || code == 129)
            replacement = "#";
        else if (code == 128)
            replacement = "*";
        else if (code == 130)
            replacement = "<";
        else if (code == 131 || code == 159)
            replacement = "=";
        else if (code == 132)
            replacement = ">";
        else if (code == 133)
            replacement = "O";
        else if ((code >= 134 && code <= 137) || (code >= 142 && code <= 153) || code == 158)
            replacement = "+";
        else if (code == 138 || code == 139 || code == 156 || code == 157)
            replacement = "|";
        else if (code == 140 || code == 141 || code == 154 || code == 155)
            replacement = "-";
        else if (code == 160)
            replacement = "\u02FD";
        if (replacement)
            copied += replacement;
        else
            copied.append(screen, i, length);
        i += length;
    }
    return copied;
}
