#pragma once
// Qt's key events in the library's terms: the key's position code, its characters, its modifiers.
#include <cstdint>
#include <optional>

#include "events/input_events.h"

class QKeyEvent;

// Nothing for a keypad key that has no meaning with Num Lock off (the middle key).
std::optional<KeyPress> translateKeyEvent(const QKeyEvent& event);
std::int64_t
keyCodeFromX11ScanCode(std::uint32_t scanCode); // UnknownKeyCode for keys without a position code
