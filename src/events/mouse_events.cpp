#include "events/event_queues.h"
#include "events/input_events.h"
#include "events/input_state.h"
#include "platform/clock.h"
#include "tools/log.h"
#include "window/window.h"

namespace {

// Picture coordinate along one axis: -1 before the picture, -2 after it.
std::int64_t pictureCoordinate(std::int64_t value, std::int64_t size) {
    if (value < 0) return -1;
    if (value >= size) return -2;
    return value;
}

} // namespace

void t_MouseEventHandler(std::uint8_t window, const MousePress& press, double x, double y) {
    const std::int64_t windowX = static_cast<std::int64_t>(x);
    const std::int64_t windowY = static_cast<std::int64_t>(y);
    const std::int64_t time = absoluteTimeMs();
    std::string label;
    std::int64_t reportedX = -3;
    std::int64_t reportedY = -3;
    if (window >= 8) {
        logLine("t_MouseEventHandler",
                "Unknown window, AbsX = " + std::to_string(windowX) + ", AbsY = " + std::to_string(windowY));
    } else if (!MemoryInitialized || !WindowTable[window].Initialized) {
        logLine("t_MouseEventHandler", "Window #" + std::to_string(window) + " not initialized.");
    } else {
        const t_Window& w = WindowTable[window];
        t_Event event;
        event.Kind = 2;
        event.Index = press.buttons;
        event.WindowX = windowX;
        event.WindowY = windowY;
        event.ClickX = pictureCoordinate(windowX - w.BorderWidth, w.Width);
        event.ClickY = pictureCoordinate(w.BorderHeight + w.Height - windowY, w.Height);
        event.Window = window;
        event.Time = time;
        setEventModifiers(event, press.modifiers);
        event.FunctionKeyPressed = press.modifiers & ModifierFunction; // mouse events carry bit 23 here
        MouseEventQueue.append(event);
        label = "Graphic #" + std::to_string(window);
        reportedX = event.ClickX;
        reportedY = event.ClickY;
    }
    logLine("t_MouseEventHandler",
            label + " window, X = " + std::to_string(reportedX) + ", Y = " + std::to_string(reportedY));
    MouseEventQueue.Pending = MouseEventQueue.count() > 0;
    runProgramMouseHandler();
    logLine("t_MouseEventHandler", "Calling program mouse handler asynchronously.");
}

void t_MouseEventPostCloseBoxClick(std::uint8_t window) {
    t_WindowVisible(window, false);
    logLine("t_MouseEventPostCloseBoxClick", "Window = " + std::to_string(window));
}
