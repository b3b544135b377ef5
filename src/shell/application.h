#pragma once
// Builds the application, launches it, runs the event loop and ends the process.
#include "platform/interface_description.h"
#include "platform/process.h"

namespace shell {
// Reads the command line (--help, --version, --scale, the toolkit's options, the files), then runs the
// application described by description with program as the routine of the program thread. Paths on
// the command line become file-open events; with singleInstance a running instance of the same
// program takes them instead and this process exits. Never returns: the process ends when the event
// loop does, even while the program thread still computes.
[[noreturn]] void runProgram(int argc, char** argv, platform::InterfaceDescription description, ProgramRoutine program,
                             bool singleInstance = true);
// The same with the command line already read: arguments as readLaunchArguments hands them on.
[[noreturn]] void runApplication(int argc, char** argv, ProgramRoutine program, bool singleInstance = true);
} // namespace shell
