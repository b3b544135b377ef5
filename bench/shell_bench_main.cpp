#include "shell_bench_main.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "platform/platform.h"
#include "shell/application.h"

void runBenchmarksInShell(int argc, char** argv, std::function<void()> prepare, BenchmarkTable table) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) std::exit(1);
    shell::runApplication(
        argc, argv,
        [prepare = std::move(prepare), table] {
            if (prepare) prepare();
            if (table == BenchmarkTable::StandardError) {
                benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
                reporter.SetOutputStream(&std::cerr);
                reporter.SetErrorStream(&std::cerr);
                benchmark::RunSpecifiedBenchmarks(&reporter);
            } else {
                benchmark::RunSpecifiedBenchmarks();
            }
            benchmark::Shutdown();
            platform::quitApplication(0);
        },
        false);
}
