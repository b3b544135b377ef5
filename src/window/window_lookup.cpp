// Window numbers and the platform objects behind them, looked up on the user-interface thread.
#include "window/window_table.h"

// Asks the user-interface thread for the graphic window's view; the captured result is read after
// runOnMainThread returns.
platform::NativeView* t_WindowView(std::uint8_t window) {
    if (window > 7) return nullptr;
    platform::NativeView* view = nullptr;
    platform::runOnMainThread([&] { view = platform::graphicView(window); });
    return view;
}

// Windows 0 to 7 resolve through their view's window, and numbers above 7 up to MainWindowNumber
// through auxiliaryWindow. Any other number, or a graphic window without a view, gives null.
platform::NativeWindow* t_WindowHandle(std::uint8_t window) {
    platform::NativeWindow* handle = nullptr;
    platform::runOnMainThread([&] {
        if (window <= 7) {
            if (platform::NativeView* view = platform::graphicView(window))
                handle = platform::windowOfView(view);
        } else if (window <= MainWindowNumber) {
            handle = platform::auxiliaryWindow(window);
        }
    });
    return handle;
}

// Auxiliary windows are tried first in the listed order, then graphic windows 0 to 7; no match or
// a null window gives NoWindow.
std::uint8_t t_WindowNumber(platform::NativeWindow* window) {
    if (!window) return NoWindow;
    std::uint8_t number = NoWindow;
    platform::runOnMainThread([&] {
        for (std::uint8_t candidate : {VirtualPrinterWindowNumber, SystemConsoleWindowNumber,
                                       PasteboardWindowNumber, PreferencesWindowNumber, MainWindowNumber}) {
            if (platform::auxiliaryWindow(candidate) == window) {
                number = candidate;
                return;
            }
        }
        for (std::uint8_t candidate = 0; candidate < 8; ++candidate) {
            platform::NativeView* view = platform::graphicView(candidate);
            if (view && platform::windowOfView(view) == window) {
                number = candidate;
                return;
            }
        }
    });
    return number;
}

std::uint8_t t_MainWindowNumber() {
    platform::NativeWindow* main = nullptr;
    platform::runOnMainThread([&] { main = platform::mainWindow(); });
    // When there is no main window, NoWindow is returned without a second lookup.
    return main ? t_WindowNumber(main) : NoWindow;
}
