// The pasteboard, printer and console windows: their layout, the pasteboard's text and clearing.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "events/auxiliary_windows.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/desktop_window.h"
#include "support/log_capture.h"
#include "window/window.h"

namespace {

// The expected frames follow from the window sizes. The printer window at 600 x 400 gets a
// 20-point margin, so the scroll view is 600 - 40 = 560 wide, and its height also loses the title
// bar and 15 points for the ruler. The ruler is 552 by 19. The pasteboard window at 500 x 300 uses
// a 10-point margin, giving 480 wide and 300 - 20 - title high.
TEST(AuxiliaryWindows, ResizingLaysOutTheScrollViewAndTheRulerByTheFrameFormulas) {
    AppDelegate* delegate = appDelegate();
    // The title bar height must be positive, or the height expectations would not tell the title
    // bar's share from the margins.
    const std::int64_t title = TitleBarHeight.load();
    ASSERT_GT(title, 0);
    platform::Frame scroll;
    int rulerWidth = 0;
    int rulerHeight = 0;
    // All widget work runs on the main thread; the frames are copied out through captured
    // references and checked afterwards.
    platform::runOnMainThread([&] {
        delegate->VirtualPrinterWindow->resize(600, 400);
        // The delegate's resize handler is called directly, so the layout is applied before the
        // frames are read.
        delegate->windowDidResize(delegate->VirtualPrinterWindow);
        scroll = platform::scrollViewFrame(platform::auxiliaryTextView(VirtualPrinterWindowNumber));
        rulerWidth = delegate->VirtualPrinterRuler->width();
        rulerHeight = delegate->VirtualPrinterRuler->height();
    });
    EXPECT_EQ(scroll.x, 20);
    EXPECT_EQ(scroll.y, 20);
    EXPECT_EQ(scroll.width, 560);
    EXPECT_EQ(scroll.height, 400 - 40 - title - 15);
    EXPECT_EQ(rulerWidth, 552);
    EXPECT_EQ(rulerHeight, 19);

    platform::runOnMainThread([&] {
        delegate->PasteboardWindow->resize(500, 300);
        delegate->windowDidResize(delegate->PasteboardWindow);
        scroll = platform::scrollViewFrame(platform::auxiliaryTextView(PasteboardWindowNumber));
    });
    EXPECT_EQ(scroll.x, 10);
    EXPECT_EQ(scroll.y, 10);
    EXPECT_EQ(scroll.width, 480);
    EXPECT_EQ(scroll.height, 300 - 20 - title);
}

// The clipboard is set first; making the pasteboard window visible must then show that text in its
// view.
TEST(AuxiliaryWindows, ShowingThePasteboardWindowShowsThePasteboardsText) {
    platform::runOnMainThread([] { platform::setClipboardText("Zwischen\nablage"); });
    t_WindowVisible(PasteboardWindowNumber, true);
    std::string shown;
    platform::runOnMainThread(
        [&] { shown = platform::textViewText(platform::auxiliaryTextView(PasteboardWindowNumber)); });
    EXPECT_EQ(shown, "Zwischen\nablage");
}

TEST(AuxiliaryWindows, ClearingTheConsoleTwiceEmptiesItOnceAndLogsNothing) {
    platform::runOnMainThread(
        [] { platform::setTextViewText(platform::auxiliaryTextView(SystemConsoleWindowNumber), "Zeile"); });
    // Both the view and the buffer hold text, so the first clear has something to empty in each.
    SystemConsoleBuffer = "Zeile";
    LogCapture log;
    clearAuxiliaryWindow(SystemConsoleWindowNumber);
    // The second clear finds everything empty and must still write no log line.
    clearAuxiliaryWindow(SystemConsoleWindowNumber);
    std::string shown = "?";
    platform::runOnMainThread(
        [&] { shown = platform::textViewText(platform::auxiliaryTextView(SystemConsoleWindowNumber)); });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(SystemConsoleBuffer, "");
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
