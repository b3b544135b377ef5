#include "shell/display_scale.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/interface_description.h"

namespace {

// Pixels that do not scale: window-manager borders beside the windows, and above them a title bar
// and our menu bar, whose text keeps its size.
constexpr int unscaledWidth = 8;
constexpr int unscaledHeight = 56;

// Wayland tells no client where the desktop's panels are: room for them (32 pixels in most desktops,
// up to 48 in some). The toolkit draws the borders there, 3 pixels each side of both windows: 8 more
// than a window manager's give room for them.
constexpr int waylandPanelAllowance = 48;
constexpr int waylandBorderAllowance = 8;

constexpr std::string_view scaleOption = "--scale=";

std::atomic<double> currentScale{1.0};

QScreen* screenWithGeometry() {
    const auto known = []() -> QScreen* {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen && !screen->geometry().isEmpty() ? screen : nullptr;
    };
    if (QScreen* screen = known()) return screen;
    // A compositor may announce its outputs only after the first round trips: until then the
    // toolkit shows a placeholder screen without geometry.
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &loop, &QEventLoop::quit);
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &loop, &QEventLoop::quit);
    loop.exec();
    return known();
}

shell::UsableArea sizeOf(const QRect& rect) {
    return {rect.width(), rect.height()};
}

} // namespace

namespace shell {

double fittingScale(const UsableArea& area) {
    // The room the program's windows take side by side, in points, as it told the library.
    const platform::InterfaceDescription& description = platform::interfaceDescription();
    if (!(description.layoutWidth > 0 && description.layoutHeight > 0)) return 1;
    const double across = (area.width - unscaledWidth) / description.layoutWidth;
    const double down = (area.height - unscaledHeight) / description.layoutHeight;
    const double scale = std::floor(std::min({1.0, across, down}) * 100) / 100;
    return std::max(scale, 0.1);
}

UsableArea waylandUsableArea(const UsableArea& screen, const UsableArea& available) {
    UsableArea area = available;
    if (available.width == screen.width && available.height == screen.height)
        area.height -= waylandPanelAllowance;
    area.width -= waylandBorderAllowance;
    return area;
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
    // PROGRAM_SCALE, after the program's command name.
    std::string variableName;
    for (const char c : platform::interfaceDescription().desktopId)
        variableName += std::isalnum(static_cast<unsigned char>(c))
                            ? char(std::toupper(static_cast<unsigned char>(c)))
                            : '_';
    if (const char* variable = std::getenv((variableName + "_SCALE").c_str()))
        if (std::optional<double> scale = parseScale(variable)) return *scale;
    // Offscreen and elsewhere the screen is no desktop to fit.
    const QString platform = QGuiApplication::platformName();
    if (platform == "xcb") {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? fittingScale(sizeOf(screen->availableGeometry())) : 1;
    }
    if (platform.startsWith("wayland")) {
        const QScreen* screen = screenWithGeometry();
        return screen ? fittingScale(waylandUsableArea(sizeOf(screen->geometry()),
                                                       sizeOf(screen->availableGeometry())))
                      : 1;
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
