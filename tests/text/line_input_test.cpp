// Line input driven by key events in the queue, as the views would deliver them.
#include <gtest/gtest.h>

#include "support/event_builders.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QThread>

#include "events/event_queues.h"
#include "platform/platform.h"
#include "text/layout_fixture.h"

namespace {

class LineInputTest : public TextWindowTest {
  protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        // TextWindowTest::SetUp leaves the queues alone, so keys left over from an earlier test
        // would otherwise be typed into this test's first field.
        KeyEventQueue.clear();
    }
    static void type(std::initializer_list<std::int64_t> codes) {
        // This only queues the keys and reads nothing back. A test therefore types its whole input
        // first, and t_InputForm or t_GetKey then takes the keys from KeyEventQueue.
        for (std::int64_t code : codes) KeyEventQueue.append(keyEvent(code, kWindow));
    }
    static void type(const std::string& text) {
        // Each byte goes through unsigned char, so bytes 128 to 255 become key codes 128 to 255
        // rather than negative values.
        for (unsigned char c : text) type({c});
    }
    static std::string field(std::int64_t column, std::int64_t line, std::int64_t length) {
        // Reads the code plane cell by cell, so it shows what the form drew on the screen,
        // independent of the string it returned.
        std::string cells;
        for (std::int64_t i = 0; i < length; ++i) cells += static_cast<char>(code(column + i, line));
        return cells;
    }
};

TEST_F(LineInputTest, DecimalEntryEditsTheDefaultAndReturnEndsOnTheNextLine) {
    // The default 0,5 is kept and the typed e-3 lands after it. Return (13) ends the form, sets
    // InputFinished and moves the cursor to the first column of the next line, 4.
    moveTo(5, 3);
    type({'e', '-', '3', 13});
    EXPECT_EQ(t_InputForm(kWindow, "", "0,5", false, 3, 17), "0,5e-3");
    EXPECT_TRUE(window().InputFinished);
    EXPECT_EQ(field(5, 3, 6), "0,5e-3");
    EXPECT_EQ(cursor(), (Cursor{window().TextFirstColumn, 4}));
}

// The expected results show each mode's filter. Mode 3 lets one decimal separator through, as ',',
// and one exponent letter, as 'e'; it takes '-' only at the start or right after the e. Mode 2
// stops at its maximum of 8, and the code 2 key lets a '-' in ahead of the 1. Mode 4 takes one '-'
// between digits but none at either end. Mode 0 takes letters, 228 and a blank, and 228 comes back
// as the UTF-8 ä.
TEST_F(LineInputTest, ModeFiltersAcceptAndRefuseCharacters) {
    const struct {
        std::int64_t mode;
        std::int64_t max;
        std::vector<std::int64_t> keys;
        std::string result;
    } cases[] = {
        {3, 17, {'1', '.', '5', '.', ',', 'E', 'e', '-', '2'}, "1,5e-2"},
        {3, 17, {'-', '1', '-', 'x', 'e', '-', '-'}, "-1e-"},
        {2, 8, {'1', '2', '3', '4', '5', '6', '7', '8', '9'}, "12345678"},
        {2, 8, {'1', '-', 2, '-'}, "-1"},
        {4, 17, {'-', '1', '0', '-', '2', '0', '-'}, "10-20"},
        {0, 17, {'a', 'B', 228, ' '}, "aBä "},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.result);
        // Clearing per case keeps refused keys of one case from leaking into the next, and the
        // appended 13 gives each case a closing Return.
        KeyEventQueue.clear();
        moveTo(1, 2);
        for (std::int64_t key : item.keys) type({key});
        type({13});
        EXPECT_EQ(t_InputForm(kWindow, "? ", "", false, item.mode, item.max), item.result);
    }
}

TEST_F(LineInputTest, TheAreasLastColumnLimitsTheField) {
    // The max of 100 does not count here. From column 24 the field takes columns 24 to 39, 16
    // cells, one short of the area's last column 40, so 14 of the 30 sevens are refused.
    t_Area(kWindow, 1, 1, 40, 24);
    moveTo(24, 5);
    type(std::string(30, '7'));
    type({13});
    EXPECT_EQ(t_InputForm(kWindow, "", "", false, 2, 100), std::string(16, '7')); // columns 24 to 39
}

TEST_F(LineInputTest, EscapeReturnsNothingAndBlanksTheField) {
    moveTo(1, 6);
    type({'4', '2', 27});
    // The prompt 'Tiefe: ' takes columns 1 to 7, so the field starts at column 8. After Escape
    // (27) the five cells of the default 100 and the typed 42 are blank.
    EXPECT_EQ(t_InputForm(kWindow, "Tiefe: ", "100", false, 2, 8), "");
    EXPECT_FALSE(window().InputFinished);
    EXPECT_EQ(field(8, 6, 5), "     ");
}

TEST_F(LineInputTest, DeletesAtTheEdgesChangeNothing) {
    moveTo(1, 7);
    type({2, 127, 5, 7, 13});
    EXPECT_EQ(t_InputForm(kWindow, "", "abc", false, 0, 17), "abc");
    type({8, 127, 2, 7, 13}); // backspace inside, then forward delete at the start
    // The keys for the second form are queued before moveTo, which calls only t_Vtab and t_Htab.
    // They wait in the queue until the second t_InputForm reads them.
    moveTo(1, 8);
    EXPECT_EQ(t_InputForm(kWindow, "", "abcd", false, 0, 17), "bd");
}

TEST_F(LineInputTest, CharacterCodeEntry) {
    const struct {
        std::int64_t mode;
        std::vector<std::int64_t> keys;
        std::string result;
    } cases[] = {
        {0, {30, '6', '5', 13}, "A"}, // the Return ends the entry and is dropped; a second one ends the input
        {0, {30, '7', 'x'}, ""},      // 7 is below 32 outside mode 1; the x is dropped
        {1, {30, '7', 'x'}, "\x07"},
        {0, {30, 'q'}, ""}, // a first key that is not a digit inserts nothing
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.result);
        KeyEventQueue.clear();
        moveTo(1, 9);
        for (std::int64_t key : item.keys) type({key});
        type({13});
        EXPECT_EQ(t_InputForm(kWindow, "", "", false, item.mode, 17), item.result);
    }
}

TEST_F(LineInputTest, WordMovesStopAfterBlanks) {
    moveTo(1, 10);
    // With the fourth argument true, the test expects the call to return on an empty queue and
    // leave the field set up for single t_InputEdit calls.
    t_InputForm(kWindow, "", "ab cd ef", true, 0, 17);
    // Key 4 moves forward from 1, the b of 'ab' counting from 0, to 3. Key 19 moves back from 5,
    // the blank before 'ef', to 3. Both stop at the c just after a blank.
    window().InputCursorPos = 1;
    t_InputEdit(kWindow, 4);
    EXPECT_EQ(window().InputCursorPos, 3);
    window().InputCursorPos = 5;
    t_InputEdit(kWindow, 19);
    EXPECT_EQ(window().InputCursorPos, 3);
}

TEST_F(LineInputTest, PasteTypesTheFirstLineThroughTheModeFilter) {
    // The clipboard is set through runOnMainThread, the thread the Qt clipboard belongs to.
    platform::runOnMainThread([] { platform::setClipboardText("12\n34"); });
    moveTo(1, 11);
    t_InputForm(kWindow, "", "", true, 2, 8);
    t_InputEdit(kWindow, 22); // the pasted line arrives as typed keys
    while (KeyEventQueue.Pending) t_InputEdit(kWindow, t_GetKey());
    EXPECT_EQ(window().InputString, "12");
}

TEST_F(LineInputTest, CopyPutsTheTextOnThePasteboardWithEscapesDecoded) {
    // The pasteboard announces its change on the thread that changed it.
    QThread* changedOn = nullptr;
    QMetaObject::Connection watch;
    // The connection is made and later removed on the main thread. The lambda records the thread
    // on which dataChanged fires.
    platform::runOnMainThread([&] {
        watch = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                 [&] { changedOn = QThread::currentThread(); });
    });
    moveTo(1, 12);
    t_InputForm(kWindow, "", std::string("x\x1b") + "20AC\x1dy", true, 0, 17);
    // Key 12 copies the field. The escape 27, the hex digits 20AC and the closing 29 become the
    // single character U+20AC, so the pasteboard holds x€y in UTF-8. changedOn then shows that the
    // copy was set on the application's main thread, although t_InputEdit ran on the test thread.
    t_InputEdit(kWindow, 12);
    std::string copied;
    platform::runOnMainThread([&] {
        copied = platform::clipboardText();
        QObject::disconnect(watch);
    });
    EXPECT_EQ(copied, "x€y");
    EXPECT_EQ(changedOn, QCoreApplication::instance()->thread());
}

} // namespace
