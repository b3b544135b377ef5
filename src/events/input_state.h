#pragma once
// The state of the mouse buttons, the keys and the modifiers as the views last saw it. Written on
// the user-interface thread, read anywhere.
#include <atomic>
#include <cstdint>

extern std::atomic<bool> KeyIsDown;
extern std::atomic<bool> LeftButtonDown;
extern std::atomic<bool> RightButtonDown;
extern std::atomic<bool> CapsLockDown;
extern std::atomic<bool> ShiftDown;
extern std::atomic<bool> ControlDown;
extern std::atomic<bool> OptionDown;
extern std::atomic<bool> CommandDown;
extern std::atomic<bool> FunctionDown;

// Modifier flags in their bit positions.
constexpr std::uint64_t ModifierCapsLock = 1u << 16;
constexpr std::uint64_t ModifierShift = 1u << 17;
constexpr std::uint64_t ModifierControl = 1u << 18;
constexpr std::uint64_t ModifierOption = 1u << 19;
constexpr std::uint64_t ModifierCommand = 1u << 20;
constexpr std::uint64_t ModifierKeypad = 1u << 21;
constexpr std::uint64_t ModifierFunction = 1u << 23;

void setModifierFlags(std::uint64_t flags); // the six modifier states from one set of flags
