// The headless backend has no windows, views, menus or pasteboard: lookups find nothing, frames
// are empty, and what would change a window changes nothing.
#include "platform/platform.h"

namespace platform {

NativeView* graphicView(int) {
    return nullptr;
}
NativeWindow* windowOfView(NativeView*) {
    return nullptr;
}
NativeWindow* auxiliaryWindow(int) {
    return nullptr;
}
NativeWindow* mainWindow() {
    return nullptr;
}
NativeTextView* auxiliaryTextView(int) {
    return nullptr;
}

Frame windowFrame(NativeWindow*) {
    return {};
}
Frame screenFrame(NativeWindow*) {
    return {};
}
void setWindowFrame(NativeWindow*, const Frame&) {}
void setViewFrame(NativeView*, const Frame&) {}
bool isWindowVisible(NativeWindow*) {
    return false;
}
void orderFront(NativeWindow*) {}
void makeKeyAndOrderFront(NativeWindow*) {}
void orderOut(NativeWindow*) {}
void centerWindow(NativeWindow*) {}
void setWindowTitle(NativeWindow*, const std::string&) {}
void setTitleBarVisible(NativeWindow*, bool) {}
void setWindowBackground(NativeWindow*, std::uint8_t, std::uint8_t, std::uint8_t) {}
void setNeedsDisplay(NativeView*) {}
void displayNow(NativeView*) {}
void refreshNeedsDisplay(NativeView*) {}

Frame scrollViewFrame(NativeTextView*) {
    return {};
}
void setScrollViewSize(NativeTextView*, double, double) {}
void setTextViewText(NativeTextView*, const std::string&) {}
void setTextViewNeedsDisplay(NativeTextView*) {}
std::string textViewText(NativeTextView*) {
    return "";
}
void setTextViewMonospaced(NativeTextView*, int) {}
std::string clipboardText() {
    return "";
}
void setClipboardText(const std::string&) {}
void setClipboardImage(std::int64_t, std::int64_t, const std::uint32_t*) {}

NativeMenu* findMenu(const std::string&) {
    return nullptr;
}
std::int64_t menuItemCount(NativeMenu*) {
    return 0;
}
std::string menuItemTitle(NativeMenu*, std::int64_t) {
    return "";
}
void deleteMenuItem(NativeMenu*, std::int64_t) {}

} // namespace platform
