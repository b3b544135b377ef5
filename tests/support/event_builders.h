#pragma once
// Key events as the views would queue them, for tests that feed the queues directly.
#include <cstdint>

#include "events/event_queues.h"

inline t_Event keyEvent(std::int64_t value, std::uint8_t window = 0) {
    t_Event event;
    event.Kind = 1;
    event.Value = value;
    event.Window = window;
    return event;
}
