/*
 * Serialises all log lines and raw standard-output writes under one mutex. A line goes with a
 * newline to the chosen destination, which is standard output, standard error or neither, and then
 * to the optional sink. Raw bytes always go to standard output, unterminated and never to the
 * sink.
 */
#include "tools/log.h"

#include <cstdio>
#include <mutex>

namespace {
// Touched by every thread that logs; the mutex keeps each line whole and the sink stable.
std::mutex logMutex;
LogSink logSink;
LogDestination logDestination = LogDestination::StandardOutput;

void writeLocked(std::string_view bytes, bool isLine) {
    std::lock_guard lock(logMutex);
    // The destination applies to lines only; a destination other than the two streams writes no
    // stream at all.
    std::FILE* stream = !isLine || logDestination == LogDestination::StandardOutput ? stdout
                        : logDestination == LogDestination::StandardError           ? stderr
                                                                                    : nullptr;
    if (stream) {
        std::fwrite(bytes.data(), 1, bytes.size(), stream);
        if (isLine) std::fputc('\n', stream);
        // Flushing each write keeps log output in order with other output to the same stream.
        std::fflush(stream);
    }
    // The sink runs while the mutex is held, so a sink must not log itself.
    if (logSink && isLine) logSink(bytes);
}
} // namespace

void logLine(std::string_view routine, std::string_view message) {
    std::string line;
    line.reserve(routine.size() + 2 + message.size());
    // Gives "routine: message".
    line.append(routine).append(": ").append(message);
    writeLocked(line, true);
}

void logText(std::string_view line) {
    writeLocked(line, true);
}

void writeStandardOutput(std::string_view bytes) {
    writeLocked(bytes, false);
}

void setLogDestination(LogDestination destination) {
    std::lock_guard lock(logMutex);
    logDestination = destination;
}

void setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex);
    logSink = std::move(sink);
}
