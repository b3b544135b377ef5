#include "events/input_state.h"

#include "events/event_queues.h"
#include "events/input_events.h"

std::atomic<bool> KeyIsDown{false};
std::atomic<bool> LeftButtonDown{false};
std::atomic<bool> RightButtonDown{false};
std::atomic<bool> CapsLockDown{false};
std::atomic<bool> ShiftDown{false};
std::atomic<bool> ControlDown{false};
std::atomic<bool> OptionDown{false};
std::atomic<bool> CommandDown{false};
std::atomic<bool> FunctionDown{false};

// Sets six states; the keypad bit, KeyIsDown and the buttons are not touched.
void setModifierFlags(std::uint64_t flags) {
    CapsLockDown = (flags & ModifierCapsLock) != 0;
    ShiftDown = (flags & ModifierShift) != 0;
    ControlDown = (flags & ModifierControl) != 0;
    OptionDown = (flags & ModifierOption) != 0;
    CommandDown = (flags & ModifierCommand) != 0;
    FunctionDown = (flags & ModifierFunction) != 0;
}

// Mods is bits 16 to 31 shifted down, so caps lock becomes bit 0 of it; each flag below tests one
// bit of modifiers directly, with bit 17 for shift.
void setEventModifiers(t_Event& event, std::uint64_t modifiers) {
    event.Mods = static_cast<std::int64_t>((modifiers >> 16) & 0xFFFF);
    event.CapsLockPressed = modifiers & (1u << 16);
    event.ShiftPressed = modifiers & (1u << 17);
    event.ControlPressed = modifiers & (1u << 18);
    event.OptionPressed = modifiers & (1u << 19);
    event.CommandPressed = modifiers & (1u << 20);
    event.NumericPadPressed = modifiers & (1u << 21);
    event.HelpPressed = modifiers & (1u << 22);
}
