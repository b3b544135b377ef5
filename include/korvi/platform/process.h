#pragma once
/// @file
/// The application's process state and its threads: the program thread, background tasks and the
/// platform's thread numbers. Toolkit-neutral; built on platform.h.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

using ProgramRoutine = std::function<void()>; ///< a routine a thread runs

/// Written on the user-interface thread, read anywhere.
extern std::atomic<bool> AppLaunched;            ///< set as the last step of launching
extern std::atomic<bool> AppActive;              ///< true while the application is active
extern std::atomic<std::int64_t> TitleBarHeight; ///< measured once at launch, in points

/// Hand-over between a caller of startprocess and the thread it starts.
extern std::atomic<bool> ProgramStarting;          ///< true until the new thread has taken its entry
extern std::atomic<std::int64_t> ProgramStackSize; ///< bytes of the stack the new thread got

/// Called on the user-interface thread when the application terminates; programs may replace it
/// before the application quits (set it from the program thread once, early).
void setProgramTerminateHandler(ProgramRoutine handler);
void ProgramTerminateHandler(); ///< runs that handler; none set: nothing

/// Returns once the thread exists; a refused stack is tried again with each smaller fallback, one log
/// line per refusal. False when no size worked.
bool startprocess(ProgramRoutine entry, std::int64_t stackSize);
void startasyncprocess(ProgramRoutine entry); ///< runs entry on a background thread
std::int64_t threadnumber();                  ///< 1 for the user-interface thread
std::int64_t threadNumberFromDescription(const std::string_view description); ///< 0 without a number

constexpr std::int64_t ProgramThreadStackSize = 0x40000000; ///< 1 GiB, reserved rather than committed
constexpr std::int64_t ProgramStackFallbacks[] = {0x10000000, 0x4000000}; ///< 256 MiB, 64 MiB
