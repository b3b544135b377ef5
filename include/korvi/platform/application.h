#pragma once
/// @file
/// Starting a program on the runtime: the toolkit backend reads the command line, builds the windows
/// and the menu bar that the description names, and runs program on the program thread.
#include "platform/interface_description.h"
#include "platform/process.h"

namespace platform {
/// Reads the command line (--help, --version, --scale=F, the toolkit's own options, files to open),
/// then runs the application that description names, with program as the routine of the program
/// thread. Files on the command line become file-open events; a running instance of the same program
/// takes them instead and this process exits. Never returns: the process ends when the user quits,
/// even while the program thread still computes.
[[noreturn]] void runProgram(int argc, char** argv, InterfaceDescription description, ProgramRoutine program);
} // namespace platform
