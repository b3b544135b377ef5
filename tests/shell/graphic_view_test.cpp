// The graphic views on the real windows: what clicks and keys do to the input flags and the
// queues, where a click lands in the picture, the VerticalBlank handshake and the painted picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <chrono>
#include <thread>

#include "events/event_queues.h"
#include "events/input_state.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/desktop_window.h"
#include "shell/graphic_view.h"
#include "support/log_capture.h"
#include "support/window_support.h"
#include "tools/log.h"
#include "window/window.h"

namespace {

// Looks a view up by window number in appDelegate's t_View.
GraphicView* view(int number) {
    return appDelegate()->t_View[static_cast<std::size_t>(number)];
}

using test_support::onUserInterface;

// Runs on the user-interface thread. The default point (1, 1) avoids QTest's treatment of (0, 0)
// as the centre.
void pressMouse(int number, Qt::MouseButton button, QPoint at = QPoint(1, 1)) {
    onUserInterface([&] { QTest::mousePress(view(number), button, {}, at); });
}

void releaseMouse(int number, Qt::MouseButton button, QPoint at = QPoint(1, 1)) {
    onUserInterface([&] { QTest::mouseRelease(view(number), button, {}, at); });
}

// A left click at any point; QTest takes the point (0, 0) for the centre.
void leftClickAt(QWidget* widget, QPoint at) {
    // The events are built by hand so that (0, 0) is the corner itself. The press lists the left
    // button as held, and the release lists none, because nothing stays held after it.
    const QPointF local(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, widget->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so each event is handled before the next is built. Callers run
    // this on the user-interface thread.
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, widget->mapToGlobal(local), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

QImage grabView(int number) {
    QImage image;
    // The image is assigned inside the lambda, which captures it by reference.
    onUserInterface([&] { image = view(number)->grab().toImage(); });
    return image;
}

class GraphicViewTest : public ::testing::Test {
  protected:
    // Both queues are cleared so that each test counts only its own events.
    void SetUp() override {
        MouseEventQueue.clear();
        KeyEventQueue.clear();
    }
};

// Before the window layer starts, input only sets the button and key flags. No line is logged,
// nothing is queued, and MemoryInitStarted stays false.
TEST_F(GraphicViewTest, BeforeTheWindowLayerStartsInputOnlySetsTheFlags) {
    LogCapture log;
    pressMouse(3, Qt::LeftButton);
    EXPECT_TRUE(LeftButtonDown);
    EXPECT_FALSE(RightButtonDown);
    releaseMouse(3, Qt::LeftButton);
    EXPECT_FALSE(LeftButtonDown);
    onUserInterface([] { QTest::keyPress(view(3), Qt::Key_A); });
    EXPECT_TRUE(KeyIsDown);
    onUserInterface([] { QTest::keyRelease(view(3), Qt::Key_A); });
    EXPECT_FALSE(KeyIsDown);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(MouseEventQueue.count(), 0u);
    EXPECT_EQ(KeyEventQueue.count(), 0u);
    EXPECT_FALSE(MemoryInitStarted);
}

TEST_F(GraphicViewTest, InputForAWindowNotYetCreatedIsLoggedAndDropped) {
    {
        // The first window starts the auto-update routine, whose start line comes from its own thread.
        LogCapture start;
        t_InitWindow(0, 8, false, 64, 32, 0, 0, emptyFont(), true);
        // Polls up to 5000 times, 1 ms apart, so that the thread's start line lands in this
        // capture and not in the log checked below.
        for (int waited = 0; waited < 5000 && !start.contains("t_WindowAutoUpdateProcess: Start."); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    LogCapture log;
    onUserInterface([] { QTest::mouseClick(view(3), Qt::LeftButton, {}, QPoint(1, 1)); });
    // mouseClick is a press and a release, yet one line is expected: only the press logs.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"viewMouseDown: Graphic window (3) not initialized."});
    log.clear();
    pressMouse(3, Qt::RightButton);
    EXPECT_TRUE(RightButtonDown);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"viewMouseDown: Graphic window (3) not initialized."});
    releaseMouse(3, Qt::RightButton);
    log.clear();
    onUserInterface([] { QTest::keyPress(view(3), Qt::Key_A); });
    EXPECT_TRUE(KeyIsDown);
    onUserInterface([] { QTest::keyRelease(view(3), Qt::Key_A); });
    EXPECT_EQ(log.lines(), std::vector<std::string>{"viewKeyDown: Graphic window (3) not initialized."});
    EXPECT_EQ(MouseEventQueue.count(), 0u);
    EXPECT_EQ(KeyEventQueue.count(), 0u);
}

// While IgnoreEvents is set, the flags still change but nothing is queued or logged. After it is
// cleared, one click and one key click give one event each.
TEST_F(GraphicViewTest, IgnoredEventsLeaveNoEventAndNoLineButSetTheFlags) {
    t_InitWindow(2, 8, false, 64, 32, 0, 0, emptyFont(), true);
    WindowTable[2].IgnoreEvents = true;
    LogCapture log;
    pressMouse(2, Qt::LeftButton);
    EXPECT_TRUE(LeftButtonDown);
    releaseMouse(2, Qt::LeftButton);
    onUserInterface([] { QTest::keyClick(view(2), Qt::Key_B); });
    EXPECT_TRUE(test_support::withoutAutoUpdateLines(log)
                    .empty()); // the routine the first window starts may log meanwhile
    EXPECT_EQ(MouseEventQueue.count(), 0u);
    EXPECT_EQ(KeyEventQueue.count(), 0u);

    // The same input is forwarded once the window listens again.
    WindowTable[2].IgnoreEvents = false;
    onUserInterface([] { QTest::mouseClick(view(2), Qt::LeftButton, {}, QPoint(1, 1)); });
    onUserInterface([] { QTest::keyClick(view(2), Qt::Key_B); });
    EXPECT_EQ(MouseEventQueue.count(), 1u);
    EXPECT_EQ(KeyEventQueue.count(), 1u);
}

// The flags hold at most one button. A press replaces the other button's flag, and any release
// clears both, even the release of a button that was not down. The right press is queued with
// Index 2.
TEST_F(GraphicViewTest, RightAndLeftButtonsReplaceEachOtherAndAReleaseClearsBoth) {
    t_InitWindow(2, 8, false, 64, 32, 0, 0, emptyFont(), true);
    pressMouse(2, Qt::RightButton);
    EXPECT_TRUE(RightButtonDown);
    EXPECT_FALSE(LeftButtonDown);
    ASSERT_TRUE(MouseEventQueue.last().has_value());
    EXPECT_EQ(MouseEventQueue.last()->Index, 2);
    releaseMouse(2, Qt::RightButton);
    EXPECT_FALSE(RightButtonDown);
    EXPECT_FALSE(LeftButtonDown);

    pressMouse(2, Qt::RightButton);
    pressMouse(2, Qt::LeftButton);
    EXPECT_TRUE(LeftButtonDown);
    EXPECT_FALSE(RightButtonDown);
    pressMouse(2, Qt::RightButton);
    EXPECT_TRUE(RightButtonDown);
    EXPECT_FALSE(LeftButtonDown);
    releaseMouse(2, Qt::LeftButton);
    EXPECT_FALSE(RightButtonDown);
    EXPECT_FALSE(LeftButtonDown);
}

// The window is at (10, 20) and is 200 × 100. WindowX is 10 + x, and WindowY counts up from the
// bottom as 20 + 100 − y: (5, 7) gives 15 and 113, and (199, 99) gives 209 and 21. ClickX and
// ClickY are the view's own coordinates. A left click queues Kind 2 with Index 1.
TEST_F(GraphicViewTest, AClickIsPlacedFromTheLowerLeftOfTheContentAndInThePicture) {
    t_InitWindow(2, 8, false, 200, 100, 10, 20, emptyFont(), true);
    const struct {
        QPoint inView;
        std::int64_t windowX, windowY, clickX, clickY;
    } cases[] = {
        {QPoint(5, 7), 15, 113, 5, 7},
        {QPoint(0, 0), 10, 120, 0, 0},
        {QPoint(199, 99), 209, 21, 199, 99},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::to_string(item.inView.x()) + ", " + std::to_string(item.inView.y()));
        MouseEventQueue.clear();
        onUserInterface([&] { leftClickAt(view(2), item.inView); });
        ASSERT_EQ(MouseEventQueue.count(), 1u);
        const t_Event event = *MouseEventQueue.last();
        EXPECT_EQ(event.Kind, 2);
        EXPECT_EQ(event.Window, 2);
        EXPECT_EQ(event.Index, 1);
        EXPECT_EQ(event.WindowX, item.windowX);
        EXPECT_EQ(event.WindowY, item.windowY);
        EXPECT_EQ(event.ClickX, item.clickX);
        EXPECT_EQ(event.ClickY, item.clickY);
    }
}

// A modifier press sets its own flag, Alt mapping to OptionDown and Meta to CommandDown. It leaves
// KeyIsDown false, and its release clears the flag. No key event is queued.
TEST_F(GraphicViewTest, ModifierKeysOnlyUpdateTheirFlags) {
    t_InitWindow(2, 8, false, 64, 32, 0, 0, emptyFont(), true);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        std::atomic<bool>* flag;
    } cases[] = {
        {Qt::Key_Shift, Qt::ShiftModifier, &ShiftDown},
        {Qt::Key_Control, Qt::ControlModifier, &ControlDown},
        {Qt::Key_Alt, Qt::AltModifier, &OptionDown},
        {Qt::Key_Meta, Qt::MetaModifier, &CommandDown},
    };
    // As the window system reports them, a modifier key's event carries the state before it.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.key);
        onUserInterface([&] { QTest::keyPress(view(2), item.key, Qt::NoModifier); });
        EXPECT_TRUE(item.flag->load());
        EXPECT_FALSE(KeyIsDown);
        onUserInterface([&] { QTest::keyRelease(view(2), item.key, item.modifier); });
        EXPECT_FALSE(item.flag->load());
    }
    EXPECT_EQ(KeyEventQueue.count(), 0u);
}

// What a log line says about a window's VerticalBlank at the moment the line is written.
class VerticalBlankAtLine {
  public:
    // The sink records the window's VerticalBlank each time the exact line is written. The
    // destructor installs an empty sink, removing it.
    VerticalBlankAtLine(std::string line, std::uint8_t window) : line_(std::move(line)), window_(window) {
        setLogSink([this](std::string_view written) {
            if (written == line_) seen_.push_back(WindowTable[window_].VerticalBlank);
        });
    }
    ~VerticalBlankAtLine() { setLogSink({}); }
    std::vector<bool> seen() const { return seen_; }

  private:
    std::string line_;
    std::uint8_t window_;
    std::vector<bool> seen_; // written on the user-interface thread, read after a blocking hand-off
};

// With AutoUpdate off, only the explicit t_WindowUpdate redraws. While the refused image's line is
// written, VerticalBlank must be false, and once the update returns it must be true again. Window
// 0 goes back to depth 8 with publishGeometry, so later tests see a usable window.
TEST_F(GraphicViewTest, ARedrawClearsVerticalBlankWhileTheImageIsBuilt) {
    t_InitWindow(0, 8, true, 64, 32, 0, 0, emptyFont(), true);
    t_WindowVisible(0, true);
    WindowTable[0].AutoUpdate = false;
    {
        // Window 0 with a depth the renderer refuses: the refusal is written during the redraw.
        WindowTable[0].BitDepth = 12;
        WindowTable[0].publishGeometry();
        VerticalBlankAtLine observer("t_WindowImage: Illegal bit depth.", 0);
        t_WindowUpdate(0, false);
        ASSERT_FALSE(observer.seen().empty());
        EXPECT_FALSE(observer.seen().front());
        EXPECT_TRUE(WindowTable[0].VerticalBlank);
        WindowTable[0].BitDepth = 8;
        WindowTable[0].publishGeometry();
    }
    {
        // Window 3 shown before it was created: its image is refused during the redraw.
        t_WindowVisible(3, true);
        VerticalBlankAtLine observer("t_WindowImage: Graphic window #3 not initialized.", 3);
        t_WindowUpdate(3, false);
        ASSERT_FALSE(observer.seen().empty());
        EXPECT_FALSE(observer.seen().front());
        EXPECT_TRUE(WindowTable[3].VerticalBlank);
    }
}

// Window 2's memory is 64 bytes a row: rows 0 to 15 hold 0x80 and rows 16 to 31 hold 0x20, each
// byte painted as that grey. At twice the size, view row 28 shows picture row 14 and row 36 shows
// row 18. While hidden, the view keeps its old picture despite new memory, and it shows the new
// memory once visible again.
TEST_F(GraphicViewTest, PaintsThePictureScaledAndKeepsItWhileNoImageComes) {
    t_InitWindow(2, 8, false, 64, 32, 0, 0, emptyFont(), true);
    const t_Window& w = WindowTable[2];
    std::fill_n(VideoMemory.begin() + w.MemoryStart, 64 * 16, 0x80);
    std::fill_n(VideoMemory.begin() + w.MemoryStart + 64 * 16, 64 * 16, 0x20);
    // Written memory is only shown after noteVideoMemoryWritten.
    noteVideoMemoryWritten(); // as every writer does
    t_WindowVisible(2, true);
    QImage shown = grabView(2);
    ASSERT_EQ(shown.size(), QSize(64, 32));
    EXPECT_EQ(shown.pixel(10, 5), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(shown.pixel(63, 15), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(shown.pixel(0, 16), qRgb(0x20, 0x20, 0x20));
    EXPECT_EQ(shown.pixel(63, 31), qRgb(0x20, 0x20, 0x20));

    // A view twice the picture's size shows it scaled to the view.
    t_WindowSize(2, -1, -1, 128, 64);
    shown = grabView(2);
    ASSERT_EQ(shown.size(), QSize(128, 64));
    EXPECT_EQ(shown.pixel(20, 10), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(shown.pixel(20, 28), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(shown.pixel(20, 36), qRgb(0x20, 0x20, 0x20));
    EXPECT_EQ(shown.pixel(127, 63), qRgb(0x20, 0x20, 0x20));

    // Hidden, the window gives no image: the view keeps the picture it had.
    t_WindowVisible(2, false);
    std::fill_n(VideoMemory.begin() + w.MemoryStart, 64 * 32, 0xFF);
    noteVideoMemoryWritten();
    shown = grabView(2);
    EXPECT_EQ(shown.pixel(20, 10), qRgb(0x80, 0x80, 0x80));
    t_WindowVisible(2, true);
    shown = grabView(2);
    EXPECT_EQ(shown.pixel(20, 10), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(shown.pixel(20, 36), qRgb(0xFF, 0xFF, 0xFF));
}

} // namespace
