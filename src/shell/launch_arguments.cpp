#include "shell/launch_arguments.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "command_line/command_line.h"

namespace shell {
namespace {

constexpr const char* kCommand = "korvitane";

enum OptionIndex { Scale, Help, Version };
const command_line::Option kOptions[] = {
    {"scale", 0, 1, "F", "show everything at scale F (above 0, at most 8) instead of the fitting one", {}},
    {"help", 'h', 0, {}, "show this help and exit", {}},
    {"version", 'V', 0, {}, "show the version and exit", {}},
};

// The toolkit's own options, handed on as they are (with one dash or two): those with a value, then
// those without.
constexpr std::string_view kToolkitValueOptions[] = {"platform",
                                                     "platformpluginpath",
                                                     "platformtheme",
                                                     "plugin",
                                                     "qwindowgeometry",
                                                     "geometry",
                                                     "qwindowtitle",
                                                     "title",
                                                     "qwindowicon",
                                                     "icon",
                                                     "session",
                                                     "display",
                                                     "name",
                                                     "visual",
                                                     "style",
                                                     "stylesheet"};
constexpr std::string_view kToolkitFlags[] = {"reverse", "widgetcount", "nograb",
                                              "dograb",  "sync",        "testability"};

std::string_view toolkitName(std::string_view argument) {
    if (!argument.starts_with('-')) return {};
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument;
}

bool isIn(std::string_view name, std::span<const std::string_view> names) {
    for (std::string_view candidate : names)
        if (candidate == name) return true;
    return false;
}

std::string help() {
    return R"(Usage: korvitane [OPTION]... [FILE.korviparam]...
Explores the Mandelbrot set in the manner of a small retro computer: a picture window and a text
window with the parameters, menus to zoom, type a section, and save pictures and parameter files.
Each FILE.korviparam given is opened and its section computed; while Korvitane runs, a second start
hands its files to the running one. It needs a display (X11 or Wayland); to compute pictures
without one, use korvitane-render. Log lines go to standard output.

Options:
)" + command_line::optionLines(kOptions) +
           R"(
The toolkit's standard options, such as -platform NAME, -display DISPLAY or -style NAME, are passed
on to it.

Environment:
  KORVITANE_SCALE=F       the scale, as --scale
  KORVITANE_KERNEL=NAME   avx512, avx2 or portable: forces one kernel of the orbit engine
  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM   the display to open

Exit status:
  0  quit from the menu or ended by SIGTERM or SIGINT
  1  a bad option, no display, or a start that failed (one line on standard error)

Examples:
  korvitane
      the windows with the overview of the set
  korvitane --scale=0.5 section.korviparam
      at half size, computing the section of a parameter file

Files:
  FILE.korviparam  a parameter file: eight lines of text with the section and both depths
  /usr/share/korvitane/resources  the fonts and the beep
)";
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Platforms that open a display; every other one (offscreen, minimal, vnc, eglfs, ...) needs none.
bool needsDisplay(std::string_view platform) {
    const std::string_view name = platform.substr(0, platform.find(':'));
    return name.empty() || name == "xcb" || name.starts_with("wayland");
}

} // namespace

std::optional<std::string> missingDisplay(const std::string& platformOption) {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return std::nullopt;
    std::string_view platforms = platformOption;
    if (platforms.empty() && isSet("QT_QPA_PLATFORM")) platforms = std::getenv("QT_QPA_PLATFORM");
    // A list such as "wayland;xcb" is tried in turn: one that needs no display is enough.
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        if (!needsDisplay(platforms.substr(0, end))) return std::nullopt;
        platforms = end == std::string_view::npos ? std::string_view{} : platforms.substr(end + 1);
    }
    return std::string(kCommand) +
           ": no display: neither DISPLAY nor WAYLAND_DISPLAY is set; korvitane-render computes pictures "
           "without one";
}

LaunchArguments readLaunchArguments(int argc, char** argv) {
    LaunchArguments launch;
    launch.Arguments.emplace_back(argc > 0 ? argv[0] : kCommand);
    std::vector<std::string> ours;
    std::string platformOption;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument(argv[index]);
        if (argument == "--") {
            ours.insert(ours.end(), argv + index, argv + argc);
            break;
        }
        const std::string_view name = toolkitName(argument);
        if (isIn(name, kToolkitValueOptions) && index + 1 < argc) {
            if (name == "platform") platformOption = argv[index + 1];
            launch.Arguments.emplace_back(argument);
            launch.Arguments.emplace_back(argv[++index]);
        } else if (isIn(name, kToolkitFlags) || name.starts_with("qmljsdebugger=") ||
                   name.starts_with("style=") || name.starts_with("stylesheet=")) {
            launch.Arguments.emplace_back(argument);
        } else {
            ours.emplace_back(argument);
        }
    }
    const command_line::ParsedLine line = command_line::parse(kCommand, ours, kOptions);
    if (!line.Error.empty()) {
        std::fprintf(stderr, "%s: %s\n", kCommand, line.Error.c_str());
        launch.ExitStatus = 1;
        return launch;
    }
    for (const command_line::GivenOption& given : line.Options) {
        if (given.Index == Help || given.Index == Version) {
            command_line::printHelpOrVersion(kCommand, given.Index == Help, help());
            launch.ExitStatus = 0;
            return launch;
        }
        if (given.Index == Scale) launch.Arguments.push_back("--scale=" + given.Values[0]);
    }
    if (const std::optional<std::string> missing = missingDisplay(platformOption)) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        launch.ExitStatus = 1;
        return launch;
    }
    // A file whose name begins with a dash (given after "--") must not read as an option later.
    for (const std::string& file : line.Operands)
        launch.Arguments.push_back(file.starts_with('-') ? "./" + file : file);
    return launch;
}

} // namespace shell
