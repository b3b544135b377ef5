#include "events/input_state.h"

std::atomic<bool> KeyIsDown{false};
std::atomic<bool> LeftButtonDown{false};
std::atomic<bool> RightButtonDown{false};
std::atomic<bool> CapsLockDown{false};
std::atomic<bool> ShiftDown{false};
std::atomic<bool> ControlDown{false};
std::atomic<bool> OptionDown{false};
std::atomic<bool> CommandDown{false};
std::atomic<bool> FunctionDown{false};

void setModifierFlags(std::uint64_t flags) {
    CapsLockDown = (flags & ModifierCapsLock) != 0;
    ShiftDown = (flags & ModifierShift) != 0;
    ControlDown = (flags & ModifierControl) != 0;
    OptionDown = (flags & ModifierOption) != 0;
    CommandDown = (flags & ModifierCommand) != 0;
    FunctionDown = (flags & ModifierFunction) != 0;
}
