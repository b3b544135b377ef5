#pragma once
// Shell-internal state shared by its files.
#include <atomic>

namespace shell {
extern std::atomic<bool> quitting; // set when the event loop is about to end
extern std::atomic<int> exitCode;  // the status the process ends with
} // namespace shell
