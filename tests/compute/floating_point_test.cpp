// The build keeps every multiply and add a rounding of its own (-ffp-contract=off). Compilers for
// 64-bit ARM fuse them unless told not to, and a fused orbit leaves the circle at another step, so
// these checks fail on a build that contracts.
#include <gtest/gtest.h>

#include <cstdint>

#include "compute/compute.h"

namespace {

TEST(FloatingPoint, AProductAndASumAreRoundedSeparately) {
    // (1 + 2^-30)(1 - 2^-30) = 1 - 2^-60 rounds to 1, so adding -1 gives 0; fused it gives -2^-60.
    volatile double a = 1.0 + 0x1p-30;
    volatile double b = 1.0 - 0x1p-30;
    volatile double c = -1.0;
    const double x = a;
    const double y = b;
    const double z = c;
    EXPECT_EQ(x * y + z, 0.0);
}

struct KnownCount {
    double re;
    double im;
    std::int64_t count;      // with every operation rounded on its own
    std::int64_t fusedCount; // what a loop with fused multiply-adds gives instead
};

// Points in seahorse valley at depth 10,000 whose counts a fused loop changes; the kernels are
// checked against this loop pixel by pixel.
constexpr KnownCount knownCounts[] = {
    {-0x1.7d61e8526450ep-1, 0x1.ce075f6fd21ffp-4, 570, 505},
    {-0x1.7d5c74751ce28p-1, 0x1.ce075f6fd21ffp-4, 1129, 1128},
    {-0x1.7d4364d99e6c6p-1, 0x1.ce075f6fd21ffp-4, 578, 579},
};

TEST(FloatingPoint, TheStraightforwardLoopGivesTheUnfusedCounts) {
    for (const KnownCount& known : knownCounts) {
        SCOPED_TRACE(testing::Message() << "c = " << known.re << " + " << known.im << "i");
        const std::int64_t count = escapeCount(known.re, known.im, 10000);
        EXPECT_EQ(count, known.count) << "a fused loop gives " << known.fusedCount;
    }
}

} // namespace
