#include "shell/app_delegate.h"

#include "platform/platform.h"
#include "shell/desktop_window.h"
#include "shell/geometry.h"
#include "tools/log.h"
#include "tools/toolbox.h"

namespace {
AppDelegate* theDelegate = nullptr; // set once on the user-interface thread before launching
} // namespace

AppDelegate* appDelegate() {
    return theDelegate;
}

AppDelegate::AppDelegate(ProgramRoutine program) : program_(std::move(program)) {
    theDelegate = this;
}

void AppDelegate::applicationWillFinishLaunching() {
    logLine("applicationWillFinishLaunching", "Called.");
    if (threadnumber() == 1) platform::setCurrentThreadName("AppDelegate");
}

void AppDelegate::applicationDidFinishLaunching() {
    logLine("applicationDidFinishLaunching", "Start.");
    initqxtools();
    measureTitleBar();
    logLine("Program", "Start.");
    startprocess(program_, ProgramThreadStackSize);
    logLine("applicationDidFinishLaunching", "End.");
    AppLaunched.store(true);
}

void AppDelegate::measureTitleBar() {
    // The pasteboard's scroll view is built 20 points shorter than the content area, so what is
    // left of the frame is the title bar (the window manager's plus our menu bar).
    if (!PasteboardWindow || !PasteboardScrollView) return;
    const std::int64_t frameHeight = shell::frameSize(PasteboardWindow).height();
    TitleBarHeight.store(frameHeight - PasteboardScrollView->height() - 20);
}

void AppDelegate::applicationDidBecomeActive() {
    AppActive.store(true);
}

void AppDelegate::applicationWillResignActive() {
    AppActive.store(false);
}

void AppDelegate::applicationWillTerminate() {
    logLine("applicationWillTerminate", "Called.");
    ProgramTerminateHandler();
}

bool AppDelegate::windowShouldClose(DesktopWindow* window) {
    // The close box hides the window instead of closing it.
    window->hide();
    return false;
}

void AppDelegate::windowDidResize(DesktopWindow* window) {
    shell::layoutAuxiliaryWindow(*this, window);
}
