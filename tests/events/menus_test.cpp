// Menu choices through the real menu items, the library's own actions and the menu-bar operations.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <atomic>
#include <thread>

#include "events/event_queues.h"
#include "events/menus.h"
#include "platform/platform.h"
#include "shell/app_delegate.h"
#include "support/log_capture.h"
#include "text/text.h"
#include "window/window.h"

namespace {

// Searches depth first: a submenu is searched before its own action is tested, and the first
// action whose data holds the integer tag wins. Separators and actions without data never match,
// and null comes back when no item in the tree carries the tag.
QAction* findItem(QMenu* menu, int tag) {
    for (QAction* action : menu->actions()) {
        if (action->menu())
            if (QAction* inner = findItem(action->menu(), tag)) return inner;
        if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == tag)
            return action;
    }
    return nullptr;
}

// Chooses the item with that tag as a user would.
bool choose(int tag) {
    bool found = false;
    // The lambda writes found by reference and found is read right after, so the test relies on
    // runOnMainThread having run the lambda by the time it returns.
    platform::runOnMainThread([&] {
        for (QMenu* menu : appDelegate()->menus)
            if (QAction* item = findItem(menu, tag)) {
                item->trigger();
                found = true;
                // This return leaves only the lambda, so the search stops at the first matching
                // item across all menus and a tag found twice is triggered once.
                return;
            }
    });
    return found;
}

bool isShown(std::uint8_t window) {
    bool shown = false;
    platform::runOnMainThread([&] { shown = platform::isWindowVisible(t_WindowHandle(window)); });
    return shown;
}

class MenuTest : public ::testing::Test {
  protected:
    // Every test starts with window 1 created and the menu queue emptied, so takeOldest and count
    // see only that test's events.
    void SetUp() override {
        t_InitWindow(1, 4, false, 640, 400, 0, 0, emptyFont(), true);
        MenuEventQueue.clear();
    }
};

TEST_F(MenuTest, StartUpFillsTheActionTable) {
    // 37 agrees with the indexes checked below: tags 200 to 231 at indexes 0 to 31 make 32
    // entries, and tags 110 to 114 at 32 to 36 make 5 more. Tags outside the table give -1.
    EXPECT_EQ(menuActionCount(), 37u);
    EXPECT_EQ(t_MenuActionIndex(200), 0);
    EXPECT_EQ(t_MenuActionIndex(231), 31);
    EXPECT_EQ(t_MenuActionIndex(110), 32);
    EXPECT_EQ(t_MenuActionIndex(114), 36);
    EXPECT_EQ(t_MenuActionIndex(0), -1);
    EXPECT_EQ(t_MenuActionIndex(999), -1);
}

TEST_F(MenuTest, ALibraryActionActsQueuesTheEventAndRunsNoHook) {
    std::atomic<int> hookCalls{0};
    setProgramMenuHandler([&] { ++hookCalls; });
    ASSERT_TRUE(choose(209));
    EXPECT_TRUE(isShown(VirtualPrinterWindowNumber));
    const std::optional<t_MenuEvent> event = MenuEventQueue.takeOldest();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Kind, 3);
    EXPECT_EQ(event->MenuTitle, "Fenster");
    EXPECT_EQ(event->ItemTitle, "Drucker zeigen");
    EXPECT_EQ(event->ItemAction, 209);
    EXPECT_GT(event->Time, 0);
    // Waits 50 ms so that a hook call arriving after choose returns would be counted before the
    // zero is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(hookCalls.load(), 0);
}

TEST_F(MenuTest, TagZeroAndItemsOfNoMenuReachTheProgramHook) {
    std::atomic<int> hookCalls{0};
    setProgramMenuHandler([&] { ++hookCalls; });
    // Both calls run on the main thread: one passes an item with tag 0 inside a menu, the other a
    // default MenuItemInfo that belongs to no menu. Each is queued in call order and each must
    // reach the hook.
    platform::runOnMainThread([] {
        t_MenuEventHandler(MenuItemInfo{true, "Ablage", "Etwas", "", 0, 0});
        t_MenuEventHandler(MenuItemInfo{});
    });
    const std::optional<t_MenuEvent> tagged = MenuEventQueue.takeOldest();
    const std::optional<t_MenuEvent> orphan = MenuEventQueue.takeOldest();
    ASSERT_TRUE(tagged && orphan);
    EXPECT_EQ(tagged->Kind, 3);
    EXPECT_EQ(tagged->ItemTitle, "Etwas");
    EXPECT_EQ(orphan->Kind, 0);
    EXPECT_EQ(orphan->MenuTitle, "");
    EXPECT_EQ(orphan->Time, 0);
    // Polls every 5 ms for up to 2000 ms because the count may rise after the handler calls
    // return; the check below still fails if fewer than two calls arrive.
    for (int waited = 0; waited < 2000 && hookCalls < 2; waited += 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(hookCalls.load(), 2);
}

TEST_F(MenuTest, GraphicWindowItemsShowHideOrRefuseUncreatedWindows) {
    ASSERT_TRUE(choose(215));
    EXPECT_TRUE(isShown(1));
    EXPECT_TRUE(WindowTable[1].Visible);
    ASSERT_TRUE(choose(216));
    EXPECT_FALSE(isShown(1));
    LogCapture log;
    // Tag 227 refers to window 7, which SetUp never creates, so the choice is logged and refused.
    // It is still queued, so the three choices give three events.
    ASSERT_TRUE(choose(227));
    EXPECT_TRUE(log.contains("t_MenuEventHandler: Window #7 not initialized."));
    EXPECT_FALSE(isShown(7));
    EXPECT_EQ(MenuEventQueue.count(), 3u);
}

TEST_F(MenuTest, CopiedTextOfAFramedScreenUsesPlainLookAlikes) {
    const t_Font font = t_LoadFontResource("MenloRegular 16x32.font");
    t_InitWindow(0, 24, false, 320, 192, 0, 0, font, true);
    t_Dialog(0, "Box", 1, 1, 12, 4);
    t_WindowFront(0);
    // Window 0 is in front with a dialog frame; after item 111 the clipboard is read on the main
    // thread.
    ASSERT_TRUE(choose(111));
    std::string copied;
    platform::runOnMainThread([&] { copied = platform::clipboardText(); });
    EXPECT_EQ(copied, "|=\x12 Box \x13==|\r|          |\r|          |\r ----------");
}

TEST(MenuBar, ItemOperationsReportMissingMenusAndPositions) {
    LogCapture log;
    // A menu that does not exist gives -2 and is logged. An item missing from an existing menu
    // gives -1 with no log line, as the three expected lines below show.
    EXPECT_EQ(t_MenuItemIndex("Edit", "Copy"), -2);
    EXPECT_EQ(t_MenuItemIndex("Bearbeiten", "Text kopieren"), 1);
    EXPECT_EQ(t_MenuItemIndex("Bearbeiten", "Gibt es nicht"), -1);
    t_MenuItemDelete("Parameter", -1);
    // Position 65535 is accepted while 99 is logged as out of range, and a separator's position
    // yields an empty title without a log line.
    EXPECT_EQ(t_MenuItemTitle("Bearbeiten", 65535), "Konsole leeren");
    EXPECT_EQ(t_MenuItemTitle("Bearbeiten", 2), ""); // a separator
    t_MenuItemTitle("Bearbeiten", 99);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"t_MenuItemIndex: Menu not found.",
                                                     "t_MenuItemDelete: Item position out of range",
                                                     "t_MenuItemTitle: Item position out of range"}));
}

TEST(MenuBar, CopiedTextSubstitution) {
    const struct {
        std::string screen;
        std::string copied;
    } cases[] = {
        {"\u008B\u008C\u008A", "|-|"},
        {"\u0086\u009F\u0081\u0080\u0082\u0083\u0084\u0085", "+=#*<=>O"},
        {"\u00A0", "\u02FD"},
        {"Grüße \u007F", "Grüße #"},
    };
    // Each screen string must become exactly its copied text; SCOPED_TRACE names a failing case by
    // its expected result.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.copied);
        EXPECT_EQ(substituteCopiedText(item.screen), item.copied);
    }
}

} // namespace
