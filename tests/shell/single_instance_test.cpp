// A second launch hands its paths to the running Korvitane; the running one accepts paths only.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "shell/single_instance.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

TEST(SingleInstance, AcceptsOnlyLinesOfAbsolutePathsInUtf8) {
    const struct {
        QByteArray request;
        QStringList paths;
        bool malformed;
    } cases[] = {
        {"/a/b.korviparam\n/c/Bäume 1.korviparam\n", {"/a/b.korviparam", "/c/Bäume 1.korviparam"}, false},
        {"", {}, false},
        {"relative/path\n", {}, true},
        {QByteArray("/a\0/b\n", 6), {}, true},
        {"/a/\xff\xfe\n", {}, true},
        {QByteArray(20000, '/'), {}, true},
        {"rm -rf /\n", {}, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.request.left(40).toStdString());
        bool malformed = false;
        EXPECT_EQ(shell::parseOpenRequest(item.request, malformed), item.paths);
        EXPECT_EQ(malformed, item.malformed);
    }
}

TEST(SingleInstance, ASecondLaunchHandsItsPathToTheRunningOneAndExits) {
    TempFolder runtime;
    TempFolder files;
    std::ofstream(files.file("Ausschnitt 1.korviparam")) << "Korvitane v1\n";
    const std::vector<std::pair<std::string, std::string>> environment = {
        {"XDG_RUNTIME_DIR", runtime.path().string()}};
    ChildProcess first(KORVI_APP, {}, environment);
    ASSERT_TRUE(first.waitForLine("applicationDidFinishLaunching: End.", 20000));
    ChildProcess second(KORVI_APP, {files.file("Ausschnitt 1.korviparam")}, environment);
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
    EXPECT_EQ(status.st_mode & 077, 0u);
    first.terminate();
    EXPECT_TRUE(first.waitForExit(10000));
}

} // namespace
