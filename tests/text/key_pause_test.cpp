// The output pause: Control-S queued before printing stops the output until a key or a menu
// choice arrives from another thread.
#include <gtest/gtest.h>

#include "support/event_builders.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "text/text_fixture.h"

namespace {

using namespace text_test;

constexpr std::int64_t kControlS = 19;

t_Event key(std::int64_t value) {
    return keyEvent(value, kWindow);
}

t_MenuEvent menuChoice(std::int64_t tag) {
    t_MenuEvent event;
    event.Kind = 3;
    event.ItemAction = tag;
    return event;
}

// Something arriving on another thread after a while, as from the user-interface thread.
class LateArrival {
  public:
    template <typename Arrive>
    explicit LateArrival(Arrive arrive)
        : thread_([this, arrive] {
              std::this_thread::sleep_for(std::chrono::milliseconds(150));
              arrived_ = true;
              arrive();
          }) {}
    ~LateArrival() { thread_.join(); }
    bool arrived() const { return arrived_; }

  private:
    std::atomic<bool> arrived_{false};
    std::thread thread_;
};

class KeyPauseTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        makeTextWindow(kWindow, 8, 320, 128);
    }
};

TEST_F(KeyPauseTest, ControlSHoldsTheOutputUntilAKeyWhichIsConsumed) {
    KeyEventQueue.append(key(kControlS));
    LateArrival typed([] { KeyEventQueue.append(key('x')); });
    t_Print(kWindow, "ab\rcd");
    EXPECT_TRUE(typed.arrived());
    EXPECT_EQ(KeyEventQueue.count(), 0u);
    EXPECT_FALSE(KeyEventQueue.Pending);
    EXPECT_EQ(KeyEventQueue.current().Value, 'x');
    EXPECT_EQ(lineText(kWindow, 1).substr(0, 3), "ab ");
    EXPECT_EQ(lineText(kWindow, 2).substr(0, 3), "cd ");
}

TEST_F(KeyPauseTest, AMenuChoiceEndsThePauseAndStaysQueued) {
    KeyEventQueue.append(key(kControlS));
    LateArrival chosen([] { MenuEventQueue.append(menuChoice(231)); });
    t_Print(kWindow, ""); // an empty string still checks for the pause
    EXPECT_TRUE(chosen.arrived());
    EXPECT_EQ(MenuEventQueue.count(), 1u);
    EXPECT_EQ(MenuEventQueue.last()->ItemAction, 231);
    EXPECT_EQ(KeyEventQueue.count(), 0u);
    EXPECT_FALSE(KeyEventQueue.Pending);
}

TEST_F(KeyPauseTest, OnlyTheNewestKeyCounts) {
    KeyEventQueue.append(key(kControlS));
    KeyEventQueue.append(key('y'));
    t_Print(kWindow, "a\rb");
    EXPECT_EQ(KeyEventQueue.count(), 2u);
    EXPECT_TRUE(KeyEventQueue.Pending);
    EXPECT_FALSE(t_KeyPause(kControlS, false));
    // Without waiting, a Control-S on top drops every queued key at once.
    KeyEventQueue.append(key(kControlS));
    EXPECT_TRUE(t_KeyPause(kControlS, false));
    EXPECT_EQ(KeyEventQueue.count(), 0u);
    EXPECT_FALSE(t_KeyPause(kControlS, false));
}

TEST_F(KeyPauseTest, APendingFlagWithoutKeysIsCorrected) {
    KeyEventQueue.Pending = true;
    EXPECT_FALSE(t_KeyPause(kControlS, true));
    EXPECT_FALSE(KeyEventQueue.Pending);
}

} // namespace
