// Test main of the pure suites: no application and no event loop. The headless backend makes the
// process's first thread the user-interface thread and runs hand-offs inline, so the test bodies
// run here directly.
#include <gtest/gtest.h>

#include "tools/toolbox.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    initqxtools(); // as the application's launch does, before any program code runs
    return RUN_ALL_TESTS();
}
