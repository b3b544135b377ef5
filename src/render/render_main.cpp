// korvitane-render: a Korvitane picture computed on the command line, without a display, written as
// an indexed PNG carrying its parameters or as a graphic file. Exit status 0 when written, 1 for a
// bad argument or parameter file, 2 when the output cannot be written (nothing half-written is left).
// Standard output stays empty unless --verbose asks for the library's lines.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "render/render_picture.h"
#include "render/render_request.h"
#include "tools/log.h"
#include "tools/toolbox.h"

namespace {

constexpr const char* kCommand = "korvitane-render";

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kCommand, message.c_str());
    return status;
}

// A bar on the terminal, shown once the picture has taken more than a second.
class ProgressBar {
  public:
    ProgressBar() : enabled_(isatty(STDERR_FILENO) == 1), started_(std::chrono::steady_clock::now()) {}
    void show(double share) {
        if (!enabled_) return;
        if (!shown_ && std::chrono::steady_clock::now() - started_ < std::chrono::seconds(1)) return;
        shown_ = true;
        constexpr int Width = 40;
        const int filled = static_cast<int>(share * Width);
        std::string bar(static_cast<std::size_t>(filled), '#');
        bar.resize(Width, '.');
        std::fprintf(stderr, "\r%s [%s] %3d%%", kCommand, bar.c_str(), static_cast<int>(share * 100));
        std::fflush(stderr);
    }
    void finish() {
        if (shown_) std::fprintf(stderr, "\n");
    }

  private:
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point started_;
};

} // namespace

int main(int argc, char** argv) {
    setLogDestination(LogDestination::Nowhere);
    const ParsedRequest parsed = parseRenderRequest(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Error.empty()) return fail(1, parsed.Error);
    if (parsed.ShowHelp || parsed.ShowVersion) {
        std::fputs(parsed.ShowHelp ? renderHelp().c_str()
                                   : (command_line::versionLine(kCommand) + "\n").c_str(),
                   stdout);
        return 0;
    }
    if (parsed.Verbose) setLogDestination(LogDestination::StandardError);
    initqxtools();
    ProgressBar bar;
    const t_Graphic picture = renderPicture(parsed.Request, [&bar](double share) { bar.show(share); });
    bar.finish();
    const std::int64_t error = writeRenderedPicture(parsed.Request, picture);
    if (error != 0)
        return fail(2,
                    "cannot write " + parsed.Request.Output + ": " + std::strerror(static_cast<int>(error)));
    return 0;
}
