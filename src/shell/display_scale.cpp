#include "shell/display_scale.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The two program windows side by side: the picture (1280 x 800) and the text window (1312 wide,
// as high with its border) in points.
constexpr double layoutWidth = 1280 + 1312;
constexpr double layoutHeight = 800;
// Pixels that do not scale: window-manager borders beside the windows, and above them a title bar
// and our menu bar, whose text keeps its size.
constexpr int unscaledWidth = 8;
constexpr int unscaledHeight = 56;

constexpr std::string_view scaleOption = "--scale=";

std::atomic<double> currentScale{1.0};

} // namespace

namespace shell {

double fittingScale(const UsableArea& area) {
    const double across = (area.width - unscaledWidth) / layoutWidth;
    const double down = (area.height - unscaledHeight) / layoutHeight;
    const double scale = std::floor(std::min({1.0, across, down}) * 100) / 100;
    return std::max(scale, 0.1);
}

std::optional<double> parseScale(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) || value > 8)
        return std::nullopt;
    return value;
}

double chooseDisplayScale(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with(scaleOption))
            if (std::optional<double> scale = parseScale(argument.substr(scaleOption.size()))) return *scale;
    }
    if (const char* variable = std::getenv("KORVITANE_SCALE"))
        if (std::optional<double> scale = parseScale(variable)) return *scale;
    // Offscreen and elsewhere the screen is no desktop to fit.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() == "xcb" && screen) {
        const QRect usable = screen->availableGeometry();
        return fittingScale({usable.width(), usable.height()});
    }
    return 1;
}

double displayScale() {
    return currentScale.load();
}

void setDisplayScale(double scale) {
    currentScale.store(scale);
}

int toPixels(double points) {
    return int(std::lround(points * currentScale.load()));
}

double toPoints(int pixels) {
    return double(std::lround(pixels / currentScale.load()));
}

} // namespace shell
