// Window operations on the real windows: geometry selectors, frames and the view's place, showing
// and hiding, titles and colours, and the refusals of each operation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/desktop_window.h"
#include "shell/graphic_view.h"
#include "window/window_test_support.h"

namespace {

using namespace window_test;

// Maps a window number to its Qt window: 8 to 12 are the auxiliary and main windows held by name
// in the delegate. Any other number indexes graphicWindows directly, so the tests here pass only 0
// to 12.
DesktopWindow* qtWindow(int number) {
    AppDelegate& delegate = *appDelegate();
    switch (number) {
    case 8:
        return delegate.PasteboardWindow;
    case 9:
        return delegate.VirtualPrinterWindow;
    case 10:
        return delegate.SystemConsoleWindow;
    case 11:
        return delegate.PreferencesWindow;
    case 12:
        return delegate.MainWindow;
    default:
        return delegate.graphicWindows[static_cast<std::size_t>(number)];
    }
}

QRect clientGeometry(int number) {
    // onUserInterface runs the lambda on the user-interface thread and hands back its result. Qt's
    // geometry() is the window's rectangle in screen coordinates with y downward. The tests expect
    // its height to include the title height t, so the title area lies inside it.
    return onUserInterface([&] { return qtWindow(number)->geometry(); });
}

// The view's rectangle in the coordinates of its top-level window (y downward, menu bar included).
QRect viewInWindow(int number) {
    return onUserInterface([&] {
        const GraphicView* view = appDelegate()->t_View[static_cast<std::size_t>(number)];
        // mapTo turns the view's own origin into window coordinates, which places it below the
        // title area and the border.
        return QRect(view->mapTo(view->window(), QPoint(0, 0)), view->size());
    });
}

bool qtVisible(int number) {
    return onUserInterface([&] { return qtWindow(number)->isVisible(); });
}

// The title height is read from an atomic, so every test takes its expected heights from the same
// value the window code uses.
std::int64_t title() {
    return TitleBarHeight.load();
}

void createProgramWindows() {
    // Window 0 is 1312 x 768 with no side border, 16-point borders above and below, and a loaded
    // font. Window 1 is 1280 x 800 with no border and the empty font.
    t_InitWindow(0, 24, true, 1312, 768, 0, 16, t_LoadFontResource("MenloBold 16x32.font"), true);
    t_InitWindow(1, 4, false, 1280, 800, 0, 0, emptyFont(), true);
}

TEST(WindowPos, SelectorsOfTheProgramsWindows) {
    // The title height must be positive, or the cases that add t could not be told from those that
    // do not.
    ASSERT_GT(title(), 0);
    createProgramWindows();
    const std::int64_t t = title();
    const struct {
        std::uint8_t window;
        std::int64_t selector;
        std::int64_t value;
    } cases[] = {
        {1, 0, 1},        {1, 1, 1},    {1, 2, -1},       {1, 3, -1},  {1, 4, -1},    {1, 5, -1},
        {1, 6, -1},       {1, 7, -1},   {1, 8, 1280},     {1, 9, 800}, {1, 10, 1280}, {1, 11, 800},
        {1, 12, 800 + t}, {1, 15, 800}, {1, 16, 800},     {1, 17, t},  {1, 18, 0},    {1, 19, 0},
        {1, 21, 0},       {1, -1, 0},   {0, 0, 1},        {0, 1, 1},   {0, 2, 82},    {0, 3, 24},
        {0, 4, 82},       {0, 5, 24},   {0, 6, 82},       {0, 7, 24},  {0, 8, 1312},  {0, 9, 768},
        {0, 10, 1312},    {0, 11, 800}, {0, 12, 800 + t}, {0, 17, t},  {0, 18, 0},    {0, 19, 16},
        {0, 21, 0},       {0, -1, 0},   {0, 1000, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE("window " + std::to_string(item.window) + ", selector " + std::to_string(item.selector));
        // Window 1 has no font, so its text selectors 2 to 7 answer -1. Selector 11 is the height
        // with borders: 768 + 2 * 16 = 800 for window 0. Selector 12 adds the title, and 17 is the
        // title alone. Selectors 18 and 19 are the border width and height. Unknown selectors,
        // such as -1 and 1000, answer 0.
        EXPECT_EQ(t_WindowPos(item.window, item.selector), item.value);
    }

    // The text area counts from its own first column and line.
    WindowTable[0].TextFirstColumn = 5;
    WindowTable[0].TextLastColumn = 20;
    WindowTable[0].TextFirstLine = 3;
    WindowTable[0].TextLastLine = 10;
    // The counts are inclusive: 20 - 5 + 1 = 16 columns and 10 - 3 + 1 = 8 lines.
    EXPECT_EQ(t_WindowPos(0, 4), 16);
    EXPECT_EQ(t_WindowPos(0, 5), 8);

    // Origin selectors follow the Qt window; a frame taller than the 800-point screen is kept below
    // the top of the screen, so its origin lies below the bottom edge.
    t_WindowSize(1, 30, 40, -1, -1);
    EXPECT_EQ(t_WindowPos(1, 13), 30);
    // Selector 20 counts up from the bottom of the screen: 800 minus the top 0 minus the height
    // 800 + t, which gives -t.
    EXPECT_EQ(t_WindowPos(1, 20), 800 - (800 + t));
    EXPECT_EQ(t_WindowPos(1, 14), 0);
}

TEST(WindowPos, AuxiliaryWindowsAndGraphicWindowsBeforeMemoryTakeTheFrame) {
    const std::int64_t t = title();
    // Before the first window is created a graphic window answers from its Qt window (640 x 480).
    const struct {
        std::uint8_t window;
        std::int64_t selector;
        std::int64_t value;
    } cases[] = {
        {4, 0, 0},        {4, 3, 0},     {4, 7, 0},       {4, 8, 640},  {4, 9, 480 - t},  {4, 10, 640},
        {4, 11, 480 - t}, {4, 12, 480},  {4, 17, t},      {4, 18, 0},   {4, 19, 0},       {8, 0, 0},
        {8, 1, 0},        {8, 2, 599},   {8, 3, 399},     {8, 4, 600},  {8, 5, 400},      {8, 6, 600},
        {8, 7, 400},      {8, 8, 600},   {8, 9, 400 - t}, {8, 10, 600}, {8, 11, 400 - t}, {8, 12, 400},
        {8, 15, 800},     {8, 16, 800},  {8, 17, t},      {8, 18, 0},   {8, 19, 0},       {8, 21, 0},
        {9, 8, 600},      {10, 12, 400}, {12, 17, t},     {11, -1, 0},
    };
    // Window 8 is 600 x 400. It answers 599 and 399 as its last coordinates and 600 and 400 as its
    // sizes. Its drawing height, 400 - t, excludes the title, which takes its share of the Qt
    // window's height. Selectors 15 and 16 give 800 for window 8 as for window 1, so they do not
    // follow the window's size.
    for (const auto& item : cases) {
        SCOPED_TRACE("window " + std::to_string(item.window) + ", selector " + std::to_string(item.selector));
        EXPECT_EQ(t_WindowPos(item.window, item.selector), item.value);
    }
    // None of these queries may start the memory set-up.
    EXPECT_FALSE(MemoryInitStarted);
}

TEST(WindowOperations, NumbersWithoutAWindowAreRefusedWithTheirMessage) {
    createProgramWindows();
    const struct {
        std::function<void(std::uint8_t)> call;
        const char* message;
    } cases[] = {
        {[](std::uint8_t n) { EXPECT_EQ(t_WindowPos(n, 8), 0); }, "t_WindowPos: Window does not exist."},
        {[](std::uint8_t n) { t_WindowSize(n, 0, 0, 100, 100); }, "t_WindowSize: Window does not exist."},
        {[](std::uint8_t n) { t_WindowCenter(n); }, "t_WindowCenter: Window does not exist."},
        {[](std::uint8_t n) { t_WindowFront(n); }, "t_WindowFront: Window does not exist."},
        {[](std::uint8_t n) { t_WindowVisible(n, true); }, "t_WindowVisible: Window does not exist."},
        {[](std::uint8_t n) { t_WindowTitle(n, "x"); }, "t_WindowTitle: Window does not exist."},
        {[](std::uint8_t n) { t_WindowTitleVisible(n, false); },
         "t_WindowTitleVisible: Window does not exist."},
        {[](std::uint8_t n) { t_ColorBorder(n, 3); }, "t_ColorBorder: Window is not a graphic window."},
        {[](std::uint8_t n) { t_Color(n, 3); }, "t_Color: Window is not a graphic window."},
    };
    // 13 is the first number past the last window, and 255 is the largest number the type can
    // hold.
    for (std::uint8_t number : {std::uint8_t{13}, std::uint8_t{255}}) {
        for (const auto& item : cases) {
            SCOPED_TRACE(std::string(item.message) + " for " + std::to_string(number));
            LogCapture log;
            // Each call runs while the capture is alive, so exactly its own message must appear
            // and nothing else. The colour operations refuse both numbers as not graphic rather
            // than as missing.
            item.call(number);
            EXPECT_EQ(log.lines(), std::vector<std::string>{item.message});
        }
    }
    EXPECT_EQ(t_WindowHandle(13), nullptr);
    // Window 8 is auxiliary and has no graphic view, so its view lookup is null.
    EXPECT_EQ(t_WindowView(8), nullptr);
}

TEST(WindowOperations, AGraphicWindowThatWasNotCreatedIsRefused) {
    createProgramWindows();
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[] { t_WindowSize(3, 0, 0, 100, 100); }, "t_WindowSize: Window #3 not initialized."},
        {[] { t_ColorBorder(3, 1); }, "t_ColorBorder: Window #3 not initialized."},
        {[] { t_Color(3, 1); }, "t_Color: Window #3 not initialized."},
        {[] { t_ColorBorder(8, 1); }, "t_ColorBorder: Window is not a graphic window."},
        {[] { t_Color(12, 1); }, "t_Color: Window is not a graphic window."},
    };
    // The geometry is taken before the refused calls so the test can show they leave the Qt window
    // untouched.
    const QRect before = clientGeometry(3);
    for (const auto& item : cases) {
        SCOPED_TRACE(item.message);
        LogCapture log;
        item.call();
        EXPECT_EQ(log.lines(), std::vector<std::string>{item.message});
    }
    EXPECT_EQ(clientGeometry(3), before);
    // The refused t_Color leaves the ink of window 3 at its initial 0.
    EXPECT_EQ(WindowTable[3].TextColor, 0);
}

TEST(WindowLookup, NumbersAndWindowsTranslateBothWays) {
    for (std::uint8_t number = 0; number <= 12; ++number) {
        SCOPED_TRACE(static_cast<int>(number));
        platform::NativeWindow* handle = t_WindowHandle(number);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(t_WindowNumber(handle), number);
        // The handle is the DesktopWindow pointer itself, seen through the platform type.
        EXPECT_EQ(handle, reinterpret_cast<platform::NativeWindow*>(qtWindow(number)));
    }
    EXPECT_EQ(t_WindowNumber(nullptr), NoWindow);
    // A top-level window that is none of ours.
    auto* stranger = onUserInterface([] { return new DesktopWindow(*appDelegate(), 99); });
    // A window outside the delegate's lists has no number, even though it is a DesktopWindow.
    EXPECT_EQ(t_WindowNumber(reinterpret_cast<platform::NativeWindow*>(stranger)), NoWindow);
    // The widget is deleted on the main thread, because Qt widgets must be destroyed on the thread
    // that owns them.
    platform::runOnMainThread([&] { delete stranger; });
    EXPECT_EQ(t_WindowHandle(13), nullptr);
    EXPECT_EQ(t_WindowHandle(255), nullptr);
}

TEST(WindowSize, TheFrameHoldsTheDrawingAreaBordersAndTitleWithTheViewAtTheBorders) {
    const std::int64_t t = title();
    t_InitWindow(2, 8, false, 200, 100, 10, 20, emptyFont(), true);
    t_WindowSize(2, 50, 60, -1, -1);
    // With a 200 x 100 drawing and borders of 10 and 20, the frame is 220 wide and 100 + 40 + t
    // high. Its Qt top is 800 - 60 - frameHeight, because 60 is measured up from the bottom.
    const int frameHeight = static_cast<int>(100 + 2 * 20 + t);
    EXPECT_EQ(clientGeometry(2), QRect(50, 800 - 60 - frameHeight, 220, frameHeight));
    EXPECT_EQ(viewInWindow(2), QRect(10, static_cast<int>(t) + 20, 200, 100));
    EXPECT_EQ(t_WindowPos(2, 13), 50);
    EXPECT_EQ(t_WindowPos(2, 20), 60);
    // Selector 14 is the Qt top edge, measured downward from the top of the screen.
    EXPECT_EQ(t_WindowPos(2, 14), 800 - frameHeight - 60);

    // Shown, the window keeps its frame and the view its place.
    t_WindowVisible(2, true);
    EXPECT_EQ(clientGeometry(2), QRect(50, 800 - 60 - frameHeight, 220, frameHeight));
    EXPECT_EQ(viewInWindow(2), QRect(10, static_cast<int>(t) + 20, 200, 100));

    // A new drawing size sizes the frame and the view; the picture size stays.
    t_WindowSize(2, 100, 200, 300, 150);
    // The frame grows to 300 + 2 * 10 = 320 by 150 + 2 * 20 + t, and the view keeps its offset at
    // the borders.
    const int largerHeight = static_cast<int>(150 + 40 + t);
    EXPECT_EQ(clientGeometry(2), QRect(100, 800 - 200 - largerHeight, 320, largerHeight));
    EXPECT_EQ(viewInWindow(2), QRect(10, static_cast<int>(t) + 20, 300, 150));
    // Width and Height keep the picture size given at creation, 200 x 100, not the new drawing
    // size.
    EXPECT_EQ(WindowTable[2].Width, 200);
    EXPECT_EQ(WindowTable[2].Height, 100);
}

TEST(WindowSize, AllDefaultsKeepThePlaceAndRefitTheFrameToTheBorders) {
    const std::int64_t t = title();
    t_InitWindow(2, 8, false, 200, 100, 10, 20, emptyFont(), true);
    t_WindowSize(2, 50, 60, -1, -1);
    WindowTable[2].BorderWidth = 4;
    WindowTable[2].BorderHeight = 2;
    // Changing the borders in the table only shows up in the frame on the next sizing. All -1
    // keeps the place at (50, 60) and rebuilds the frame as 200 + 2 * 4 = 208 by 100 + 2 * 2 + t.
    t_WindowSize(2, -1, -1, -1, -1);
    const int frameHeight = static_cast<int>(100 + 4 + t);
    EXPECT_EQ(clientGeometry(2), QRect(50, 800 - 60 - frameHeight, 208, frameHeight));
    EXPECT_EQ(viewInWindow(2), QRect(4, static_cast<int>(t) + 2, 200, 100));
    EXPECT_EQ(t_WindowPos(2, 13), 50);
    EXPECT_EQ(t_WindowPos(2, 20), 60);
}

TEST(WindowSize, TheProgramsTextWindowFrame) {
    const std::int64_t t = title();
    createProgramWindows();
    t_WindowSize(0, 0, 0, -1, -1);
    // 768 + 2 * 16 + t is taller than the 800-point screen.
    const int frameHeight = static_cast<int>(768 + 32 + t);
    // Taller than the screen: the title stays at the top of the screen.
    EXPECT_EQ(clientGeometry(0), QRect(0, 0, 1312, frameHeight));
    EXPECT_EQ(viewInWindow(0), QRect(0, static_cast<int>(t) + 16, 1312, 768));
    EXPECT_EQ(t_WindowPos(0, 10), 1312);
    EXPECT_EQ(t_WindowPos(0, 12), frameHeight);
    // The bottom-up origin is negative, because the frame overhangs the bottom of the screen.
    EXPECT_EQ(t_WindowPos(0, 20), 800 - frameHeight);
}

TEST(WindowSize, AuxiliaryAndMainWindowsAddTheTitleBarToTheHeight) {
    const std::int64_t t = title();
    t_WindowSize(11, 10, 20, 300, 200);
    EXPECT_EQ(clientGeometry(11),
              QRect(10, static_cast<int>(800 - 20 - (200 + t)), 300, static_cast<int>(200 + t)));
    t_WindowSize(9, 40, 50, 500, 300);
    EXPECT_EQ(clientGeometry(9),
              QRect(40, static_cast<int>(800 - 50 - (300 + t)), 500, static_cast<int>(300 + t)));
    // The scroll view of the text keeps its origin and takes the size less the margins.
    const QSize scroll =
        onUserInterface([] { return appDelegate()->VirtualPrinterTextView->parentWidget()->size(); });
    // At 500 x 300, the scroll view comes to 460 x 223.
    EXPECT_EQ(scroll, QSize(500 - 40, 300 - 77));
}

TEST(WindowVisible, GraphicWindowsShowAndHideAndForgetTheirImageTime) {
    createProgramWindows();
    EXPECT_FALSE(WindowTable[1].Visible);
    t_WindowVisible(1, true);
    EXPECT_TRUE(WindowTable[1].Visible);
    EXPECT_TRUE(qtVisible(1));
    // A value is planted first so the hide can be seen to clear it.
    WindowTable[1].UpdateDuration = 1234;
    t_WindowVisible(1, false);
    EXPECT_FALSE(WindowTable[1].Visible);
    EXPECT_EQ(WindowTable[1].UpdateDuration, 0);
    EXPECT_FALSE(qtVisible(1));

    // A window that was not created is still shown by its number.
    t_WindowVisible(3, true);
    // The Qt window exists even without t_InitWindow, so showing it works. The Visible flag is
    // still recorded for window 3.
    EXPECT_TRUE(qtVisible(3));
    EXPECT_TRUE(WindowTable[3].Visible);
}

TEST(WindowVisible, AuxiliaryWindowsShowAndHide) {
    // The clipboard is filled on the main thread before window 8 is shown, so the later check can
    // find this text in it.
    platform::runOnMainThread([] { QGuiApplication::clipboard()->setText("Zwischenablage 1"); });
    for (std::uint8_t number :
         {std::uint8_t{8}, std::uint8_t{9}, std::uint8_t{10}, std::uint8_t{11}, std::uint8_t{12}}) {
        SCOPED_TRACE(static_cast<int>(number));
        LogCapture log;
        t_WindowVisible(number, true);
        EXPECT_TRUE(qtVisible(number));
        t_WindowVisible(number, false);
        EXPECT_FALSE(qtVisible(number));
        // Showing and hiding the auxiliary and main windows logs nothing.
        EXPECT_TRUE(log.lines().empty());
    }
    t_WindowVisible(8, true);
    const std::string shown =
        onUserInterface([] { return appDelegate()->PasteboardTextView->toPlainText().toStdString(); });
    EXPECT_EQ(shown, "Zwischenablage 1");
}

TEST(WindowFront, ShowsAndActivatesTheWindow) {
    createProgramWindows();
    t_WindowFront(1);
    EXPECT_TRUE(WindowTable[1].Visible);
    EXPECT_TRUE(qtVisible(1));
    // Activation reaches the main-window number only after the window system answers, so the test
    // polls instead of checking at once.
    EXPECT_TRUE(waitUntil([] { return t_MainWindowNumber() == 1; }));
    t_WindowFront(0);
    EXPECT_TRUE(waitUntil([] { return t_MainWindowNumber() == 0; }));
}

TEST(WindowCenter, PutsTheWindowInTheMiddleOfTheScreen) {
    t_InitWindow(2, 8, false, 200, 100, 0, 0, emptyFont(), true);
    t_WindowSize(2, 0, 0, -1, -1);
    t_WindowCenter(2);
    const QRect client = clientGeometry(2);
    const QPoint middle =
        onUserInterface([] { return QGuiApplication::primaryScreen()->availableGeometry().center(); });
    // A tolerance of one point allows for halving an odd difference between the screen and the
    // window.
    EXPECT_LE(std::abs(client.center().x() - middle.x()), 1);
    EXPECT_LE(std::abs(client.center().y() - middle.y()), 1);
}

TEST(WindowTitle, SetsTheTitleInTheOrderSubmitted) {
    createProgramWindows();
    t_WindowTitle(1, "Erster");
    t_WindowTitle(1, "Zweiter");
    const std::string shown = onUserInterface([] { return qtWindow(1)->windowTitle().toStdString(); });
    // The second title wins, so the titles are applied in the order they were submitted.
    EXPECT_EQ(shown, "Zweiter");
    t_WindowTitle(9, "Drucker 2");
    EXPECT_EQ(onUserInterface([] { return qtWindow(9)->windowTitle().toStdString(); }), "Drucker 2");
}

TEST(WindowTitleVisible, AHiddenTitleTakesNoHeightUntilItReturns) {
    const std::int64_t t = title();
    createProgramWindows();
    t_WindowTitleVisible(1, false);
    EXPECT_EQ(WindowTable[1].TitleHeight, 0);
    // With no title, selector 12 is the drawing height plus borders alone: 800 + 0.
    EXPECT_EQ(t_WindowPos(1, 12), 800);
    EXPECT_EQ(t_WindowPos(1, 17), 0);
    EXPECT_TRUE(onUserInterface([] { return qtWindow(1)->windowFlags().testFlag(Qt::FramelessWindowHint); }));
    // The title area is the menu bar. Hiding the title makes the window frameless and hides that
    // bar, so the view starts at the very top.
    EXPECT_FALSE(onUserInterface([] { return qtWindow(1)->menuBar()->isVisibleTo(qtWindow(1)); }));
    t_WindowSize(1, 0, 0, -1, -1);
    EXPECT_EQ(clientGeometry(1), QRect(0, 0, 1280, 800));
    EXPECT_EQ(viewInWindow(1), QRect(0, 0, 1280, 800));

    t_WindowTitleVisible(1, true);
    EXPECT_EQ(WindowTable[1].TitleHeight, t);
    EXPECT_EQ(t_WindowPos(1, 12), 800 + t);
    EXPECT_FALSE(
        onUserInterface([] { return qtWindow(1)->windowFlags().testFlag(Qt::FramelessWindowHint); }));
    t_WindowSize(1, 0, 0, -1, -1);
    // With the title back, a fresh sizing moves the view down by t again.
    EXPECT_EQ(viewInWindow(1), QRect(0, static_cast<int>(t), 1280, 800));

    // Windows that were not created take the setting too.
    t_WindowTitleVisible(5, false);
    // The setting is stored in the table even though window 5 was not created.
    EXPECT_EQ(WindowTable[5].TitleHeight, 0);
}

TEST(ColorBorder, SetsThePaletteColourAsTheWindowBackground) {
    createProgramWindows();
    const struct {
        std::int64_t colour;
        t_RGBColor expected;
    } cases[] = {
        {5, {255, 84, 84, 84}}, {0, {255, 0, 0, 0}}, {17, {255, 255, 0, 0}}, {31, {255, 255, 255, 255}}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.colour);
        t_ColorBorder(0, item.colour);
        EXPECT_EQ(WindowTable[0].RGBColorBorder, item.expected);
        const QColor background =
            onUserInterface([] { return qtWindow(0)->centralWidget()->palette().color(QPalette::Window); });
        // The Qt background takes the Red, Green and Blue fields of the same table colour.
        EXPECT_EQ(background, QColor(item.expected.Red, item.expected.Green, item.expected.Blue));
    }
}

TEST(Color, SetsTheInkNibbleAndTheDrawingColour) {
    createProgramWindows();
    t_Color(0, 18);
    // The colour's low four bits go into the upper nibble of TextColor, so 18 gives 0x20.
    EXPECT_EQ(WindowTable[0].TextColor, 0x20);
    EXPECT_EQ(WindowTable[0].RGBColor, (t_RGBColor{255, 0, 0, 128}));
    WindowTable[0].TextColor = 0x3A;
    t_Color(0, 7);
    // The lower nibble is kept: 7 over 0x3A gives 0x7A.
    EXPECT_EQ(WindowTable[0].TextColor, 0x7A);
    EXPECT_EQ(WindowTable[0].RGBColor, (t_RGBColor{255, 0, 128, 255}));
    t_Color(1, 15);
    EXPECT_EQ(WindowTable[1].TextColor, 0xF0);
    EXPECT_EQ(WindowTable[1].RGBColor, (t_RGBColor{255, 255, 255, 255}));
}

} // namespace
