/*
 * Keeps every log line written while the capture lives in a list that a mutex guards, so lines
 * from several threads and reads from the test do not collide; the destructor removes the sink
 * again.
 */
#include "support/log_capture.h"

#include <algorithm>

#include "tools/log.h"

LogCapture::LogCapture() {
    setLogSink([this](std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    });
}

LogCapture::~LogCapture() {
    setLogSink({});
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}
