#include "render/progress_bar.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

ProgressBar::ProgressBar(std::string command)
    : command_(std::move(command)), enabled_(isatty(STDERR_FILENO) == 1),
      created_(std::chrono::steady_clock::now()), started_(created_) {}

void ProgressBar::startPicture(std::int64_t pixels, std::int64_t frame, std::int64_t frames) {
    pixels_ = pixels < 1 ? 1 : pixels;
    frame_ = frame;
    frames_ = frames;
    started_ = std::chrono::steady_clock::now();
    show(0);
}

std::string shortCount(double count) {
    const char* units[] = {"", " k", " M", " G", " T"};
    int unit = 0;
    while (count >= 1000 && unit < 4) {
        count /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f%s" : "%.1f%s", count, units[unit]);
    return text;
}

std::string shortDuration(double seconds) {
    const long long whole = std::llround(seconds < 0 ? 0 : seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else if (whole >= 60)
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld s", whole);
    return text;
}

void ProgressBar::show(std::int64_t pixelsDone) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // The bar appears once the run has taken a second and then stays.
    if (!shown_ && now - created_ < std::chrono::seconds(1)) return;
    if (shown_ && pixelsDone < pixels_ && now - lastShown_ < std::chrono::milliseconds(200)) return;
    shown_ = true;
    lastShown_ = now;
    const double share = static_cast<double>(pixelsDone) / static_cast<double>(pixels_);
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const double rate = seconds > 0 ? static_cast<double>(pixelsDone) / seconds : 0;
    constexpr int Width = 30;
    std::string bar(static_cast<std::size_t>(share * Width), '#');
    bar.resize(Width, '.');
    std::string frame;
    if (frames_ > 0) frame = " frame " + std::to_string(frame_) + "/" + std::to_string(frames_);
    const std::string left =
        rate > 0 ? shortDuration(static_cast<double>(pixels_ - pixelsDone) / rate) + " left" : "";
    std::fprintf(stderr, "\r%s%s [%s] %3d%% %spx of %spx, %spx/s, %s\033[K", command_.c_str(), frame.c_str(),
                 bar.c_str(), static_cast<int>(share * 100),
                 shortCount(static_cast<double>(pixelsDone)).c_str(),
                 shortCount(static_cast<double>(pixels_)).c_str(), shortCount(rate).c_str(), left.c_str());
    std::fflush(stderr);
}

void ProgressBar::finish() {
    if (shown_) std::fprintf(stderr, "\n");
    shown_ = false;
}
