// Saves killed at random moments: the target is always a whole old or a whole new file, and the
// one new file a killed save may leave is removed by the next save beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "support/save_versions.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

constexpr const char* KindNames[] = {"parameters", "graphic", "png"};
constexpr const char* TargetNames[] = {"Ausschnitt.korviparam", "Bild.gr", "Bild.png"};

// The save loop started on path from version first; its reports come through a pipe.
struct SaveLoop {
    pid_t pid = -1;
    int reports = -1;
    std::string read; // the reports read so far
};

SaveLoop startSaveLoop(int kind, const std::string& path, std::int64_t first) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);                          // its reports
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0); // its log
    const std::string firstText = std::to_string(first);
    const char* arguments[] = {KORVI_SAVE_LOOP, KindNames[kind], path.c_str(), firstText.c_str(), nullptr};
    SaveLoop loop;
    if (posix_spawn(&loop.pid, KORVI_SAVE_LOOP, &actions, nullptr, const_cast<char**>(arguments), environ) !=
        0)
        loop.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    loop.reports = pipeEnds[0];
    return loop;
}

// Waits until the loop has saved its first version: the moments count from there, however long a
// build takes to start it.
bool waitForFirstSave(SaveLoop& loop) {
    char buffer[64];
    while (loop.read.find('\n') == std::string::npos) {
        const ssize_t count = ::read(loop.reports, buffer, sizeof buffer);
        if (count <= 0) return false;
        loop.read.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

// Kills the loop and reads its reports to the end: the last version it saved whole, or none (-1).
std::int64_t killAndReadLastSaved(const SaveLoop& loop) {
    ::kill(loop.pid, SIGKILL);
    ::waitpid(loop.pid, nullptr, 0);
    std::string reports = loop.read;
    char buffer[4096];
    for (ssize_t count; (count = ::read(loop.reports, buffer, sizeof buffer)) > 0;)
        reports.append(buffer, count);
    ::close(loop.reports);
    if (reports.empty()) return -1;
    reports.pop_back(); // the last line's end
    return std::stoll(reports.substr(reports.rfind('\n') + 1));
}

int temporariesIn(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".korvi-") && name.ends_with(".tmp")) ++count;
    }
    return count;
}

TEST(KilledSaves, LeaveTheWholeOldOrNewFileAndAtMostOneNewFileThatTheNextSaveRemoves) {
    const TempFolder folder;
    std::int64_t saved[3] = {}; // the version each target holds
    for (int kind = 0; kind < 3; ++kind)
        ASSERT_EQ(saveVersion(SaveKinds[kind], folder.file(TargetNames[kind]), 0), 0);

    // The moments span the next few saves after the first; the seed makes a failure repeatable.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> moment(0, 30000); // microseconds after the first save
    int foundOld = 0, foundNew = 0, leftOver = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const int kind = round % 3;
        const std::string target = folder.file(TargetNames[kind]);
        SaveLoop loop = startSaveLoop(kind, target, saved[kind] + 1);
        ASSERT_GT(loop.pid, 0);
        ASSERT_TRUE(waitForFirstSave(loop));
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        const std::int64_t lastReported = killAndReadLastSaved(loop);
        const std::int64_t old = lastReported >= 0 ? lastReported : saved[kind];
        const Bytes bytes = fileBytes(target);
        if (holdsVersion(SaveKinds[kind], bytes, old)) {
            ++foundOld;
            saved[kind] = old;
        } else {
            ASSERT_TRUE(holdsVersion(SaveKinds[kind], bytes, old + 1))
                << TargetNames[kind] << " is neither version " << old << " nor " << old + 1 << " whole ("
                << bytes.size() << " bytes)";
            ++foundNew;
            saved[kind] = old + 1;
        }
        const int temporaries = temporariesIn(folder.path());
        ASSERT_LE(temporaries, 1);
        leftOver += temporaries;
    }
    std::printf("100 kills: the old file %d times, the new file %d times, a new file left over %d times\n",
                foundOld, foundNew, leftOver);

    for (int kind = 0; kind < 3; ++kind) {
        ASSERT_EQ(saveVersion(SaveKinds[kind], folder.file(TargetNames[kind]), saved[kind] + 1), 0);
        EXPECT_TRUE(
            holdsVersion(SaveKinds[kind], fileBytes(folder.file(TargetNames[kind])), saved[kind] + 1));
    }
    EXPECT_EQ(temporariesIn(folder.path()), 0);
}

} // namespace
