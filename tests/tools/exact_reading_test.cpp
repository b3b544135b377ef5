// The correctly rounded reading of parameter files: what shortestRealText writes comes back exactly.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "tools/numbers.h"

namespace {

TEST(ExactReading, ReadsTheSameGrammarWithCorrectRounding) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5e-05", 1.5e-05}, // texttoreal gives 1.5000000000000002e-05 here
        {"1,5e-05", 1.5e-05},
        {"-2.4", -2.4},
        {"1.0", 1.0},
        {"1e-05", 1e-05},
        {"1.5e+20", 1.5e20},
        {",5", 0.5},
        {" 1,5", 1.0}, // blanks first: the integer part alone, as
                       // texttoreal reads it
        {"250 Punkte", 250.0},
        {"x", 0.0},
        {"", 0.0},
        {"1e999999999999", INFINITY},
        {"1e-999999999999", 0.0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(textToRealExact(item.text), item.value);
    }
    EXPECT_NE(texttoreal("1.5e-05"), 1.5e-05);
}

TEST(ExactReading, EveryShortestTextReadsBackBitForBit) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        const std::string text = shortestRealText(value);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(textToRealExact(text)), std::bit_cast<std::uint64_t>(value))
            << text;
    }
}

} // namespace
