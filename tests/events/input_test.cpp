// Keys and clicks through the real views, as Qt delivers them, and what reaches the queues.
#include <gtest/gtest.h>

#include "support/event_builders.h"

#include <QTest>

#include <thread>

#include "events/event_queues.h"
#include "events/file_events.h"
#include "events/input_events.h"
#include "platform/platform.h"
#include "shell/app_delegate.h"
#include "shell/graphic_view.h"
#include "shell/key_translation.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "text/text.h"
#include "window/window.h"

namespace {

// Each test rebuilds window 1 at 640 x 400 and shows it, then empties both queues so that only its
// own events are seen.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t_InitWindow(1, 4, false, 640, 400, 0, 16, emptyFont(), true);
        t_WindowVisible(1, true);
        KeyEventQueue.clear();
        MouseEventQueue.clear();
    }
    static GraphicView* view() { return appDelegate()->t_View[1]; }
    static void onView(const std::function<void(GraphicView*)>& action) {
        platform::runOnMainThread([&] { action(view()); });
    }
    // Drains the key queue, oldest first.
    static std::vector<t_Event> keys() {
        std::vector<t_Event> events;
        while (std::optional<t_Event> key = KeyEventQueue.takeOldest()) events.push_back(*key);
        return events;
    }
};

// Each Qt key, with its modifiers, must give exactly one key event of kind 1 for window 1, with
// the listed value and flags. For example, Left gives 8 with the cursor-key flag, and F1 gives 129
// with the function-key flag.
TEST_F(InputTest, KeysArriveWithTheirMappedCodesAndFlags) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int64_t value;
        bool cursorKey;
        bool functionKey;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 13, false, false},
        {Qt::Key_Escape, Qt::NoModifier, 27, false, false},
        {Qt::Key_Backspace, Qt::NoModifier, 127, false, false},
        {Qt::Key_Delete, Qt::NoModifier, 7, false, false},
        {Qt::Key_Left, Qt::NoModifier, 8, true, false},
        {Qt::Key_Right, Qt::NoModifier, 21, true, false},
        {Qt::Key_Up, Qt::NoModifier, 11, true, false},
        {Qt::Key_Down, Qt::NoModifier, 10, true, false},
        {Qt::Key_Home, Qt::NoModifier, 2, true, false},
        {Qt::Key_End, Qt::NoModifier, 5, true, false},
        {Qt::Key_PageUp, Qt::NoModifier, 18, true, false},
        {Qt::Key_PageDown, Qt::NoModifier, 3, true, false},
        {Qt::Key_F1, Qt::NoModifier, 129, false, true},
        {Qt::Key_F3, Qt::NoModifier, 131, false, true},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, false, false},
        {Qt::Key_S, Qt::ControlModifier, 19, false, false},
        {Qt::Key_V, Qt::ControlModifier, 22, false, false},
        {Qt::Key_AsciiCircum, Qt::ControlModifier | Qt::ShiftModifier, 30, false, false},
        {Qt::Key_Backtab, Qt::ShiftModifier, 20, false, false},
    };
    for (const auto& item : cases) {
        // Failures are labelled with the key's readable name.
        SCOPED_TRACE(QKeySequence(item.key).toString().toStdString());
        onView([&](GraphicView* v) { QTest::keyClick(v, item.key, item.modifiers); });
        const std::vector<t_Event> events = keys();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Kind, 1);
        EXPECT_EQ(events[0].Value, item.value);
        EXPECT_EQ(events[0].Window, 1);
        EXPECT_EQ(events[0].CursorKeyPressed, item.cursorKey);
        EXPECT_EQ(events[0].FunctionKeyPressed, item.functionKey);
    }
}

// Plain characters keep their codes, and ö arrives as 246, its code point.
TEST_F(InputTest, TypedCharactersAndUmlautsKeepTheirCodes) {
    onView([](GraphicView* v) {
        QTest::keyClicks(v, "aZ5,");
        QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Odiaeresis, Qt::NoModifier, QString::fromUtf8("ö"));
        QCoreApplication::sendEvent(v, &umlaut);
        QKeyEvent emoji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("😀"));
        QCoreApplication::sendEvent(v, &emoji);
    });
    std::vector<std::int64_t> values;
    for (const t_Event& key : keys()) values.push_back(key.Value);
    EXPECT_EQ(values, (std::vector<std::int64_t>{'a', 'Z', '5', ',', 246})); // the emoji gives no event
}

// Control with keypad 8 switches window 1's text output redirect to 2, and keypad 9 switches it
// back to 1. Neither press becomes a key event.
TEST_F(InputTest, ControlWithKeypadEightRedirectsOutputAndQueuesNothing) {
    onView([](GraphicView* v) { QTest::keyClick(v, Qt::Key_8, Qt::ControlModifier | Qt::KeypadModifier); });
    EXPECT_EQ(WindowTable[1].TextRedirectOutput, 2);
    onView([](GraphicView* v) { QTest::keyClick(v, Qt::Key_9, Qt::ControlModifier | Qt::KeypadModifier); });
    EXPECT_EQ(WindowTable[1].TextRedirectOutput, 1);
    EXPECT_TRUE(keys().empty());
}

// A key press as the X server delivers it: its scan code and X11's text.
void sendX11Key(QWidget* view, Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
                const QString& text) {
    // Both press and release carry the scan code and text, as they would arrive from X11.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
    QCoreApplication::sendEvent(view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, text);
    QCoreApplication::sendEvent(view, &release);
}

// Control with a digit must give the digit, even when X11's text is a control character. Keypad
// keys without Num Lock must give the same values as the cursor keys: Home 2, Left 8, Page Down 3,
// Delete 7. Num Lock itself and keypad 5 without Num Lock give nothing.
TEST_F(InputTest, X11KeysNumLockKeypadAndControlDigits) {
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        quint32 scan;
        QString text;
        std::vector<std::int64_t> values;
    } cases[] = {
        {"Num Lock switches the keypad only", Qt::Key_NumLock, Qt::NoModifier, 77, "", {}},
        {"Control-3 is not Escape", Qt::Key_3, Qt::ControlModifier, 12, "\x1b", {'3'}},
        {"Control-8 is not Delete", Qt::Key_8, Qt::ControlModifier, 17, "\x7f", {'8'}},
        {"Control-2 is not NUL", Qt::Key_2, Qt::ControlModifier, 11, QString(QChar(0)), {'2'}},
        {"Control-S", Qt::Key_S, Qt::ControlModifier, 39, "\x13", {19}},
        {"keypad 7 with Num Lock", Qt::Key_7, keypad, 79, "7", {'7'}},
        {"keypad plus", Qt::Key_Plus, keypad, 86, "+", {'+'}},
        {"keypad comma with Num Lock", Qt::Key_Comma, keypad, 91, ",", {','}},
        {"keypad Enter", Qt::Key_Enter, keypad, 104, "\r", {13}},
        {"keypad 7 without Num Lock is Home", Qt::Key_Home, keypad, 79, "", {2}},
        {"keypad 4 without Num Lock is Left", Qt::Key_Left, keypad, 83, "", {8}},
        {"keypad 3 without Num Lock is Page Down", Qt::Key_PageDown, keypad, 81, "", {3}},
        {"keypad comma without Num Lock is Delete", Qt::Key_Delete, keypad, 91, "", {7}},
        {"keypad 5 without Num Lock is nothing", Qt::Key_Clear, keypad, 84, "", {}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        onView([&](GraphicView* v) { sendX11Key(v, item.key, item.modifiers, item.scan, item.text); });
        std::vector<std::int64_t> values;
        for (const t_Event& key : keys()) values.push_back(key.Value);
        EXPECT_EQ(values, item.values);
    }
}

TEST_F(InputTest, NumLockWhileTypingKeepsTheField) {
    // The font is loaded once and kept for later runs of this test.
    static const t_Font font = t_LoadFontResource("MenloRegular 16x32.font");
    // Window 1 is rebuilt with this font so that t_InputForm has a text field to edit.
    t_InitWindow(1, 8, false, 640, 400, 0, 0, font, true);
    onView([](GraphicView* v) {
        sendX11Key(v, Qt::Key_1, Qt::KeypadModifier, 87, "1");
        sendX11Key(v, Qt::Key_NumLock, Qt::NoModifier, 77, "");
        sendX11Key(v, Qt::Key_2, Qt::NoModifier, 11, "2");
        sendX11Key(v, Qt::Key_Return, Qt::NoModifier, 36, "\r");
    });
    // The keys are queued before the input form is opened. Keypad 1, then Num Lock, then 2 and
    // Return must give "12", so toggling Num Lock neither ends nor clears the field.
    EXPECT_EQ(t_InputForm(1, "", "", false, 2, 8), "12");
}

// View coordinates map one-to-one to picture coordinates, and each single click has Index 1.
TEST_F(InputTest, ClicksGivePictureCoordinatesWithTheBorderOutside) {
    // The view is 640 x 400 at the border offset; the window's content is 16 points taller above and below.
    const struct {
        QPoint inView;
        std::int64_t clickX;
        std::int64_t clickY;
    } cases[] = {
        {{1, 1}, 1, 1}, // QPoint(0, 0) would mean the view's centre to QTest
        {{639, 399}, 639, 399},
        {{10, 200}, 10, 200},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.clickX);
        onView([&](GraphicView* v) { QTest::mouseClick(v, Qt::LeftButton, {}, item.inView); });
        const std::optional<t_Event> click = MouseEventQueue.takeOldest();
        ASSERT_TRUE(click);
        EXPECT_EQ(click->Kind, 2);
        EXPECT_EQ(click->Window, 1);
        EXPECT_EQ(click->ClickX, item.clickX);
        EXPECT_EQ(click->ClickY, item.clickY);
        EXPECT_EQ(click->Index, 1);
    }
}

// The picture coordinates are derived from window coordinates here, not view coordinates. A y of
// 799.7 gives row 1 and a y of 0.2 gives -2. An x of 1280, at the right edge, gives -2.
TEST_F(InputTest, PictureCoordinatesFollowTheWindowCoordinates) {
    // Window 1 as the program makes it: 1280 x 800, no borders.
    t_InitWindow(1, 4, false, 1280, 800, 0, 0, emptyFont(), true);
    const struct {
        double x, y;
        std::int64_t clickX, clickY;
    } cases[] = {
        {0.5, 799.7, 0, 1},
        {10, 0.2, 10, -2},
        {1280, 400, -2, 400},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.y);
        platform::runOnMainThread([&] { t_MouseEventHandler(1, MousePress{1, 0}, item.x, item.y); });
        const std::optional<t_Event> click = MouseEventQueue.takeOldest();
        ASSERT_TRUE(click);
        EXPECT_EQ(click->ClickX, item.clickX);
        EXPECT_EQ(click->ClickY, item.clickY);
    }
    // A click into the top border of a window with a border is above the picture.
    t_InitWindow(2, 4, false, 640, 400, 0, 16, emptyFont(), true);
    // Window 2 has a 16-point border, so its window is 432 high, and y = 430 falls inside the top
    // border band, which gives -1.
    platform::runOnMainThread([] { t_MouseEventHandler(2, MousePress{1, 0}, 5, 430); });
    EXPECT_EQ(MouseEventQueue.takeOldest()->ClickY, -1);
}

// A click into window 3, which was never initialized, only logs a message. A click into window 1
// while it ignores events queues nothing.
TEST_F(InputTest, ClicksIntoUncreatedOrIgnoringWindowsQueueNothing) {
    LogCapture log;
    platform::runOnMainThread(
        [] { QTest::mouseClick(appDelegate()->t_View[3], Qt::LeftButton, {}, QPoint(1, 1)); });
    EXPECT_TRUE(log.contains("viewMouseDown: Graphic window (3) not initialized."));
    WindowTable[1].IgnoreEvents = true;
    onView([](GraphicView* v) { QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(1, 1)); });
    EXPECT_EQ(MouseEventQueue.count(), 0u);
}

// t_AskYesNo answers from one queued key. Return, space, j and Y give 1, while n and N give 0.
// Escape gives -1, and any other key gives -2.
TEST_F(InputTest, AskYesNoAnswers) {
    const struct {
        std::int64_t key;
        std::int64_t answer;
    } cases[] = {{13, 1}, {' ', 1}, {'j', 1}, {'Y', 1}, {'n', 0}, {'N', 0}, {'x', -2}, {27, -1}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.key);
        KeyEventQueue.append(keyEvent(item.key));
        EXPECT_EQ(t_AskYesNo(1, 1, false), item.answer);
    }
}

// All four paths are posted before any is taken, so the events come back in posting order as kind
// 4, each carrying its path. The value reports the kind of path: 1 for a file, 2 for a folder, 0
// for a missing path and -1 for an empty one.
TEST(FileEvents, PathsBecomeEventsWithTheirKind) {
    TempFolder folder;
    const std::string file = folder.file("a.korviparam");
    // Opening the file for writing and closing it again leaves an empty file, so the first path
    // exists as a regular file.
    FILE* handle = std::fopen(file.c_str(), "w");
    std::fclose(handle);
    const struct {
        std::string path;
        std::int64_t value;
    } cases[] = {{file, 1}, {folder.path().string(), 2}, {folder.file("missing"), 0}, {"", -1}};
    for (const auto& item : cases) t_PostFileEvent(item.path, 0);
    for (const auto& item : cases) {
        SCOPED_TRACE(item.path);
        const std::optional<t_Event> event = FileEventQueue.takeOldest();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->Kind, 4);
        EXPECT_EQ(event->Description, item.path);
        EXPECT_EQ(event->Value, item.value);
    }
    EXPECT_FALSE(FileEventQueue.Pending);
}

// Each X11 scan code must map to its listed key position; scan code 200 is expected to give 127.
TEST(KeyTranslation, X11ScanCodesGiveKeyPositions) {
    const struct {
        std::uint32_t scan;
        std::int64_t code;
    } cases[] = {{38, 0},  {39, 1},  {22, 51}, {119, 117}, {113, 123}, {104, 76}, {77, 71},  {79, 89},
                 {80, 91}, {81, 92}, {90, 82}, {49, 10},   {94, 50},   {29, 16},  {200, 127}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.scan);
        EXPECT_EQ(keyCodeFromX11ScanCode(item.scan), item.code);
    }
}

} // namespace
