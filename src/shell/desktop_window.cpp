#include "shell/desktop_window.h"

#include <QCloseEvent>

#include "shell/app_delegate.h"

DesktopWindow::DesktopWindow(AppDelegate& delegate, int windowNumber)
    : delegate_(delegate), windowNumber_(windowNumber) {}

void DesktopWindow::closeEvent(QCloseEvent* event) {
    // A close-box click hides the window; the window itself lives as long as the application.
    event->ignore();
    delegate_.windowShouldClose(this);
}

void DesktopWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    delegate_.windowDidResize(this);
}
