// Windows and views for the core, in the library's geometry: points, origin at the lower left of
// the screen, y upward. A window's frame is its client area with our menu bar inside it; the window
// manager's decorations lie outside (the title-bar height was measured with none).
#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include "shell/app_delegate.h"
#include "shell/native_handles.h"

namespace {

AppDelegate& delegate() {
    return *appDelegate();
}

QRect screenGeometry(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 800);
}

// The parent of a scroll view frame is the window's content; its height is our y axis.
int contentHeight(const QWidget* child) {
    return child->parentWidget() ? child->parentWidget()->height() : 0;
}

// A hidden window gets its resize event only when it is shown: lay out the menu bar and the content
// now, so that a view placed from the bottom of the content area lands where it belongs.
void layOutContent(QWidget* window) {
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

} // namespace

namespace platform {

using shell::fromNative;
using shell::toNative;

NativeView* graphicView(int number) {
    if (number < 0 || number > 7 || !appDelegate()) return nullptr;
    return toNative(delegate().t_View[static_cast<std::size_t>(number)]);
}

NativeWindow* windowOfView(NativeView* view) {
    if (!view) return nullptr;
    return toNative(qobject_cast<DesktopWindow*>(fromNative(view)->window()));
}

NativeWindow* auxiliaryWindow(int number) {
    if (!appDelegate()) return nullptr;
    switch (number) {
    case 8:
        return toNative(delegate().PasteboardWindow);
    case 9:
        return toNative(delegate().VirtualPrinterWindow);
    case 10:
        return toNative(delegate().SystemConsoleWindow);
    case 11:
        return toNative(delegate().PreferencesWindow);
    case 12:
        return toNative(delegate().MainWindow);
    default:
        return nullptr;
    }
}

NativeWindow* mainWindow() {
    return toNative(qobject_cast<DesktopWindow*>(QApplication::activeWindow()));
}

NativeTextView* auxiliaryTextView(int number) {
    if (!appDelegate()) return nullptr;
    switch (number) {
    case 8:
        return toNative(delegate().PasteboardTextView);
    case 9:
        return toNative(delegate().VirtualPrinterTextView);
    case 10:
        return toNative(delegate().SystemConsoleTextView);
    default:
        return nullptr;
    }
}

Frame windowFrame(NativeWindow* window) {
    const QWidget* widget = fromNative(window);
    const QRect client = widget->geometry();
    const QRect screen = screenGeometry(widget);
    return Frame{double(client.x()), double(screen.height() - client.y() - client.height()),
                 double(client.width()), double(client.height())};
}

Frame screenFrame(NativeWindow* window) {
    const QRect screen = screenGeometry(fromNative(window));
    return Frame{double(screen.x()), 0, double(screen.width()), double(screen.height())};
}

void setWindowFrame(NativeWindow* window, const Frame& frame) {
    QWidget* widget = fromNative(window);
    const QRect screen = screenGeometry(widget);
    const int width = int(frame.width);
    const int height = int(frame.height);
    // Like the desktop the library was made for, a window never goes above the top of the usable
    // screen: a frame that grows upward from its origin is moved down until its title bar shows.
    const QScreen* display = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const int usableTop = display ? display->availableGeometry().top() : 0;
    const int top = std::max(screen.height() - int(frame.y) - height, usableTop);
    widget->setGeometry(int(frame.x), top, width, height);
    layOutContent(widget);
}

void setViewFrame(NativeView* view, const Frame& frame) {
    QWidget* widget = fromNative(view);
    const int height = int(frame.height);
    widget->setGeometry(int(frame.x), contentHeight(widget) - int(frame.y) - height, int(frame.width),
                        height);
}

bool isWindowVisible(NativeWindow* window) {
    return fromNative(window)->isVisible();
}

void orderFront(NativeWindow* window) {
    QWidget* widget = fromNative(window);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
    widget->show();
    widget->raise();
}

void makeKeyAndOrderFront(NativeWindow* window) {
    QWidget* widget = fromNative(window);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
    widget->show();
    widget->raise();
    widget->activateWindow();
}

void orderOut(NativeWindow* window) {
    fromNative(window)->hide();
}

void centerWindow(NativeWindow* window) {
    QWidget* widget = fromNative(window);
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = widget->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    widget->move(frame.topLeft());
}

void setWindowTitle(NativeWindow* window, const std::string& title) {
    fromNative(window)->setWindowTitle(QString::fromStdString(title));
}

void setTitleBarVisible(NativeWindow* window, bool visible) {
    DesktopWindow* widget = fromNative(window);
    const bool wasVisible = widget->isVisible();
    const QPoint place = widget->pos();
    widget->setWindowFlag(Qt::FramelessWindowHint, !visible);
    widget->menuBar()->setVisible(visible);
    // Changing the window flags hides the window: show it again where it was.
    widget->move(place);
    if (wasVisible) widget->show();
    layOutContent(widget);
}

void setWindowBackground(NativeWindow* window, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    QWidget* content = fromNative(window)->centralWidget();
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(red, green, blue));
    content->setPalette(palette);
    content->setAutoFillBackground(true);
}

void setNeedsDisplay(NativeView* view) {
    fromNative(view)->update();
}

void refreshNeedsDisplay(NativeView* view) {
    if (auto* graphic = qobject_cast<GraphicView*>(fromNative(view)))
        graphic->refresh();
    else
        fromNative(view)->update();
}

void displayNow(NativeView* view) {
    fromNative(view)->repaint();
}

Frame scrollViewFrame(NativeTextView* textView) {
    const QWidget* scroll = fromNative(textView)->parentWidget();
    const QRect area = scroll->geometry();
    return Frame{double(area.x()), double(contentHeight(scroll) - area.y() - area.height()),
                 double(area.width()), double(area.height())};
}

void setScrollViewSize(NativeTextView* textView, double width, double height) {
    QWidget* scroll = fromNative(textView)->parentWidget();
    const Frame old = scrollViewFrame(textView);
    const int newHeight = int(height);
    // The origin stays: the lower left corner keeps its place in the content.
    scroll->setGeometry(int(old.x), contentHeight(scroll) - int(old.y) - newHeight, int(width), newHeight);
}

void setTextViewText(NativeTextView* textView, const std::string& text) {
    fromNative(textView)->setPlainText(QString::fromStdString(text));
}

void setTextViewNeedsDisplay(NativeTextView* textView) {
    fromNative(textView)->viewport()->update();
}

std::string clipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

} // namespace platform
