// korvitane-render: a Korvitane picture computed on the command line, without a display, written as
// an indexed PNG carrying its parameters or as a graphic file. Exit status 0 when written, 1 for a
// bad argument or parameter file, 2 when the output cannot be written (nothing half-written is left),
// 130 when stopped by a signal.
// Standard output holds only the answer of --check; --verbose puts the library's lines on standard error.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "compute/compute.h"
#include "render/render_request.h"
#include "render/render_run.h"
#include "tools/log.h"
#include "tools/toolbox.h"

namespace {

constexpr const char* kCommand = "korvitane-render";

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kCommand, message.c_str());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    setLogDestination(LogDestination::Nowhere);
    setEngineLog(logText);
    const ParsedRequest parsed = parseRenderRequest(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Error.empty()) return fail(1, parsed.Error);
    if (parsed.ShowHelp || parsed.ShowVersion) {
        command_line::printHelpOrVersion(kCommand, parsed.ShowHelp, renderHelp());
        return 0;
    }
    if (parsed.Verbose) setLogDestination(LogDestination::StandardError);
    initqxtools();
    if (!parsed.Request.CheckFile.empty()) return runCheck(parsed.Request.CheckFile);
    return runRender(parsed.Request);
}
