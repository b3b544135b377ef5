#pragma once
/// @file
/// Mouse and keyboard input: the views hand these records over on the user-interface thread; the
/// handlers turn them into queued events.
#include <cstdint>
#include <string>

/// A key press as the view saw it, in the library's terms.
struct KeyPress {
    std::int64_t keyCode = 127;  ///< the key's position code (0 A, 51 Delete, 123 Left ...); 127 unknown
    std::string characters;      ///< what the key produced, UTF-8 (function keys as U+F704 + n - 1)
    std::uint64_t modifiers = 0; ///< modifier flags in their bit positions (input_state.h)
};

/// A mouse press as the view saw it.
struct MousePress {
    std::int64_t buttons = 0;    ///< bit 0 left, bit 1 right
    std::uint64_t modifiers = 0; ///< as KeyPress::modifiers
};

constexpr std::int64_t UnknownKeyCode = 127; ///< the key code of a key the library does not know

struct t_Event;
void setEventModifiers(t_Event& event, std::uint64_t modifiers); ///< Mods and the flags of bits 16 to 22

void t_MouseEventHandler(std::uint8_t window, const MousePress& press, double x,
                         double y); ///< x, y from lower left
/// Maps a key press to a character code and queues it as a key event; a key without a code is dropped.
void t_KeyEventHandler(std::uint8_t window, const KeyPress& press);
void t_MouseEventPostCloseBoxClick(std::uint8_t window); ///< hides the window and logs its number
std::int64_t t_AskYesNo(std::uint8_t window, std::int64_t defaultAnswer,
                        bool echo); ///< 1 yes, 0 no, -1 Escape, -2 other
