#pragma once
// What the X server tells about the desktop, asked over the toolkit's own connection.

namespace shell {
// True when a window manager announces itself on the root window; false off X11.
bool windowManagerRunning();
} // namespace shell
