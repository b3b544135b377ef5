// Windows and views for the core, in the library's geometry: points, origin at the lower left of
// the screen, y upward, scaled to the screen's pixels by the display scale. A window's frame is its
// client area with our menu bar inside it and the window manager's title bar on top; its other
// decorations lie outside.
#include <algorithm>
#include <cmath>
#include <optional>

#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include "shell/app_delegate.h"
#include "shell/display_scale.h"
#include "shell/geometry.h"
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
    const DesktopWindow* widget = fromNative(window);
    const QRect client = widget->geometry();
    // A window where it was put reports the frame it was given: scaled pixels lose fractions.
    if (std::optional<Frame> placed = widget->placedFrame(client)) return *placed;
    const QRect screen = screenGeometry(widget);
    return Frame{shell::toPoints(client.x()), shell::toPoints(screen.height() - client.y() - client.height()),
                 shell::toPoints(client.width()),
                 shell::toPoints(client.height() + shell::windowManagerTitleHeight(widget))};
}

Frame screenFrame(NativeWindow* window) {
    const QRect screen = screenGeometry(fromNative(window));
    return Frame{shell::toPoints(screen.x()), 0, shell::toPoints(screen.width()),
                 shell::toPoints(screen.height())};
}

void setWindowFrame(NativeWindow* window, const Frame& frame) {
    DesktopWindow* widget = fromNative(window);
    const QRect screen = screenGeometry(widget);
    const int width = shell::toPixels(std::trunc(frame.width));
    const int height = shell::toPixels(std::trunc(frame.height));
    const int title = shell::windowManagerTitleHeight(widget);
    const QRect client(shell::toPixels(std::trunc(frame.x)),
                       screen.height() - shell::toPixels(std::trunc(frame.y)) - height + title, width,
                       height - title);
    // Like the desktop the library was made for, a window never goes above the top of the usable
    // screen: a frame that grows upward from its origin is moved down until its title bar shows.
    const QScreen* display = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const QRect usable = display ? display->availableGeometry() : screen;
    const QRect kept = shell::keptInside(client, shell::decorationsOf(widget), usable);
    widget->setGeometry(kept);
    widget->setPlacedFrame(kept == client ? std::optional<Frame>(frame) : std::nullopt, kept);
    layOutContent(widget);
}

void setViewFrame(NativeView* view, const Frame& frame) {
    QWidget* widget = fromNative(view);
    const int height = shell::toPixels(std::trunc(frame.height));
    widget->setGeometry(shell::toPixels(std::trunc(frame.x)),
                        contentHeight(widget) - shell::toPixels(std::trunc(frame.y)) - height,
                        shell::toPixels(std::trunc(frame.width)), height);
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
    const QMargins decorations = shell::decorationsOf(widget);
    QRect frame = widget->geometry().marginsAdded(decorations);
    frame.moveCenter(screen->availableGeometry().center());
    widget->setGeometry(
        shell::keptInside(frame.marginsRemoved(decorations), decorations, screen->availableGeometry()));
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
    return Frame{shell::toPoints(area.x()), shell::toPoints(contentHeight(scroll) - area.y() - area.height()),
                 shell::toPoints(area.width()), shell::toPoints(area.height())};
}

void setScrollViewSize(NativeTextView* textView, double width, double height) {
    QWidget* scroll = fromNative(textView)->parentWidget();
    const Frame old = scrollViewFrame(textView);
    const int newHeight = shell::toPixels(std::trunc(height));
    // The origin stays: the lower left corner keeps its place in the content.
    scroll->setGeometry(shell::toPixels(old.x), contentHeight(scroll) - shell::toPixels(old.y) - newHeight,
                        shell::toPixels(std::trunc(width)), newHeight);
}

void setTextViewText(NativeTextView* textView, const std::string& text) {
    fromNative(textView)->setPlainText(QString::fromStdString(text));
}

void setTextViewNeedsDisplay(NativeTextView* textView) {
    fromNative(textView)->viewport()->update();
}

std::string clipboardText() {
    std::string text;
    runOnMainThread([&] {
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            text = clipboard->text().toStdString();
    });
    return text;
}

} // namespace platform
