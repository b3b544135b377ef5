#pragma once
/// @file
/// The absolute clock in milliseconds and microseconds, each truncated toward zero.
#include <cstdint>

#include "platform/platform.h"

inline std::int64_t absoluteTimeMs() {
    return static_cast<std::int64_t>(platform::absoluteTimeSeconds() * 1000.0);
}
inline std::int64_t absoluteTimeUs() {
    return static_cast<std::int64_t>(platform::absoluteTimeSeconds() * 1e6);
}
