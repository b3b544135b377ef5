/*
 * Checks the date and duration formatting of tools/time_text.h against fixed values and against
 * the platform clock. datetimetext writes DD.MM.YYYY hh:mm:ss, with the year padded to four digits
 * and never cut. The nowtext check reads the platform time just before and just after the call and
 * accepts either, so a second that ticks over during the call does not fail it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "tools/time_text.h"

namespace {
// '9' in the shape stands for any digit, every other character for itself.
bool hasShape(const std::string& text, const std::string& shape) {
    // Lengths must match exactly, so a missing zero pad or an extra digit fails the shape.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool fits = shape[i] == '9' ? (text[i] >= '0' && text[i] <= '9') : text[i] == shape[i];
        if (!fits) return false;
    }
    return true;
}
} // namespace

TEST(TimeTexts, DateTimeText) {
    EXPECT_EQ(datetimetext(2024, 3, 7, 9, 5, 0), "07.03.2024 09:05:00");
    EXPECT_EQ(datetimetext(999, 12, 31, 23, 59, 59), "31.12.0999 23:59:59");
    EXPECT_EQ(datetimetext(12345, 1, 1, 0, 0, 0), "01.01.12345 00:00:00");
}

TEST(TimeTexts, NowTextIsTheLocalTimeNow) {
    const platform::LocalDateTime before = platform::localDateTime();
    const std::string now = nowtext();
    const platform::LocalDateTime after = platform::localDateTime();
    EXPECT_TRUE(hasShape(now, "99.99.9999 99:99:99")) << now;
    const auto textOf = [](const platform::LocalDateTime& t) {
        return datetimetext(t.year, t.month, t.day, t.hour, t.minute, t.second);
    };
    EXPECT_TRUE(now == textOf(before) || now == textOf(after)) << now;
}

TEST(TimeTexts, DurationText) {
    struct Case {
        std::int64_t milliseconds, digits;
        bool hours;
        std::string expected;
    };
    // 3723004 ms is 1 h 2 min 3 s 4 ms; without hours the minutes are a total, 62. The fraction
    // shows the leading digits of the milliseconds, cut rather than rounded: 59999 with 2 digits
    // gives 99, with no carry into the seconds. Digits of 0, 4 or -1 leave the fraction off. Hours
    // are not padded, so 360000000 ms shows 100 hours, or 6000 minutes.
    const std::vector<Case> cases = {
        {3723004, 3, true, "1:02:03:004"},
        {3723004, 0, false, "62:03"},
        {59999, 2, false, "00:59:99"},
        {59999, 3, false, "00:59:999"},
        {1234, 3, true, "0:00:01:234"},
        {999, 1, true, "0:00:00:9"},
        {0, 1, false, "00:00:0"},
        {0, 3, true, "0:00:00:000"},
        {5, 4, false, "00:00"},
        {5, -1, true, "0:00:00"},
        {360000000, 0, true, "100:00:00"},
        {360000000, 0, false, "6000:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(durationtext(c.milliseconds, c.digits, c.hours), c.expected);
    }
}
