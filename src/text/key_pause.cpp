// The output pause: Control-S stops printing until a key or a menu choice arrives.
#include <chrono>
#include <thread>

#include "events/event_queues.h"
#include "text/text.h"

bool t_KeyPause(std::int64_t code, bool wait) {
    if (!KeyEventQueue.Pending) return false;
    const std::optional<t_Event> newest = KeyEventQueue.last();
    KeyEventQueue.Pending = newest.has_value();
    if (!newest || newest->Value != code) return false;
    KeyEventQueue.clear();
    if (!wait) return true;
    const std::size_t keyCount = KeyEventQueue.count();
    const std::size_t menuCount = MenuEventQueue.count();
    while (KeyEventQueue.count() == keyCount && MenuEventQueue.count() == menuCount)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The key that ends the pause is consumed; a menu choice stays queued for the program.
    if (KeyEventQueue.count() != keyCount) t_GetKey();
    KeyEventQueue.Pending = KeyEventQueue.count() > 0;
    return true;
}
