#pragma once
// The desktop program's command line, read before the toolkit starts: --help and --version answer
// without a display, and a start with no display at all ends with one line instead of an abort.
#include <optional>
#include <string>
#include <vector>

namespace shell {

// The arguments handed on to the application (the command's name first: the toolkit's own options,
// --scale=F, the files), or the exit status when the command line was answered or refused here.
struct LaunchArguments {
    std::vector<std::string> Arguments;
    std::optional<int> ExitStatus;
};
LaunchArguments readLaunchArguments(int argc, char** argv);

// The line that tells why no window can open, or nothing when a display or a platform without one is
// named. `platformOption` is the value of the toolkit's -platform option, empty when not given.
std::optional<std::string> missingDisplay(const std::string& platformOption);

} // namespace shell
