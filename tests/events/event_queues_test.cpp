// The event queues: order, pending flags and current events, the key reader, the hooks' tasks and
// the menu action table.
#include <gtest/gtest.h>

#include "support/event_builders.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "events/event_queues.h"
#include "platform/platform.h"

namespace {

// Builds an event of kind 2 whose WindowX carries a marker value, so the tests can see which event
// came out in which order.
t_Event click(std::uint8_t window, std::int64_t x) {
    t_Event event;
    event.Kind = 2;
    event.WindowX = x;
    event.Window = window;
    return event;
}

t_Event key(std::int64_t value) {
    return keyEvent(value);
}

// Drains the queue oldest first until takeOldest returns an empty optional.
std::vector<std::int64_t> takeAllWindowX(EventQueue<t_Event>& queue) {
    std::vector<std::int64_t> xs;
    while (const std::optional<t_Event> event = queue.takeOldest()) xs.push_back(event->WindowX);
    return xs;
}

// The queues are shared globals, so each test starts with them emptied and the mouse queue's
// current event reset.
class EventQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MouseEventQueue.clear();
        MouseEventQueue.resetCurrent();
        KeyEventQueue.clear();
    }
};

// With (window, x) events (0,1), (1,2), (0,3), (1,4), taking the first for window 1 removes x = 2
// and makes it current. A search that finds nothing leaves the current event at 2. The other three
// stay in order as 1, 3, 4.
TEST_F(EventQueueTest, TakeFirstForWindowLeavesTheOthersInOrder) {
    for (const auto& [window, x] : {std::pair{0, 1}, {1, 2}, {0, 3}, {1, 4}})
        MouseEventQueue.append(click(static_cast<std::uint8_t>(window), x));
    const auto forWindow = [](std::uint8_t window) {
        return [window](const t_Event& event) { return event.Window == window; };
    };
    const std::optional<t_Event> taken = MouseEventQueue.takeFirst(forWindow(1));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->WindowX, 2);
    EXPECT_EQ(MouseEventQueue.current().WindowX, 2);
    EXPECT_TRUE(MouseEventQueue.Pending);
    EXPECT_FALSE(MouseEventQueue.takeFirst(forWindow(5)));
    EXPECT_EQ(MouseEventQueue.current().WindowX, 2);
    EXPECT_EQ(MouseEventQueue.count(), 3u);
    EXPECT_EQ(takeAllWindowX(MouseEventQueue), (std::vector<std::int64_t>{1, 3, 4}));
    EXPECT_FALSE(MouseEventQueue.Pending);
}

TEST_F(EventQueueTest, TakeOldestOnAnEmptyQueueKeepsTheCurrentEvent) {
    MouseEventQueue.append(click(0, 7));
    ASSERT_TRUE(MouseEventQueue.takeOldest());
    EXPECT_FALSE(MouseEventQueue.Pending);
    // A take that finds nothing clears the flag and keeps the last taken event as current, until
    // resetCurrent zeroes it.
    MouseEventQueue.Pending = true; // a stale flag is corrected by the next take
    EXPECT_FALSE(MouseEventQueue.takeOldest());
    EXPECT_FALSE(MouseEventQueue.Pending);
    EXPECT_EQ(MouseEventQueue.current().WindowX, 7);
    MouseEventQueue.resetCurrent();
    EXPECT_EQ(MouseEventQueue.current().WindowX, 0);
    EXPECT_EQ(MouseEventQueue.current().Kind, 0);
}

// Two threads append at the same time while this thread takes events. Each taken event is packed
// as Window * 100000 + WindowX, so window 1, x = 5 becomes 100005 and splits back into producer 1,
// position 5. This lets each producer's sequence be checked on its own.
TEST_F(EventQueueTest, EventsOfTwoProducersArriveInTheirOrder) {
    constexpr int kEach = 2000;
    std::vector<std::int64_t> taken;
    {
        std::thread first([] {
            for (int i = 0; i < kEach; ++i) MouseEventQueue.append(click(0, i));
        });
        std::thread second([] {
            for (int i = 0; i < kEach; ++i) MouseEventQueue.append(click(1, i));
        });
        // Events are taken only while Pending is set; the loop spins until all 4000 have arrived.
        while (taken.size() < 2 * kEach)
            if (MouseEventQueue.Pending)
                if (const std::optional<t_Event> event = MouseEventQueue.takeOldest())
                    taken.push_back(event->Window * 100000 + event->WindowX);
        first.join();
        second.join();
    }
    std::int64_t next[2] = {0, 0};
    for (const std::int64_t value : taken) {
        const std::int64_t producer = value / 100000;
        ASSERT_EQ(value % 100000, next[producer]++);
    }
    EXPECT_FALSE(MouseEventQueue.Pending);
}

TEST_F(EventQueueTest, GetKeyTakesTheOldestKeyAndNeverWaits) {
    // On an empty queue t_GetKey returns -1 at once instead of blocking.
    EXPECT_EQ(t_GetKey(), -1);
    KeyEventQueue.append(key('a'));
    KeyEventQueue.append(key(27));
    EXPECT_EQ(KeyEventQueue.last()->Value, 27);
    EXPECT_EQ(t_GetKey(), 'a');
    // Each key taken by t_GetKey becomes the queue's current event, and it stays current after the
    // queue runs dry.
    EXPECT_EQ(KeyEventQueue.current().Value, 'a');
    EXPECT_EQ(t_GetKey(), 27);
    EXPECT_EQ(t_GetKey(), -1);
    EXPECT_EQ(KeyEventQueue.current().Value, 27);
    // A set flag over an empty queue yields -1 and is cleared.
    KeyEventQueue.Pending = true;
    EXPECT_EQ(t_GetKey(), -1);
    EXPECT_FALSE(KeyEventQueue.Pending);
    // A key behind a cleared flag is not seen until the flag is set again.
    KeyEventQueue.append(key('b'));
    KeyEventQueue.Pending = false;
    EXPECT_EQ(t_GetKey(), -1);
    KeyEventQueue.clear();
    EXPECT_FALSE(KeyEventQueue.Pending);
    EXPECT_EQ(KeyEventQueue.count(), 0u);
}

TEST_F(EventQueueTest, HooksRunOnNamedBackgroundTasks) {
    // Each row pairs a hook's setter with its runner and the thread name it must run under.
    const struct {
        void (*set)(ProgramHook);
        void (*run)();
        const char* name;
    } hooks[] = {
        {setProgramMouseHandler, runProgramMouseHandler, "t_EventMouse"},
        {setProgramMenuHandler, runProgramMenuHandler, "t_EventMenu"},
        {setProgramFileHandler, runProgramFileHandler, "t_StartEventFil"}, // names are cut to 15 bytes
    };
    const std::string caller = platform::currentThreadDescription();
    for (const auto& hook : hooks) {
        SCOPED_TRACE(hook.name);
        std::mutex mutex;
        std::string description;
        std::atomic<bool> ran{false};
        // The hook records the description of the thread it runs on, under the mutex, and then
        // signals through the atomic flag.
        hook.set([&] {
            std::lock_guard lock(mutex);
            description = platform::currentThreadDescription();
            ran = true;
        });
        hook.run();
        // The hook runs on a background task, so this polls each millisecond for up to ten
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ran && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(ran);
        // The hook is emptied before the locals it captured go out of scope at the end of the loop
        // body.
        hook.set({});
        std::lock_guard lock(mutex);
        EXPECT_NE(description.find(std::string("name = ") + hook.name + "}"), std::string::npos)
            << description;
        // The hook must not have run on the calling thread.
        EXPECT_NE(description, caller);
    }
    // A hook left empty does nothing.
    runProgramMouseHandler();
}

// The action table outlives each test, so the starting count is read first and all indices are
// relative to it. Tag 0 is added but never found. The duplicate 500 resolves to the first one, at
// count + 1. The new entry has Tag and Action both 500 and empty strings. Indices -1 and count + 3
// lie outside the table.
TEST(MenuActionTableTest, TagZeroIsNeverFound) {
    const auto count = static_cast<std::int64_t>(menuActionCount());
    t_MenuActionAdd(0);
    t_MenuActionAdd(500);
    t_MenuActionAdd(500);
    EXPECT_EQ(static_cast<std::int64_t>(menuActionCount()), count + 3);
    EXPECT_EQ(t_MenuActionIndex(0), -1);
    EXPECT_EQ(t_MenuActionIndex(500), count + 1);
    EXPECT_EQ(t_MenuActionIndex(501), -1);
    const std::optional<t_MenuAction> entry = menuActionAt(count + 1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Tag, 500);
    EXPECT_EQ(entry->Action, 500);
    EXPECT_TRUE(entry->Title.empty() && entry->Note.empty() && entry->FileName.empty() &&
                entry->FileTypes.empty() && entry->FilePath.empty());
    EXPECT_FALSE(menuActionAt(-1));
    EXPECT_FALSE(menuActionAt(count + 3));
}

} // namespace
