#pragma once
// Collects what the process writes to standard output while it lives, by pointing file descriptor 1
// at a temporary file. Log lines written meanwhile (by any thread) can be taken out again.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/log_capture.h"

class StdoutCapture {
  public:
    StdoutCapture() {
        std::fflush(stdout);
        char pattern[] = "/tmp/korvitane-stdout-XXXXXX";
        file_ = mkstemp(pattern);
        if (file_ >= 0) unlink(pattern);
        saved_ = dup(STDOUT_FILENO);
        if (file_ >= 0 && saved_ >= 0) dup2(file_, STDOUT_FILENO);
    }
    ~StdoutCapture() {
        std::fflush(stdout);
        if (saved_ >= 0) {
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
        }
        if (file_ >= 0) close(file_);
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Every byte written so far.
    std::string bytes() const {
        std::fflush(stdout);
        std::string all;
        char buffer[4096];
        for (off_t offset = 0;;) {
            const ssize_t count = pread(file_, buffer, sizeof buffer, offset);
            if (count <= 0) break;
            all.append(buffer, static_cast<std::size_t>(count));
            offset += count;
        }
        return all;
    }
    // The bytes without the log lines, each of which was written whole with its line feed.
    std::string bytesWithoutLogLines() const {
        std::string all = bytes();
        for (const std::string& line : log_.lines()) {
            const std::size_t at = all.find(line + "\n");
            if (at != std::string::npos) all.erase(at, line.size() + 1);
        }
        return all;
    }
    std::vector<std::string> logLines() const { return log_.lines(); }

  private:
    int file_ = -1;
    int saved_ = -1;
    LogCapture log_;
};
