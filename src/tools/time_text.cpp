/*
 * Formats the local date and time and elapsed durations as text. Each numeric part goes through
 * inttotext with '0' as the fill character and a fixed width.
 */
#include "tools/time_text.h"

#include "platform/platform.h"
#include "tools/numbers.h"

namespace {
constexpr std::int64_t Zero = '0';

std::string zeroPadded(std::int64_t value, std::int64_t width) {
    return inttotext(value, Zero, width, false);
}
} // namespace

std::string datetimetext(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                         std::int64_t minute, std::int64_t second) {
    // The layout is day.month.year hour:minute:second, with widths 2, 2, 4, 2, 2 and 2.
    return zeroPadded(day, 2) + "." + zeroPadded(month, 2) + "." + zeroPadded(year, 4) + " " +
           zeroPadded(hour, 2) + ":" + zeroPadded(minute, 2) + ":" + zeroPadded(second, 2);
}

std::string nowtext() {
    const platform::LocalDateTime now = platform::localDateTime();
    return datetimetext(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

std::string durationtext(std::int64_t milliseconds, std::int64_t fractionDigits, bool hours) {
    const std::int64_t seconds = milliseconds / 1000;
    // These are total minutes and whole hours, not the remainder within a larger unit.
    const std::int64_t minutes = milliseconds / 60000;
    const std::int64_t wholeHours = milliseconds / 3600000;
    const std::int64_t fractionMs = milliseconds - 1000 * seconds;

    // Without hours the minutes are the total and can exceed 59; with hours they are what remains
    // after the whole hours.
    std::string text = hours ? zeroPadded(wholeHours, 1) + ":" + zeroPadded(minutes - 60 * wholeHours, 2)
                             : zeroPadded(minutes, 2);
    text += ":" + zeroPadded(seconds % 60, 2);
    // The fraction is truncated, not rounded, and other digit counts add none. Example: 3,723,456
    // ms with hours and 2 digits gives the parts 1, 2, 3 and 45.
    switch (fractionDigits) {
    case 3:
        text += ":" + zeroPadded(fractionMs, 3);
        break;
    case 2:
        text += ":" + zeroPadded(fractionMs / 10, 2);
        break;
    case 1:
        text += ":" + zeroPadded(fractionMs / 100, 1);
        break;
    default:
        break;
    }
    return text;
}
