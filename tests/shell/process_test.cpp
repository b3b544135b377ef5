// The program thread starter, thread numbers and the windows' behaviour inside the running shell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>

#include <atomic>
#include <thread>

#include "platform/platform.h"
#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/desktop_window.h"
#include "shell/graphic_view.h"
#include "support/window_support.h"

namespace {

using test_support::waitUntil;

TEST(ThreadNumber, UserInterfaceThreadIsOneProgramThreadTwoForeignThreadsZero) {
    // The cases here expect three kinds of number: 2 on the thread the tests run on, 1 inside a
    // runOnMainThread call, and 0 on a plain std::thread that was never started through the shell.
    EXPECT_EQ(threadnumber(), 2); // the tests run on the program thread
    std::int64_t onUserInterface = -1;
    platform::runOnMainThread([&] { onUserInterface = threadnumber(); });
    EXPECT_EQ(onUserInterface, 1);
    std::int64_t onForeign = -1;
    // The join makes the write to onForeign finish before it is read, so this needs no atomic.
    std::thread([&] { onForeign = threadnumber(); }).join();
    EXPECT_EQ(onForeign, 0);
}

// The number is read after "number =" and must be followed by a comma. Leading blanks and a minus
// sign are accepted, and the digits end at the first other character, so "7x" gives 7. A missing
// number, a missing comma or an empty text gives 0.
TEST(ThreadNumber, ReadsTheNumberOutOfADescription) {
    const struct {
        const char* description;
        std::int64_t number;
    } cases[] = {
        {"<NSThread: 0x6000>{number = 1, name = main}", 1},
        {"{number =   12, name = x}", 12},
        {"{number = -3, name = x}", -3},
        {"{number = 7x, name = x}", 7},
        {"{number = 7}", 0},         // no comma after the number
        {"{name = AppDelegate}", 0}, // no number at all
        {"", 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.description);
        EXPECT_EQ(threadNumberFromDescription(item.description), item.number);
    }
}

TEST(StartProcess, TwoStartsInQuickSuccessionRunEachEntryOnItsOwnThread) {
    std::atomic<std::int64_t> firstThread{-1};
    std::atomic<std::int64_t> secondThread{-1};
    // Both calls come back before either entry has run, so each lambda writes only its own atomic.
    startprocess([&] { firstThread = threadnumber(); }, 1 << 20);
    startprocess([&] { secondThread = threadnumber(); }, 1 << 20);
    ASSERT_TRUE(waitUntil([&] { return firstThread >= 0 && secondThread >= 0; }));
    // Numbers 1 and 2 are already taken, so new threads are counted upward from 3, and the second
    // start gets a higher number than the first.
    EXPECT_GT(firstThread.load(), 2);
    EXPECT_GT(secondThread.load(), firstThread.load());
    // After the starts have gone through, the starting flag is clear again and the stored stack
    // size is the last one asked for, 1 << 20.
    EXPECT_FALSE(ProgramStarting.load());
    EXPECT_EQ(ProgramStackSize.load(), 1 << 20);
}

TEST(StartProcess, TheProgramThreadHasItsLargeStack) {
    // 64 MiB of locals would overflow any default stack; the program thread's 1 GiB takes them.
    std::atomic<bool> done{false};
    startprocess(
        [&] {
            // 64 << 20 is 67,108,864 bytes on the stack. Because of volatile, the writes to the
            // first and last bytes stay in the program, so both ends of the array are really
            // reached.
            volatile char big[64 << 20];
            big[0] = 1;
            big[sizeof big - 1] = 2;
            done = big[0] + big[sizeof big - 1] == 3;
        },
        ProgramThreadStackSize);
    EXPECT_TRUE(waitUntil([&] { return done.load(); }));
}

TEST(StartProcess, AReturningRoutineLeavesTheApplicationResponsive) {
    std::atomic<bool> returned{false};
    startprocess([&] { returned = true; }, 1 << 20);
    ASSERT_TRUE(waitUntil([&] { return returned.load(); }));
    bool served = false;
    // Runs only once the routine has returned, to show that the main thread still serves calls and
    // the windows are still there.
    platform::runOnMainThread([&] { served = !QApplication::topLevelWidgets().isEmpty(); });
    EXPECT_TRUE(served);
}

TEST(AsyncProcess, RunsPromptlyOnANumberedBackgroundThread) {
    std::atomic<std::int64_t> number{-1};
    startasyncprocess([&] { number = threadnumber(); });
    ASSERT_TRUE(waitUntil([&] { return number >= 0; }));
    EXPECT_GE(number.load(), 3);
}

TEST(Shell, ClosingTheLastVisibleWindowHidesItAndTheApplicationRuns) {
    AppDelegate* delegate = appDelegate();
    ASSERT_NE(delegate, nullptr);
    bool visibleAfterShow = false;
    bool visibleAfterClose = true;
    platform::runOnMainThread([&] {
        // Closing only hides the window. The call after it shows that the application keeps
        // running even with no visible window.
        DesktopWindow* window = delegate->graphicWindows[3];
        window->show();
        visibleAfterShow = window->isVisible();
        window->close();
        visibleAfterClose = window->isVisible();
    });
    EXPECT_TRUE(visibleAfterShow);
    EXPECT_FALSE(visibleAfterClose);
    bool stillServed = false;
    platform::runOnMainThread([&] { stillServed = true; });
    EXPECT_TRUE(stillServed);
}

TEST(Shell, OutletsAreFilledAndTheTitleBarIsMeasured) {
    AppDelegate* delegate = appDelegate();
    ASSERT_NE(delegate, nullptr);
    for (int number = 0; number < 8; ++number) {
        ASSERT_NE(delegate->t_View[number], nullptr);
        // The numbers 0 to 7 give the names "View00" to "View07".
        EXPECT_EQ(delegate->t_View[number]->objectName().toStdString(), "View0" + std::to_string(number));
    }
    EXPECT_NE(delegate->PasteboardTextView, nullptr);
    EXPECT_NE(delegate->VirtualPrinterRuler, nullptr);
    EXPECT_NE(delegate->SystemConsoleRuler, nullptr);
    EXPECT_NE(delegate->MainWindow, nullptr);
    EXPECT_NE(delegate->PreferencesWindow, nullptr);
    int menuBarHeight = 0;
    platform::runOnMainThread(
        [&] { menuBarHeight = delegate->PasteboardWindow->menuBar()->sizeHint().height(); });
    EXPECT_GT(menuBarHeight, 0);
    // With nothing but the menu bar to measure, the stored title bar height equals the menu bar's
    // size hint.
    EXPECT_EQ(TitleBarHeight.load(), menuBarHeight); // no window manager title before any window showed
    EXPECT_TRUE(AppLaunched.load());
}

TEST(Shell, ThreadNamesAreCutToFifteenBytes) {
    std::string description;
    std::thread([&] {
        // The name has 16 bytes, and only the first 15 are kept, so the description shows
        // "t_StartEventFil" directly followed by the closing brace.
        platform::setCurrentThreadName("t_StartEventFile");
        description = platform::currentThreadDescription();
    }).join();
    EXPECT_NE(description.find("name = t_StartEventFil}"), std::string::npos) << description;
}

} // namespace
