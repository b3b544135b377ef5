#include "shell/geometry.h"

#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>

#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/desktop_window.h"

namespace shell {

int windowManagerTitleHeight(const QWidget* window) {
    return window->geometry().top() - window->frameGeometry().top();
}

QSize frameSize(const QWidget* window) {
    return QSize(window->width(), window->height() + windowManagerTitleHeight(window));
}

void layoutAuxiliaryWindow(AppDelegate& delegate, DesktopWindow* window) {
    if (!window) return;
    // A hidden window lays out its content only when shown: do it now, the positions depend on it.
    if (QLayout* layout = window->layout()) layout->activate();
    const QSize frame = frameSize(window);
    const int width = frame.width();
    const int height = frame.height();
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
    // Sizes as the frame formulas give them; the origin is at the lower left of the content area.
    const int contentHeight = height - title;
    const int scrollWidth = width - 2 * margin;
    const int scrollHeight = height - 2 * margin - title - rulerSpace;
    const int scrollTop = contentHeight - margin - scrollHeight;
    scrollView->setGeometry(margin, scrollTop, scrollWidth, scrollHeight);
    if (ruler) ruler->setGeometry(margin + 4, scrollTop - 21, width - 48, 19); // just above the text
}

} // namespace shell
