#include "shell_bench_main.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/platform.h"
#include "shell/application.h"

void runBenchmarksInShell(int argc, char** argv, std::function<void()> prepare) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) std::exit(1);
    shell::runApplication(
        argc, argv,
        [prepare = std::move(prepare)] {
            if (prepare) prepare();
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            platform::quitApplication(0);
        },
        false);
}
