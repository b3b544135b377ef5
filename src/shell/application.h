#pragma once
// Builds the application, launches it, runs the event loop and ends the process.
#include "platform/process.h"

namespace shell {
// Runs the application with program as the routine of the program thread. Paths on the command line
// become file-open events; with singleInstance a running Korvitane takes them instead and this
// process exits. Never returns: the process ends when the event loop does, even while the program
// thread still computes.
[[noreturn]] void runApplication(int argc, char** argv, ProgramRoutine program, bool singleInstance = true);
} // namespace shell
