#pragma once
// Runs a command-line program of ours to its end, without a display: DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM are removed from its environment. It is killed if it runs longer than the limit.
#include <string>
#include <vector>

struct CommandResult {
    int status = -1;         // the exit status; -1 when it did not exit by itself
    std::string output;      // standard output
    std::string errorOutput; // standard error
};

CommandResult runCommand(const std::string& program, const std::vector<std::string>& arguments,
                         int timeoutMs = 120000);
