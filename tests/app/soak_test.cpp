// A session of zooms, steps back and forward, saves and files opened holds no more descriptors and
// threads after it than before (memory is measured by bench/soak.sh, not asserted).
#include <gtest/gtest.h>

#include <cstdio>

#include "app/app_fixture.h"
#include "app/soak_session.h"
#include "support/temp_folder.h"

namespace {

using Soak = StartedApp;

TEST_F(Soak, DescriptorsAndThreadsDoNotGrowOverFiftySteps) {
    const TempFolder folder;
    SoakSession session(folder.path().string());
    ASSERT_TRUE(session.start()) << session.failure();
    // One round first, so that every kind of step has made what it keeps for the next time.
    std::int64_t number = 0;
    for (; number < SoakSession::StepsPerRound; ++number)
        ASSERT_TRUE(session.step(number)) << session.failure();
    const ProcessHolding before = processHolding();
    for (const std::int64_t end = number + 50; number < end; ++number)
        ASSERT_TRUE(session.step(number)) << "step " << number << ": " << session.failure();
    const ProcessHolding after = processHolding();
    EXPECT_EQ(after.descriptors, before.descriptors);
    EXPECT_EQ(after.threads, before.threads);
    std::printf("over 50 steps: descriptors %lld -> %lld, threads %lld -> %lld, resident %lld -> %lld KiB\n",
                static_cast<long long>(before.descriptors), static_cast<long long>(after.descriptors),
                static_cast<long long>(before.threads), static_cast<long long>(after.threads),
                static_cast<long long>(before.residentKiB), static_cast<long long>(after.residentKiB));
}

} // namespace
