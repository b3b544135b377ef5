// The absolute clock and the local calendar.
#include <chrono>
#include <ctime>

#include "platform/platform.h"

namespace platform {

double absoluteTimeSeconds() {
    constexpr double secondsFrom1970To2001 = 978307200.0;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - secondsFrom1970To2001;
}

LocalDateTime localDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace platform
