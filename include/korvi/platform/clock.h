#pragma once
/// @file
/// The absolute clock in milliseconds and microseconds, each truncated toward zero.
#include <cstdint>

#include "platform/platform.h"

/// Milliseconds since 2001-01-01 00:00:00 UTC.
inline std::int64_t absoluteTimeMs() {
    return static_cast<std::int64_t>(platform::absoluteTimeSeconds() * 1000.0);
}
/// Microseconds since 2001-01-01 00:00:00 UTC.
inline std::int64_t absoluteTimeUs() {
    return static_cast<std::int64_t>(platform::absoluteTimeSeconds() * 1e6);
}
