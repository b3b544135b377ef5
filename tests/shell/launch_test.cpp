// The application as a whole process: its launch lines, a program that returns, quitting.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>

#include "support/child_process.h"

namespace {

std::ptrdiff_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : found - lines.begin();
}

TEST(Launch, LogsTheLaunchSequenceInOrderAndQuitsOnTerminate) {
    ChildProcess app(KORVI_APP);
    ASSERT_TRUE(app.waitForLine("applicationDidFinishLaunching: End.", 20000));
    ASSERT_TRUE(app.waitForLine("Program: Start.", 20000));
    // The program thread runs on its own once started, so its first line may come before or after
    // the end of launching; both follow the toolbox's start.
    const std::vector<std::string> lines = app.lines();
    for (const auto& order : std::vector<std::vector<std::string>>{
             {"applicationWillFinishLaunching: Called.", "applicationDidFinishLaunching: Start.",
              "initqxtools: Start.", "initqxtools: End.", "applicationDidFinishLaunching: End."},
             {"initqxtools: End.", "Program: Start."}}) {
        std::ptrdiff_t previous = -1;
        for (const std::string& line : order) {
            SCOPED_TRACE(line);
            const std::ptrdiff_t index = indexOf(lines, line);
            ASSERT_GE(index, 0);
            EXPECT_GT(index, previous);
            previous = index;
        }
    }

    // The program routine has returned by now; the application is still there and quits when asked.
    app.terminate();
    ASSERT_TRUE(app.waitForExit(10000));
    EXPECT_GE(indexOf(app.lines(), "applicationWillTerminate: Called."), 0);
    EXPECT_EQ(app.exitCode(), 0);
}

TEST(Launch, QuittingEndsTheProcessWhileTheProgramThreadLoops) {
    ChildProcess app(KORVI_LOOPING_APP);
    ASSERT_TRUE(app.waitForLine("LoopingProgram: Looping.", 20000));
    app.terminate();
    EXPECT_TRUE(app.waitForExit(10000));
    EXPECT_GE(indexOf(app.lines(), "applicationWillTerminate: Called."), 0);
}

TEST(Launch, AChildStillRunningWhenItsTestEndsIsKilledAndReaped) {
    qint64 child = 0;
    {
        ChildProcess app(KORVI_LOOPING_APP);
        ASSERT_TRUE(app.waitForLine("LoopingProgram: Looping.", 20000));
        child = app.processId();
    } // as a test that fails here would leave it
    ASSERT_GT(child, 0);
    EXPECT_EQ(::kill(static_cast<pid_t>(child), 0), -1) << "not even a zombie is left";
    EXPECT_EQ(errno, ESRCH);
}

} // namespace
