#pragma once
// Window geometry in the library's convention: points, origin at the lower left of the screen,
// y upward, a window's frame including its title bar (the window manager's plus our menu bar).
#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

class AppDelegate;
class DesktopWindow;
class QWidget;

namespace shell {
// The window manager's frame around a window with a title bar (on Wayland the one the toolkit draws),
// measured once at launch by showing one window (none offscreen or without a window manager);
// frameless windows have none.
std::optional<QMargins> measureDecorations(QWidget* window); // nothing where no window was shown
void setDecorations(const QMargins& margins);
QMargins decorationsOf(const QWidget* window);
int windowManagerTitleHeight(const QWidget* window);
QSize frameSize(const QWidget* window); // the client area plus the window manager's title
// Where a client area goes so that its outer frame lies in the usable area: never above or left of
// it, and moved back from the right and bottom edges where the whole frame fits.
QRect keptInside(const QRect& client, const QMargins& decorations, const QRect& usable);
void layoutAuxiliaryWindow(AppDelegate& delegate, DesktopWindow* window);
} // namespace shell
