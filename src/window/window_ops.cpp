/*
 * Queries and changes platform windows by window number. Each public routine resolves the number
 * with t_WindowHandle, logs and returns when no handle exists, and runs its platform calls on the
 * user-interface thread. For graphic windows 0 to 7, sizes come from the window table (picture
 * size, borders, title height) once memory is initialized; other windows use their platform frame.
 * t_WindowPos reads sizes through a numbered selector, and t_WindowSize uses it to fill in any
 * value passed as -1. The colour routines accept only initialized graphic windows.
 */
#include "window/window_ops.h"

#include "platform/process.h"
#include "tools/log.h"
#include "tools/toolbox.h"
#include "window/window_table.h"

namespace {

// Drops the fraction toward zero, so 99.9 gives 99 and -0.5 gives 0.
std::int64_t truncated(double value) {
    return static_cast<std::int64_t>(value);
}

bool graphicWindowReady(std::uint8_t window) {
    return MemoryInitialized && WindowTable[window].Initialized;
}

// The colour operations take graphic windows that exist, and log why not otherwise.
bool colourGuard(const char* routine, std::uint8_t window) {
    if (window > 7) {
        logLine(routine, "Window is not a graphic window.");
        return false;
    }
    if (!graphicWindowReady(window)) {
        logLine(routine, "Window #" + std::to_string(window) + " not initialized.");
        return false;
    }
    return true;
}

// The two base sizes and the selector table; runs on the user-interface thread.
std::int64_t windowPosOnUserInterface(std::uint8_t window, platform::NativeWindow* handle,
                                      std::int64_t selector) {
    const platform::Frame frame = platform::windowFrame(handle);
    const platform::Frame screen = platform::screenFrame(handle);
    const bool graphic = window <= 7;
    // The table entry is used once memory is initialized, whether or not the window itself is.
    const bool fromEntry = graphic && MemoryInitialized;
    const t_Window* entry = graphic ? &WindowTable[window] : nullptr;
    const std::int64_t titleBar = TitleBarHeight.load();
    std::int64_t totalW = truncated(frame.width);
    std::int64_t totalH = truncated(frame.height);
    std::int64_t title = titleBar;
    std::int64_t borderW = 0;
    std::int64_t borderH = 0;
    // Example: Width 640, BorderWidth 20, Height 480, BorderHeight 10 and TitleHeight 28 give
    // totalW 680 and totalH 528.
    if (fromEntry) {
        totalW = entry->Width + 2 * entry->BorderWidth;
        totalH = entry->Height + 2 * entry->BorderHeight + entry->TitleHeight;
        title = entry->TitleHeight;
        borderW = entry->BorderWidth;
        borderH = entry->BorderHeight;
    }
    if (selector >= 0 && selector <= 7) {
        // Selectors 0 to 7 give text geometry. A graphic window without a usable entry gives 0,
        // and any other window gives the table value, so a 400 by 300 frame gives 399 for selector
        // 2.
        if (!fromEntry)
            return graphic ? 0 : std::array<std::int64_t, 8>{0,      0,      totalW - 1, totalH - 1,
                                                             totalW, totalH, totalW,     totalH}[selector];
        switch (selector) {
        case 0:
            return entry->TextFirstColumn;
        case 1:
            return entry->TextFirstLine;
        case 2:
            return entry->TextLastColumn;
        case 3:
            return entry->TextLastLine;
        case 4:
            // Visible text span: first column 1 and last column 80 give 80.
            return entry->TextLastColumn - entry->TextFirstColumn + 1;
        case 5:
            return entry->TextLastLine - entry->TextFirstLine + 1;
        case 6:
            return entry->TextWidth;
        default:
            return entry->TextHeight;
        }
    }
    switch (selector) {
    case 8:
        // Selectors 8 and 9 give the picture size inside the borders and title; with the example
        // above, 680 - 40 = 640 and 528 - 28 - 20 = 480.
        return fromEntry ? totalW - 2 * borderW : totalW;
    case 9:
        return fromEntry ? totalH - title - 2 * borderH : totalH - titleBar;
    case 10:
        return totalW;
    case 11:
        return fromEntry ? totalH - title : totalH - titleBar;
    case 12:
        return totalH;
    case 13:
        return truncated(frame.x);
    case 14:
        // Distance from the top of the screen, with frame y counted from the bottom: screen height
        // 900, totalH 528 and y 100 give 272.
        return truncated(screen.height) - totalH - truncated(frame.y);
    case 15:
        return truncated(screen.width);
    case 16:
        return truncated(screen.height);
    case 17:
        return fromEntry ? entry->TitleHeight : titleBar;
    case 18:
        return fromEntry ? entry->BorderWidth : 0;
    case 19:
        return fromEntry ? entry->BorderHeight : 0;
    case 20:
        return truncated(frame.y);
    default:
        return 0;
    }
}

} // namespace

// Returns 0 both for a missing window and for a value that really is 0.
std::int64_t t_WindowPos(std::uint8_t window, std::int64_t selector) {
    platform::NativeWindow* handle = t_WindowHandle(window);
    if (!handle) {
        logLine("t_WindowPos", "Window does not exist.");
        return 0;
    }
    std::int64_t result = 0;
    platform::runOnMainThread([&] { result = windowPosOnUserInterface(window, handle, selector); });
    return result;
}

void t_WindowSize(std::uint8_t window, std::int64_t x, std::int64_t y, std::int64_t width,
                  std::int64_t height) {
    platform::NativeWindow* handle = t_WindowHandle(window);
    if (!handle) {
        logLine("t_WindowSize", "Window does not exist.");
        return;
    }
    // The four parameters are captured by reference and overwritten here when they are -1: the
    // current position comes from selectors 13 and 20, the picture size from 8 and 9.
    platform::runOnMainThread([&] {
        if (x == -1) x = t_WindowPos(window, 13);
        if (y == -1) y = t_WindowPos(window, 20);
        if (width == -1) width = t_WindowPos(window, 8);
        if (height == -1) height = t_WindowPos(window, 9);
        const double left = static_cast<double>(x);
        const double bottom = static_cast<double>(y);
        if (window <= 7) {
            if (!graphicWindowReady(window)) {
                logLine("t_WindowSize", "Window #" + std::to_string(window) + " not initialized.");
                return;
            }
            const t_Window& w = WindowTable[window];
            // The frame adds both borders and the title: width 640, height 480, borders 20 and 10
            // and title 28 give 680 by 528, with the view inset at (20, 10).
            platform::setWindowFrame(handle,
                                     {left, bottom, static_cast<double>(width + 2 * w.BorderWidth),
                                      static_cast<double>(w.TitleHeight + height + 2 * w.BorderHeight)});
            if (w.View)
                platform::setViewFrame(w.View, {static_cast<double>(w.BorderWidth),
                                                static_cast<double>(w.BorderHeight),
                                                static_cast<double>(width), static_cast<double>(height)});
        } else if (window <= SystemConsoleWindowNumber) {
            const double frameHeight = static_cast<double>(TitleBarHeight.load() + height);
            if (platform::isWindowVisible(handle)) platform::orderFront(handle);
            platform::setWindowFrame(handle, {left, bottom, static_cast<double>(width), frameHeight});
            if (platform::NativeTextView* text = platform::auxiliaryTextView(window)) {
                const platform::Frame scroll = platform::scrollViewFrame(text);
                // A size of 0 or less keeps the scroll view's present size, since the 40 and 77
                // are added back before they are taken off.
                const double w = width > 0 ? static_cast<double>(width) : scroll.width + 40;
                const double h = height > 0 ? static_cast<double>(height) : scroll.height + 77;
                platform::setScrollViewSize(text, w - 40, h - 77);
            }
        } else {
            platform::setWindowFrame(handle, {left, bottom, static_cast<double>(width),
                                              static_cast<double>(TitleBarHeight.load() + height)});
        }
    });
}

void t_WindowCenter(std::uint8_t window) {
    platform::NativeWindow* handle = t_WindowHandle(window);
    if (!handle) {
        logLine("t_WindowCenter", "Window does not exist.");
        return;
    }
    platform::runOnMainThread([&] { platform::centerWindow(handle); });
}

void t_WindowFront(std::uint8_t window) {
    platform::NativeWindow* handle = t_WindowHandle(window);
    if (!handle) {
        logLine("t_WindowFront", "Window does not exist.");
        return;
    }
    // Shown first, so a graphic window's Visible flag is set before it becomes key.
    t_WindowVisible(window, true);
    platform::runOnMainThread([&] { platform::makeKeyAndOrderFront(handle); });
}

void t_WindowVisible(std::uint8_t window, bool visible) {
    platform::NativeWindow* handle = t_WindowHandle(window);
    if (!handle) {
        logLine("t_WindowVisible", "Window does not exist.");
        return;
    }
    // These windows are only ordered in or out. For graphic windows the table also records
    // Visible, which t_WindowImage checks, and hiding clears UpdateDuration.
    if (window <= 7 || window == PreferencesWindowNumber || window == MainWindowNumber) {
        platform::runOnMainThread(
            [&] { visible ? platform::orderFront(handle) : platform::orderOut(handle); });
        if (window <= 7) {
            WindowTable[window].Visible = visible;
            if (!visible) WindowTable[window].UpdateDuration = 0;
        }
        return;
    }
    bool missing = false;
    platform::runOnMainThread([&] {
        platform::NativeTextView* text = platform::auxiliaryTextView(window);
        if (!text) {
            missing = true;
            return;
        }
        if (!visible) {
            platform::orderOut(handle);
            return;
        }
        // The pasteboard window is refilled with the clipboard text each time it is shown.
        if (window == PasteboardWindowNumber) platform::setTextViewText(text, platform::clipboardText());
        platform::orderFront(handle);
        platform::setTextViewNeedsDisplay(text);
    });
    if (missing) {
        // Indexed from PasteboardWindowNumber, which needs the pasteboard, printer and console
        // numbers to be consecutive in this order.
        static const char* const names[] = {"Pasteboard", "Virtual printer", "System console"};
        logLine("t_WindowVisible",
                std::string(names[window - PasteboardWindowNumber]) + " window is nil, resource undefined.");
        beep();
    }
}

void t_WindowTitle(std::uint8_t window, const std::string& title) {
    platform::NativeWindow* handle = t_WindowHandle(window);
    if (!handle) {
        logLine("t_WindowTitle", "Window does not exist.");
        return;
    }
    // On the user-interface thread the title is set at once; elsewhere the call is posted with
    // handle and title captured by copy.
    if (platform::isMainThread())
        platform::setWindowTitle(handle, title);
    else
        platform::postToMainThread([handle, title] { platform::setWindowTitle(handle, title); });
}

void t_WindowTitleVisible(std::uint8_t window, bool visible) {
    platform::NativeWindow* handle = t_WindowHandle(window);
    if (!handle) {
        logLine("t_WindowTitleVisible", "Window does not exist.");
        return;
    }
    // The table's TitleHeight follows the visibility for any graphic number, whether initialized
    // or not.
    if (window <= 7) WindowTable[window].TitleHeight = visible ? TitleBarHeight.load() : 0;
    platform::runOnMainThread([&] { platform::setTitleBarVisible(handle, visible); });
}

void t_ColorBorder(std::uint8_t window, std::int64_t colour) {
    if (!colourGuard("t_ColorBorder", window)) return;
    t_Window& w = WindowTable[window];
    const t_RGBColor colourValue = t_PaletteColor(paletteIndex(colour));
    // The chosen colour is stored even when the window has no platform handle to paint.
    w.RGBColorBorder = colourValue;
    platform::NativeWindow* handle = w.Window;
    if (handle)
        platform::runOnMainThread([&] {
            platform::setWindowBackground(handle, colourValue.Red, colourValue.Green, colourValue.Blue);
        });
}

void t_Color(std::uint8_t window, std::int64_t colour) {
    if (!colourGuard("t_Color", window)) return;
    setDrawingColour(WindowTable[window], colour);
}
