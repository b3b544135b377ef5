#pragma once
// Pictures compared value by value, rows from the top; a difference is reported with how many
// values differ and where the first one lies, with both values there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace test_support {

inline testing::AssertionResult samePicture(const std::vector<std::uint8_t>& actual,
                                            const std::vector<std::uint8_t>& expected, std::int64_t width) {
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "the pictures differ in size: " << actual.size() << " values, "
                                           << expected.size() << " expected";
    std::size_t differing = 0;
    std::size_t first = actual.size();
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i]) {
            if (differing++ == 0) first = i;
        }
    if (differing == 0) return testing::AssertionSuccess();
    const std::size_t columns = width > 0 ? static_cast<std::size_t>(width) : 1;
    return testing::AssertionFailure()
           << differing << " of " << actual.size() << " values differ; the first at x " << first % columns
           << ", y " << first / columns << ": " << int(actual[first]) << " where " << int(expected[first])
           << " was expected";
}

} // namespace test_support
