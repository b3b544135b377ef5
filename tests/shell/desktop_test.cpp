// The application on a desktop: the display scale that fits both program windows on a screen, the
// frames kept inside the usable area, a later launch bringing the windows back, and the icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "events/event_queues.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/app_icon.h"
#include "shell/desktop_window.h"
#include "shell/display_scale.h"
#include "shell/geometry.h"
#include "shell/graphic_view.h"
#include "support/window_support.h"
#include "window/window.h"

namespace {

using test_support::onUserInterface;

// fittingScale stays 1.0 where both windows fit, as at 2600 × 1200 and 3840 × 2160, and shrinks
// below that. EXPECT_DOUBLE_EQ allows only a few units in the last place, so the function must
// return these two-decimal values themselves.
TEST(DisplayScale, FitsBothWindowsWithTheirTitleBarsOrStaysOne) {
    const struct {
        shell::UsableArea area;
        double scale;
    } cases[] = {
        {{1366, 768}, 0.52}, {{1920, 1080}, 0.73}, {{1920, 1200}, 0.73}, {{2560, 1440}, 0.98},
        {{2600, 1200}, 1.0}, {{3840, 2160}, 1.0},  {{2600, 700}, 0.8},   {{10, 10}, 0.1},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::to_string(item.area.width) + " x " + std::to_string(item.area.height));
        EXPECT_DOUBLE_EQ(shell::fittingScale(item.area), item.scale);
    }
}

// When available equals screen, no work area was announced, and waylandUsableArea keeps room for
// panels. 2600 × 700 then gives 0.74 instead of 0.8, and 2600 × 1200 gives 0.99 instead of 1.0. An
// announced height of 668 is used as given and yields 0.76.
TEST(DisplayScale, OnWaylandKeepsRoomForPanelsWhereNoWorkAreaIsAnnounced) {
    const struct {
        const char* name;
        shell::UsableArea screen;
        shell::UsableArea available;
        double scale;
    } cases[] = {
        {"narrow laptop", {1366, 768}, {1366, 768}, 0.52},
        {"full HD", {1920, 1080}, {1920, 1080}, 0.73},
        {"just wide enough under X11", {2600, 1200}, {2600, 1200}, 0.99},
        {"large", {3840, 2160}, {3840, 2160}, 1.0},
        {"low: 48 pixels kept for panels", {2600, 700}, {2600, 700}, 0.74},
        {"low with a work area announced", {2600, 700}, {2600, 668}, 0.76},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_DOUBLE_EQ(shell::fittingScale(shell::waylandUsableArea(item.screen, item.available)),
                         item.scale);
    }
}

// parseScale accepts only numbers above 0 and up to 8, written with a decimal point. A comma,
// trailing text, nan, inf and the empty string give an empty optional.
TEST(DisplayScale, TheOptionTakesPositiveNumbersUpToEight) {
    const struct {
        const char* text;
        std::optional<double> scale;
    } cases[] = {{"0.5", 0.5}, {"2", 2.0}, {"1.25", 1.25}, {"8", 8.0},   {"0", {}},   {"-1", {}},
                 {"9", {}},    {"", {}},   {"1,5", {}},    {"0.5x", {}}, {"nan", {}}, {"inf", {}}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(shell::parseScale(item.text), item.scale);
    }
}

// At scale 0.5 the library counts points and the screen shows half as many pixels. A 640 × 400
// window becomes a 320 × 200 view, and position reads and clicks are converted back to points. The
// scale and TitleBarHeight are set back at the end for later tests in the process.
TEST(DisplayScale, TheLibrarySeesPointsWhileTheScreenShowsScaledPixels) {
    // As the launch measures it under half scale: the menu bar's pixels count twice in points.
    const std::int64_t menuBarPixels = TitleBarHeight.load();
    TitleBarHeight.store(2 * menuBarPixels);
    shell::setDisplayScale(0.5);
    t_InitWindow(1, 4, false, 640, 400, 0, 16, emptyFont(), true);
    t_WindowSize(1, 100, 50, -1, -1);
    t_WindowVisible(1, true);
    const std::int64_t title = TitleBarHeight.load();
    const struct {
        std::int64_t selector;
        std::int64_t value;
    } positions[] = {{8, 640}, {9, 400}, {10, 640}, {12, 400 + 32 + title}, {13, 100}, {20, 50}};
    for (const auto& item : positions) {
        SCOPED_TRACE(item.selector);
        EXPECT_EQ(t_WindowPos(1, item.selector), item.value);
    }
    GraphicView* view = appDelegate()->t_View[1];
    EXPECT_EQ(onUserInterface([&] { return view->geometry(); }), QRect(0, 8, 320, 200));
    EXPECT_EQ(onUserInterface([&] { return view->window()->geometry().size(); }),
              QSize(320, 200 + 16 + int(menuBarPixels)));
    EXPECT_EQ(onUserInterface([&] { return view->grab().size(); }), QSize(320, 200));

    // A click two screen pixels right and down of the picture's corner lands four points in.
    MouseEventQueue.clear();
    platform::runOnMainThread([&] { QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(2, 2)); });
    const std::optional<t_Event> click = MouseEventQueue.takeOldest();
    ASSERT_TRUE(click);
    EXPECT_EQ(click->ClickX, 4);
    EXPECT_EQ(click->ClickY, 4);
    shell::setDisplayScale(1);
    TitleBarHeight.store(menuBarPixels);
}

// The usable area starts 30 pixels down, and the decorations are 1 left, 20 top, 1 right and 4
// bottom. A client at (0, 0) moves to y = 30 + 20 = 50 and x = 0 + 1 = 1. Past the right edge, x +
// 400 + 1 ≤ 1000 gives 599. Below the bottom, y + 300 + 4 ≤ 730 gives 426. Oversized windows keep
// their left edge and title bar.
TEST(WindowFrames, TheOuterFrameIsKeptInsideTheUsableArea) {
    const QRect usable(0, 30, 1000, 700); // a panel of 30 pixels at the top
    const QMargins decorations(1, 20, 1, 4);
    const struct {
        const char* name;
        QRect client;
        QRect kept;
    } cases[] = {
        {"inside stays", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},
        {"title bar above the panel", QRect(0, 0, 400, 300), QRect(1, 50, 400, 300)},
        {"past the right edge", QRect(800, 100, 400, 300), QRect(599, 100, 400, 300)},
        {"below the bottom", QRect(100, 600, 400, 300), QRect(100, 426, 400, 300)},
        {"wider than the screen keeps its left edge", QRect(300, 100, 1200, 300), QRect(300, 100, 1200, 300)},
        {"taller than the screen keeps its title bar", QRect(100, 10, 400, 900), QRect(100, 50, 400, 900)},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(shell::keptInside(item.client, decorations, usable), item.kept);
    }
}

// showProgramWindows shows windows 0 and 1 even though the program hid them, and leaves window 2,
// never made, hidden. It also sets their Visible entries and makes window 0 active.
TEST(LaterLaunch, ShowsAndRaisesEveryWindowTheProgramMadeHiddenOnesToo) {
    t_InitWindow(0, 8, false, 320, 200, 0, 0, emptyFont(), true);
    t_InitWindow(1, 4, false, 320, 200, 0, 0, emptyFont(), true);
    t_WindowVisible(0, false);
    t_WindowVisible(1, false);
    const auto shown = [](int number) {
        return onUserInterface(
            [&] { return appDelegate()->graphicWindows[std::size_t(number)]->isVisible(); });
    };
    ASSERT_FALSE(shown(0));
    ASSERT_FALSE(shown(1));
    platform::runOnMainThread([] { appDelegate()->showProgramWindows(); });
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2)); // never made by the program
    EXPECT_TRUE(WindowTable[0].Visible);
    EXPECT_TRUE(WindowTable[1].Visible);
    EXPECT_EQ(onUserInterface([] { return QApplication::activeWindow(); }), appDelegate()->graphicWindows[0]);
}

// The icon offers six square sizes and is the same icon, by cache key, on a graphic window and on
// the pasteboard window. The real range spans 2.9 from -2.15, so -0.2 lies at (1.95 / 2.9) × 256 ≈
// 172.1, column 172. Row 128 is the middle.
TEST(ApplicationIcon, EveryWindowShowsTheSetInThePaletteAtEverySize) {
    const QIcon icon = onUserInterface([] { return QApplication::windowIcon(); });
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
    }
    EXPECT_EQ(onUserInterface([] { return appDelegate()->graphicWindows[1]->windowIcon().cacheKey(); }),
              icon.cacheKey());
    EXPECT_EQ(onUserInterface([] { return appDelegate()->PasteboardWindow->windowIcon().cacheKey(); }),
              icon.cacheKey());
    // The set's inside is black (the main body at -0.2); the corner at -2.15 + 1.45i escapes at the
    // third step, yellow as in the program's picture.
    const QImage image = icon.pixmap(QSize(256, 256)).toImage();
    ASSERT_EQ(image.size(), QSize(256, 256));
    EXPECT_EQ(image.pixel(int((-0.2 + 2.15) / 2.9 * 256), 128), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(onUserInterface([] { return shell::applicationIcon().availableSizes().size(); }), 6);
}

} // namespace
