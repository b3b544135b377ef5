// The check every text operation runs before it touches a window.
#include <string>

#include "text/text.h"
#include "tools/log.h"
#include "window/window.h"

bool textGuard(const char* name, std::uint8_t window, bool needsTextMemory) {
    if (window > 7) {
        logLine(name, "Window is not a graphic window.");
        return false;
    }
    const t_Window& w = WindowTable[window];
    if (!MemoryInitialized || !w.Initialized || (needsTextMemory && w.TextMemoryStart < 0)) {
        logLine(name, "Window #" + std::to_string(window) + " not initialized.");
        return false;
    }
    return true;
}
