// The application as a whole process: its launch lines, a program that returns, quitting, the
// program thread's number and a program thread that cannot be started.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "support/child_process.h"
#include "support/temp_folder.h"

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
    pid_t child = 0;
    {
        ChildProcess app(KORVI_LOOPING_APP);
        ASSERT_TRUE(app.waitForLine("LoopingProgram: Looping.", 20000));
        child = app.processId();
    } // as a test that fails here would leave it
    ASSERT_GT(child, 0);
    EXPECT_EQ(::kill(child, 0), -1) << "not even a zombie is left";
    EXPECT_EQ(errno, ESRCH);
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return indexOf(lines, line) >= 0;
}

TEST(Launch, TheProgramThreadIsNumberTwoEvenWithAFileOpenedAtLaunch) {
    TempFolder runtime;
    std::ofstream(runtime.file("Ausschnitt.korviparam")) << "Korvitane v1\n";
    // The file becomes a file-open event, whose task starts before the program thread.
    ChildProcess app(KORVI_LOOPING_APP, {runtime.file("Ausschnitt.korviparam")},
                     {{"XDG_RUNTIME_DIR", runtime.path().string()}});
    ASSERT_TRUE(app.waitForLine("LoopingProgram: Looping.", 20000));
    EXPECT_TRUE(hasLine(app.lines(), "LoopingProgram: Thread {number = 2, name = Main Program}."));
    app.terminate();
    EXPECT_TRUE(app.waitForExit(10000));
}

// Kibibytes of address space the process uses now, from /proc.
std::int64_t addressSpaceKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) {
            const std::size_t digits = line.find_first_of("0123456789");
            std::int64_t kibibytes = -1;
            if (digits != std::string::npos)
                std::from_chars(line.data() + digits, line.data() + line.size(), kibibytes);
            return kibibytes;
        }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true; // the sanitizers reserve terabytes of address space up front
#else
constexpr bool sanitized = false;
#endif

TEST(Launch, ARefusedProgramStackIsRetriedSmallerAndAtLastEndsTheLaunch) {
    if (sanitized) GTEST_SKIP() << "an address-space limit stops a sanitized process before main";
    TempFolder runtime;
    // One arena for every thread keeps the address space the same from one run to the next.
    const std::vector<std::pair<std::string, std::string>> environment = {
        {"XDG_RUNTIME_DIR", runtime.path().string()}, {"MALLOC_ARENA_MAX", "1"}};
    const auto underLimit = [&](std::int64_t kibibytes) {
        return std::make_unique<ChildProcess>(
            "/bin/sh",
            std::vector<std::string>{"-c", "ulimit -v " + std::to_string(kibibytes) + " && exec \"$0\"",
                                     KORVI_LOOPING_APP},
            environment);
    };
    const std::string refused = "startprocess: The thread could not be started with a stack of ";

    // Unlimited, the program runs on its 1 GiB stack: what the rest of the process needs is measured.
    std::int64_t withoutStack = 0;
    {
        ChildProcess app(KORVI_LOOPING_APP, {}, environment);
        ASSERT_TRUE(app.waitForLine("LoopingProgram: Looping.", 20000));
        withoutStack = addressSpaceKiB(app.processId()) - (1 << 20);
        EXPECT_FALSE(hasLine(app.lines(), refused + "1073741824 bytes."));
        app.terminate();
        ASSERT_TRUE(app.waitForExit(10000));
    }
    ASSERT_GT(withoutStack, 0);

    // Room for 64 MiB but not for 256 MiB: two refusals, then the program runs.
    {
        const auto app = underLimit(withoutStack + (160 << 10));
        ASSERT_TRUE(app->waitForLine("LoopingProgram: Looping.", 20000));
        const std::vector<std::string> lines = app->lines();
        EXPECT_TRUE(hasLine(lines, refused + "1073741824 bytes."));
        EXPECT_TRUE(hasLine(lines, refused + "268435456 bytes."));
        EXPECT_FALSE(hasLine(lines, refused + "67108864 bytes."));
        EXPECT_TRUE(hasLine(lines, "LoopingProgram: Thread {number = 2, name = Main Program}."));
        app->terminate();
        ASSERT_TRUE(app->waitForExit(10000));
    }

    // No room for any of them: three refusals, one line, status 1, and the lock is given back.
    {
        const auto app = underLimit(withoutStack + (24 << 10));
        ASSERT_TRUE(app->waitForExit(20000));
        const std::vector<std::string> lines = app->lines();
        EXPECT_TRUE(hasLine(lines, refused + "1073741824 bytes."));
        EXPECT_TRUE(hasLine(lines, refused + "268435456 bytes."));
        EXPECT_TRUE(hasLine(lines, refused + "67108864 bytes."));
        EXPECT_TRUE(hasLine(
            lines, "applicationDidFinishLaunching: The program thread could not be started: quitting."));
        EXPECT_FALSE(hasLine(lines, "LoopingProgram: Looping."));
        EXPECT_EQ(app->exitCode(), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(runtime.path() / "korvitane.lock"));
    ChildProcess later(KORVI_LOOPING_APP, {}, environment);
    EXPECT_TRUE(later.waitForLine("LoopingProgram: Looping.", 20000));
    later.terminate();
    EXPECT_TRUE(later.waitForExit(10000));
}

} // namespace
