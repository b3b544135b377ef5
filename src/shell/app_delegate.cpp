#include "shell/app_delegate.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>

#include <optional>

#include "events/file_events.h"
#include "events/input_events.h"
#include "events/menus.h"
#include "platform/interface_description.h"
#include "platform/platform.h"
#include "shell/desktop_window.h"
#include "shell/display_scale.h"
#include "shell/geometry.h"
#include "shell/graphic_view.h"
#include "shell/menu_titles.h"
#include "shell/native_handles.h"
#include "shell/single_instance.h"
#include "tools/log.h"
#include "tools/toolbox.h"
#include "window/window_ops.h"
#include "window/window_table.h"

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
    // Files opened with the launch wait in the queue before the program looks for them.
    for (const std::string& path : openedAtLaunch) t_PostFileEvent(path, 0);
    if (!startprocess(program_, ProgramThreadStackSize)) {
        failToStart();
        return;
    }
    logLine("applicationDidFinishLaunching", "End.");
    AppLaunched.store(true);
}

void AppDelegate::failToStart() {
    logLine("applicationDidFinishLaunching", "The program thread could not be started: quitting.");
    // Offscreen (tests, no display) nobody could answer the box.
    const QString platformName = QGuiApplication::platformName();
    if (platformName != "offscreen" && platformName != "minimal")
        QMessageBox::critical(nullptr, QString::fromStdString(platform::interfaceDescription().name),
                              QString::fromStdString(platform::interfaceDescription().startFailureText));
    shell::releaseSingleInstance();
    platform::quitApplication(1);
}

void AppDelegate::measureTitleBar() {
    // The pasteboard's scroll view is built 20 points shorter than the content area, so what is
    // left of the frame is the title bar (the window manager's plus our menu bar).
    if (!PasteboardWindow || !PasteboardScrollView) return;
    const int menuBar = PasteboardWindow->height() - PasteboardScrollView->height() - 20;
    const std::optional<QMargins> decorations = shell::measureDecorations(PasteboardWindow);
    if (decorations) shell::setDecorations(*decorations);
    // In points: the title bar keeps its pixels whatever the display scale.
    const int title = menuBar + shell::windowManagerTitleHeight(PasteboardWindow);
    TitleBarHeight.store(std::int64_t(shell::toPoints(title)));
    // Shown for the measurement, the window laid itself out before the title bar was known.
    if (decorations) shell::layoutAuxiliaryWindow(*this, PasteboardWindow);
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
    t_MouseEventPostCloseBoxClick(t_WindowNumber(shell::toNative(window)));
    return false;
}

void AppDelegate::showProgramWindows() {
    if (!MemoryInitialized) return;
    std::optional<std::uint8_t> first;
    for (std::uint8_t window = 7;; --window) {
        if (WindowTable[window].Initialized) {
            t_WindowVisible(window, true);
            first = window;
        }
        if (window == 0) break;
    }
    if (first) t_WindowFront(*first);
}

void AppDelegate::MenuHandler(QAction* item) {
    MenuItemInfo info;
    QMenu* menu = nullptr;
    for (QObject* owner : item->associatedObjects())
        if ((menu = qobject_cast<QMenu*>(owner))) break;
    if (menu) {
        info.inMenu = true;
        info.menuTitle = shell::menuTitleOf(menu->title());
        info.itemTitle = shell::menuTitleOf(item->text());
        const QKeySequence shortcut = item->shortcut();
        if (!shortcut.isEmpty()) {
            const QKeyCombination combination = shortcut[0];
            info.keyCharacter =
                QKeySequence(combination.key()).toString(QKeySequence::PortableText).toStdString();
            info.keyModifiers = modifierFlagsOf(combination.keyboardModifiers(), 0, false);
        }
        info.tag = item->data().toLongLong();
    }
    t_MenuEventHandler(info);
}

void AppDelegate::windowDidResize(DesktopWindow* window) {
    shell::layoutAuxiliaryWindow(*this, window);
}
