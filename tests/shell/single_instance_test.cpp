// A second launch hands its paths to the running Korvitane.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

TEST(SingleInstance, ASecondLaunchHandsItsPathToTheRunningOneAndExits) {
    TempFolder runtime;
    TempFolder files;
    std::ofstream(files.file("Ausschnitt 1.korviparam")) << "Korvitane v1\n";
    // Both launches get the same runtime folder, so the second one finds the socket of the first.
    const std::vector<std::pair<std::string, std::string>> environment = {
        {"XDG_RUNTIME_DIR", runtime.path().string()}};
    ChildProcess first(KORVI_APP, {}, environment);
    // The second launch starts only after the first has finished launching, so the socket is
    // already there when the second needs it.
    ASSERT_TRUE(first.waitForLine("applicationDidFinishLaunching: End.", 20000));
    ChildProcess second(KORVI_APP, {files.file("Ausschnitt 1.korviparam")}, environment);
    // The second launch hands over its file and then ends with status 0 on its own. It is never
    // sent a terminate.
    EXPECT_TRUE(second.waitForExit(20000));
    EXPECT_EQ(second.exitCode(), 0);
    const std::vector<std::string> secondLines = second.lines();
    EXPECT_NE(
        std::find(secondLines.begin(), secondLines.end(),
                  "handOverToRunningInstance: Korvitane is already running: the files were handed over."),
        secondLines.end());
    EXPECT_TRUE(first.waitForLine("receiveOpenRequest: 1 file(s) from a second launch.", 10000));
    // Only the same user can reach the socket.
    struct stat status {};
    ASSERT_EQ(stat((runtime.path() / "korvitane.sock").c_str(), &status), 0);
    // Masking with 077 keeps the group and other permission bits, and every one of them must be
    // off.
    EXPECT_EQ(status.st_mode & 077, 0u);
    first.terminate();
    EXPECT_TRUE(first.waitForExit(10000));
}

} // namespace
