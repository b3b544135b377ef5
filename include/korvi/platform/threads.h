#pragma once
/// @file
/// The thread numbers every backend shares: toolkit-neutral, on pthreads.

namespace platform {
void markUserInterfaceThread(); ///< gives the calling thread number 1; the backend calls it once, early
} // namespace platform
