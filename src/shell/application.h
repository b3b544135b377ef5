#pragma once
// Builds the application, launches it, runs the event loop and ends the process.
#include "platform/application.h"

namespace shell {
// platform::runProgram with the command line already read (arguments as readLaunchArguments hands them
// on) and the description already set; singleInstance false lets tests run beside a running instance.
[[noreturn]] void runApplication(int argc, char** argv, ProgramRoutine program, bool singleInstance = true);
} // namespace shell
