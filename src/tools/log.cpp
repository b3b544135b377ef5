#include "tools/log.h"

#include <cstdio>
#include <mutex>

namespace {
// Touched by every thread that logs; the mutex keeps each line whole and the sink stable.
std::mutex logMutex;
LogSink logSink;

void writeLocked(std::string_view bytes, bool isLine) {
    std::lock_guard lock(logMutex);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    if (isLine) std::fputc('\n', stdout);
    std::fflush(stdout);
    if (logSink && isLine) logSink(bytes);
}
} // namespace

void logLine(std::string_view routine, std::string_view message) {
    std::string line;
    line.reserve(routine.size() + 2 + message.size());
    line.append(routine).append(": ").append(message);
    writeLocked(line, true);
}

void logText(std::string_view line) { writeLocked(line, true); }

void writeStandardOutput(std::string_view bytes) { writeLocked(bytes, false); }

void setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex);
    logSink = std::move(sink);
}
