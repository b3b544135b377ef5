// Test main: launches the real application (offscreen unless a display is given) and runs the
// test bodies on the program thread, as the real program runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "platform/process.h"
#include "program/program.h"
#include "shell/application.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // The program's menu bar and name, as the suites look for them.
    platform::setInterfaceDescription(KorvitaneInterface());
    shell::runApplication(
        argc, argv,
        [] {
            // The launch sequence runs on beside the program thread: its lines stay out of the tests' logs.
            while (!AppLaunched) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const int result = RUN_ALL_TESTS();
            platform::quitApplication(result);
        },
        false);
}
