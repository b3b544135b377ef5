#pragma once
// Benchmarks of the window layer run inside the real shell, on the program thread, as the program does.
#include <functional>

enum class BenchmarkTable { StandardOutput, StandardError };

// Initialises Google Benchmark, launches the application (offscreen without a display), runs
// prepare and then every registered benchmark on the program thread, and ends the process.
[[noreturn]] void runBenchmarksInShell(int argc, char** argv, std::function<void()> prepare = {},
                                       BenchmarkTable table = BenchmarkTable::StandardOutput);
