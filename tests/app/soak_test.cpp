// A session of zooms, steps back and forward, saves and files opened holds no more descriptors and
// threads after it than before (memory is measured by bench/soak.sh, not asserted). The toolkit's
// file dialog runs tasks on Qt's shared thread pool, whose threads (each with a descriptor) end only
// after a while idle: the pool is told to end them at once, and the counts are compared at rest.
#include <gtest/gtest.h>

#include <QThreadPool>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/app_fixture.h"
#include "app/soak_session.h"
#include "platform/platform.h"
#include "support/temp_folder.h"

namespace {

using Soak = StartedApp;

TEST_F(Soak, DescriptorsAndThreadsDoNotGrowOverFiftySteps) {
    platform::runOnMainThread([] { QThreadPool::globalInstance()->setExpiryTimeout(0); });
    const TempFolder folder;
    SoakSession session(folder.path().string());
    ASSERT_TRUE(session.start()) << session.failure();
    // One round first, so that every kind of step has made what it keeps for the next time.
    std::int64_t number = 0;
    for (; number < SoakSession::StepsPerRound; ++number)
        ASSERT_TRUE(session.step(number)) << session.failure();
    ASSERT_TRUE(waitUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // idle pool threads end meanwhile
    const ProcessHolding before = processHolding();
    for (const std::int64_t end = number + 50; number < end; ++number)
        ASSERT_TRUE(session.step(number)) << "step " << number << ": " << session.failure();
    ProcessHolding after;
    waitUntil([&] {
        after = processHolding();
        return after.descriptors <= before.descriptors && after.threads <= before.threads;
    });
    EXPECT_LE(after.descriptors, before.descriptors);
    EXPECT_LE(after.threads, before.threads);
    std::printf("over 50 steps: descriptors %lld -> %lld, threads %lld -> %lld, resident %lld -> %lld KiB\n",
                static_cast<long long>(before.descriptors), static_cast<long long>(after.descriptors),
                static_cast<long long>(before.threads), static_cast<long long>(after.threads),
                static_cast<long long>(before.residentKiB), static_cast<long long>(after.residentKiB));
}

} // namespace
