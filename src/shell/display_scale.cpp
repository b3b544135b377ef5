#include "shell/display_scale.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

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

std::optional<shell::UsableArea> workAreaOf(xcb_connection_t* connection, const xcb_screen_t* screen) {
    static const char name[] = "_NET_WORKAREA";
    const xcb_intern_atom_cookie_t atomCookie = xcb_intern_atom(connection, 1, std::strlen(name), name);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, atomCookie, nullptr);
    if (!atom) return std::nullopt;
    const xcb_atom_t workArea = atom->atom;
    std::free(atom);
    if (workArea == XCB_ATOM_NONE) return std::nullopt;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, screen->root, workArea, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return std::nullopt;
    std::optional<shell::UsableArea> area;
    // x, y, width, height of the first desktop's work area.
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        if (values[2] > 0 && values[3] > 0) area = shell::UsableArea{int(values[2]), int(values[3])};
    }
    std::free(reply);
    return area;
}

bool onX11() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    return display && *display && (!platform || std::string_view(platform).starts_with("xcb"));
}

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

std::optional<UsableArea> x11UsableArea() {
    if (!onX11()) return std::nullopt;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    std::optional<UsableArea> area;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
        if (screens.rem) {
            area = workAreaOf(connection, screens.data);
            if (!area) area = UsableArea{screens.data->width_in_pixels, screens.data->height_in_pixels};
        }
    }
    xcb_disconnect(connection);
    return area;
}

double chooseDisplayScale(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with(scaleOption))
            if (std::optional<double> scale = parseScale(argument.substr(scaleOption.size()))) return *scale;
    }
    if (const char* variable = std::getenv("KORVITANE_SCALE"))
        if (std::optional<double> scale = parseScale(variable)) return *scale;
    if (std::optional<UsableArea> area = x11UsableArea()) return fittingScale(*area);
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
