// The long session: starts the real Korvitane and drives it through its user interface with the
// end-to-end tests' driver, round after round of zooms, steps back and forward, saves of every kind
// and parameter files opened; prints resident memory, descriptors and threads every 100 steps.
//   korvi_soak [STEPS] [FOLDER]    (bench/soak.sh runs it; 3000 steps, a new temporary folder)
// Exits with 1 when a step fails or when, after the first 100 steps, resident memory grew by more
// than 2 MiB or descriptors or threads grew at all.
#include <malloc.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "app/app_driver.h"
#include "app/soak_session.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "program/program.h"
#include "shell/application.h"
#include "support/log_capture.h"

namespace {

constexpr std::int64_t ReportEvery = 100;
constexpr std::int64_t GrowthAllowedKiB = 2048;

std::int64_t stepsToRun = 3000;
std::string folder;

int runSession() {
    if (!waitForFirstPicture() || !waitUntilIdle()) {
        std::fprintf(stderr, "soak: the first picture did not come\n");
        return 1;
    }
    SoakSession session(folder);
    if (!session.start()) {
        std::fprintf(stderr, "soak: start: %s\n", session.failure().c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const auto report = [&](std::int64_t steps) {
        const ProcessHolding holding = processHolding();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // What the heap holds in use, against what it keeps from the system: growth in the first is
        // memory still referenced, growth in the second alone is fragmentation or caches.
        const struct mallinfo2 heap = mallinfo2();
        std::fprintf(stderr,
                     "soak: step %5lld  VmRSS %7lld KiB  heap in use %7lld of %7lld KiB  descriptors %3lld  "
                     "threads %3lld  %7.1f s\n",
                     static_cast<long long>(steps), static_cast<long long>(holding.residentKiB),
                     static_cast<long long>(heap.uordblks / 1024),
                     static_cast<long long>((heap.arena + heap.hblkhd) / 1024),
                     static_cast<long long>(holding.descriptors), static_cast<long long>(holding.threads),
                     seconds);
        return holding;
    };
    report(0);
    ProcessHolding atFirstReport;
    std::int64_t largestKiB = 0;
    bool grew = false;
    for (std::int64_t number = 0; number < stepsToRun; ++number) {
        if (!session.step(number)) {
            std::fprintf(stderr, "soak: step %lld: %s\n", static_cast<long long>(number),
                         session.failure().c_str());
            return 1;
        }
        if ((number + 1) % ReportEvery != 0) continue;
        const ProcessHolding holding = report(number + 1);
        if (number + 1 == ReportEvery) atFirstReport = holding;
        if (number + 1 <= ReportEvery) continue;
        largestKiB = std::max(largestKiB, holding.residentKiB);
        grew = grew || holding.descriptors > atFirstReport.descriptors ||
               holding.threads > atFirstReport.threads;
    }
    if (stepsToRun <= ReportEvery) return 0;
    const std::int64_t growthKiB = largestKiB - atFirstReport.residentKiB;
    std::fprintf(
        stderr,
        "soak: after step %lld: resident memory grew by at most %lld KiB; descriptors and threads %s\n",
        static_cast<long long>(ReportEvery), static_cast<long long>(growthKiB),
        grew ? "grew" : "did not grow");
    return growthKiB > GrowthAllowedKiB || grew ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc > 1) {
        const char* end = argv[1] + std::strlen(argv[1]);
        if (std::from_chars(argv[1], end, stepsToRun).ptr != end || stepsToRun < 0) {
            std::fprintf(stderr, "usage: korvi_soak [STEPS] [FOLDER]\n");
            return 2;
        }
    }
    if (argc > 2) {
        folder = argv[2];
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvi-soak-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return 1;
        folder = pattern;
    }
    appLog(); // from launch on
    std::thread tester([] {
        while (!AppLaunched.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        platform::quitApplication(runSession());
    });
    tester.detach();
    static char* arguments[] = {argv[0], nullptr};
    platform::setInterfaceDescription(KorvitaneInterface());
    shell::runApplication(1, arguments, ProgramMain, false);
}
