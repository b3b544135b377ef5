// End-to-end test main: launches the real Korvitane with its real program and runs the tests on a
// tester thread of their own, which drives the application through its user interface. ctest runs
// every test in a process of its own, so each test meets a freshly started Korvitane.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/app_driver.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "program/program.h"
#include "shell/application.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    const std::vector<std::string> unmatched = launchFileNamesWithoutTest();
    for (const std::string& name : unmatched)
        std::fprintf(stderr, "launch files are registered for %s, which names no test\n", name.c_str());
    if (!unmatched.empty()) return 1;
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    appLog(); // from launch on
    // Files on the command line become file-open events, as when a file is opened from the desktop.
    static std::vector<std::string> files = makeLaunchFilesFor(GTEST_FLAG_GET(filter));
    static std::vector<char*> arguments(argv, argv + argc);
    for (std::string& file : files) arguments.push_back(file.data());
    arguments.push_back(nullptr);

    std::thread tester([] {
        while (!AppLaunched.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        platform::quitApplication(RUN_ALL_TESTS());
    });
    tester.detach();
    platform::setInterfaceDescription(KorvitaneInterface());
    shell::runApplication(static_cast<int>(arguments.size() - 1), arguments.data(), ProgramMain, false);
}
