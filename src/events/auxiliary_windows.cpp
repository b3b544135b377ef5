/*
 * Clears the virtual printer or system console window together with its text buffer, or readies
 * the pasteboard window, with the view work done through the main thread.
 */
#include "events/auxiliary_windows.h"

#include "platform/platform.h"
#include "tools/log.h"
#include "tools/toolbox.h"
#include "window/window_table.h"

std::string VirtualPrinterBuffer;
std::string SystemConsoleBuffer;

void clearAuxiliaryWindow(int window) {
    bool missing = false;
    // Any window number other than the virtual printer's clears the system console's buffer; a
    // window without a view leaves its buffer alone and is logged with a beep.
    platform::runOnMainThread([&] {
        platform::NativeTextView* view = platform::auxiliaryTextView(window);
        if (!view) {
            missing = true;
            return;
        }
        (window == VirtualPrinterWindowNumber ? VirtualPrinterBuffer : SystemConsoleBuffer).clear();
        platform::setTextViewText(view, "");
        platform::setTextViewNeedsDisplay(view);
    });
    if (missing) {
        logLine("t_MenuEventHandler",
                std::string(window == VirtualPrinterWindowNumber ? "Virtual printer" : "System console") +
                    " window is nil, resource undefined.");
        beep();
    }
}

void preparePasteboardTextView() {
    platform::runOnMainThread([] {
        platform::NativeTextView* view = platform::auxiliaryTextView(PasteboardWindowNumber);
        if (!view) return;
        platform::setTextViewMonospaced(view, 12);
        platform::setTextViewText(view, "");
        platform::setTextViewNeedsDisplay(view);
    });
}
