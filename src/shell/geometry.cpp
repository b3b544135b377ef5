#include "shell/geometry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QWindow>

#include <algorithm>
#include <mutex>

#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/desktop_window.h"
#include "shell/display_scale.h"
#include "shell/x11_desktop.h"

namespace shell {

namespace {
std::mutex decorationsLock;
QMargins measured; // guarded by decorationsLock
} // namespace

std::optional<QMargins> measureDecorations(QWidget* window) {
    const QString platform = QGuiApplication::platformName();
    const bool wayland = platform.startsWith("wayland");
    if (platform != "xcb" && !wayland) return std::nullopt;
    // Without a window manager nothing frames the window: no need to show it.
    if (!wayland && !windowManagerRunning()) return QMargins();
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    // A window manager frames a new window a moment after it is mapped. On Wayland the toolkit
    // draws the frame itself (or leaves it to a compositor that draws one): known once it shows.
    const auto framed = [&] {
        return window->frameGeometry() != window->geometry() ||
               (wayland && window->windowHandle() && window->windowHandle()->isExposed());
    };
    QElapsedTimer waited;
    waited.start();
    while (!framed() && waited.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    window->hide();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void setDecorations(const QMargins& margins) {
    const std::lock_guard guard(decorationsLock);
    measured = margins;
}

QMargins decorationsOf(const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint) return {};
    const std::lock_guard guard(decorationsLock);
    return measured;
}

int windowManagerTitleHeight(const QWidget* window) {
    return decorationsOf(window).top();
}

QRect keptInside(const QRect& client, const QMargins& decorations, const QRect& usable) {
    const QRect outer = client.marginsAdded(decorations);
    int dx = 0;
    int dy = 0;
    if (outer.width() <= usable.width()) dx = std::min(0, usable.right() - outer.right());
    if (outer.height() <= usable.height()) dy = std::min(0, usable.bottom() - outer.bottom());
    dx = std::max(dx, usable.left() - outer.left());
    dy = std::max(dy, usable.top() - outer.top());
    return client.translated(dx, dy);
}

QSize frameSize(const QWidget* window) {
    return QSize(window->width(), window->height() + windowManagerTitleHeight(window));
}

void layoutAuxiliaryWindow(AppDelegate& delegate, DesktopWindow* window) {
    if (!window) return;
    // A hidden window lays out its content only when shown: do it now, the positions depend on it.
    if (QLayout* layout = window->layout()) layout->activate();
    const QSize frame = frameSize(window);
    const int width = int(toPoints(frame.width()));
    const int height = int(toPoints(frame.height()));
    const int title = static_cast<int>(TitleBarHeight.load());
    QWidget* scrollView = nullptr;
    QLabel* ruler = nullptr;
    int margin = 0;
    int rulerSpace = 0;
    if (window == delegate.PasteboardWindow) {
        scrollView = delegate.PasteboardScrollView;
        margin = 10;
    } else if (window == delegate.VirtualPrinterWindow) {
        scrollView = delegate.VirtualPrinterScrollView;
        ruler = delegate.VirtualPrinterRuler;
        margin = 20;
        rulerSpace = 15;
    } else if (window == delegate.SystemConsoleWindow) {
        scrollView = delegate.SystemConsoleScrollView;
        ruler = delegate.SystemConsoleRuler;
        margin = 20;
        rulerSpace = 15;
    }
    if (!scrollView) return;
    // Sizes as the frame formulas give them, in points; the origin is at the lower left of the
    // content area.
    const int contentHeight = height - title;
    const int scrollWidth = width - 2 * margin;
    const int scrollHeight = height - 2 * margin - title - rulerSpace;
    const int scrollTop = contentHeight - margin - scrollHeight;
    const auto inPixels = [](int x, int y, int w, int h) {
        return QRect(toPixels(x), toPixels(y), toPixels(w), toPixels(h));
    };
    scrollView->setGeometry(inPixels(margin, scrollTop, scrollWidth, scrollHeight));
    if (ruler)
        ruler->setGeometry(inPixels(margin + 4, scrollTop - 21, width - 48, 19)); // just above the text
}

} // namespace shell
