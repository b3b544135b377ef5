#pragma once
// Window geometry in the library's convention: points, origin at the lower left of the screen,
// y upward, a window's frame including its title bar (the window manager's plus our menu bar).
#include <QSize>

class AppDelegate;
class DesktopWindow;
class QWidget;

namespace shell {
int windowManagerTitleHeight(const QWidget* window); // 0 while the window has never been shown
QSize frameSize(const QWidget* window);              // the client area plus the window manager's title
void layoutAuxiliaryWindow(AppDelegate& delegate, DesktopWindow* window);
} // namespace shell
