#pragma once
// Qt's key events in the library's terms: the key's position code, its characters, its modifiers.
#include <cstdint>

#include "events/input_events.h"

class QKeyEvent;

KeyPress translateKeyEvent(const QKeyEvent& event);
std::int64_t
keyCodeFromX11ScanCode(std::uint32_t scanCode); // UnknownKeyCode for keys without a position code
