// Jobs on the worker pool: columns finish from the left, and a stop ends even endless orbits.
#include <gtest/gtest.h>

#include <vector>

#include "compute/compute.h"

namespace {

constexpr std::int64_t Unwritten = -99;

// On the real axis: columns 0 to 47 lie left of -2 and escape within 9 steps; columns 48 to 99 lie
// just right of -2, inside the set, where an orbit wanders without escaping and, in doubles, comes
// back to an earlier point only after 18 million steps or more (each one was checked).
PictureSection leftEscapesRightEndless() {
    PictureSection s;
    s.offsetRe = -2.00475;
    s.stepRe = 1e-4;
    s.lastColumn = 99;
    s.lastRow = 63;
    s.depth = 2'000'000'000;
    return s;
}

TEST(PictureJob, AStopEndsEndlessOrbitsAndKeepsTheColumnsFinishedBefore) {
    const PictureSection section = leftEscapesRightEndless();
    const std::int64_t rows = section.rows();
    std::vector<std::int64_t> counts(static_cast<std::size_t>(section.columns() * rows), Unwritten);
    PictureJob job(section, counts.data());
    while (job.finishedPrefix() < 48) job.waitAtMost(5);
    job.stop();
    job.wait();

    EXPECT_FALSE(job.complete());
    EXPECT_EQ(job.finishedPrefix(), 48);
    EXPECT_EQ(job.finishedColumns(), 48);
    for (std::int64_t x = 0; x < section.columns(); ++x) {
        const double cr = section.offsetRe + section.stepRe * static_cast<double>(x);
        const std::int64_t expected = x < 48 ? escapeCount(cr, 0, section.depth) : Unwritten;
        for (std::int64_t y = 0; y < rows; ++y)
            ASSERT_EQ(counts[static_cast<std::size_t>(x * rows + y)], expected) << x << ", " << y;
    }
}

TEST(PictureJob, APoolThatStoppedAJobComputesTheNextOneWhole) {
    {
        std::vector<std::int64_t> endless(100 * 64);
        PictureJob abandoned(leftEscapesRightEndless(), endless.data()); // destroyed while it runs
    }
    PictureSection section;
    section.offsetRe = -2.4;
    section.offsetIm = -1.8;
    section.stepRe = 3.8 / 299;
    section.stepIm = 3.6 / 199;
    section.lastColumn = 299;
    section.lastRow = 199;
    section.depth = 400;
    std::vector<std::int8_t> colours(300 * 200, Unwritten);
    computePicture(section, colours.data());
    for (std::int64_t x = 0; x < 300; ++x)
        for (std::int64_t y = 0; y < 200; ++y) {
            const std::int64_t k =
                escapeCount(section.offsetRe + section.stepRe * static_cast<double>(x),
                            section.offsetIm + section.stepIm * static_cast<double>(y), 400);
            ASSERT_EQ(colours[static_cast<std::size_t>(x * 200 + y)], colourOfCount(k, 400))
                << x << ", " << y;
        }
}

TEST(PictureJob, AnEmptySectionIsCompleteAtOnce) {
    PictureSection section;
    section.lastColumn = 9; // no rows
    PictureJob job(section, static_cast<std::int64_t*>(nullptr));
    job.wait();
    EXPECT_TRUE(job.complete());
    EXPECT_EQ(job.finishedPrefix(), 0);
}

} // namespace
