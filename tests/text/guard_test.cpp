// The guard every text operation runs first: its two messages and which windows pass it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "text/text_fixture.h"

namespace {

using namespace text_test;

// One operation under test: its name as it must appear in each message, whether the guard also
// demands text memory, and a call on a given window.
struct Operation {
    const char* name;
    bool needsTextMemory;
    std::function<void(std::uint8_t)> call;
};

const std::vector<Operation>& operations() {
    // Built once on first use. t_Print appears twice, once per overload, and t_GetScreen is
    // expected to return an empty string when refused.
    static const std::vector<Operation> all{
        {"t_PrintSymbol", true, [](std::uint8_t w) { t_PrintSymbol(w, 'x'); }},
        {"t_PrintChar", true, [](std::uint8_t w) { t_PrintChar(w, 'x'); }},
        {"t_Print", true, [](std::uint8_t w) { t_Print(w, "x"); }},
        {"t_Print", true, [](std::uint8_t w) { t_Print(w, Text{{'x'}}); }},
        {"t_PrintSpc", true, [](std::uint8_t w) { t_PrintSpc(w, 2); }},
        {"t_PrintTab", true, [](std::uint8_t w) { t_PrintTab(w, 5, '.'); }},
        {"t_WindowFont", false, [](std::uint8_t w) { t_WindowFont(w, emptyFont()); }},
        {"t_Htab", true, [](std::uint8_t w) { t_Htab(w, 3); }},
        {"t_Vtab", true, [](std::uint8_t w) { t_Vtab(w, 2); }},
        {"t_CursorHome", true, [](std::uint8_t w) { t_CursorHome(w); }},
        {"t_CursorEnd", true, [](std::uint8_t w) { t_CursorEnd(w); }},
        {"t_CursorUp", true, [](std::uint8_t w) { t_CursorUp(w); }},
        {"t_CursorDown", true, [](std::uint8_t w) { t_CursorDown(w); }},
        {"t_CursorLeft", true, [](std::uint8_t w) { t_CursorLeft(w); }},
        {"t_CursorRight", true, [](std::uint8_t w) { t_CursorRight(w); }},
        {"t_Cr", true, [](std::uint8_t w) { t_Cr(w); }},
        {"t_ClearEndOfLine", true, [](std::uint8_t w) { t_ClearEndOfLine(w); }},
        {"t_ClearEndOfWindow", true, [](std::uint8_t w) { t_ClearEndOfWindow(w); }},
        {"t_ScrollUp", true, [](std::uint8_t w) { t_ScrollUp(w); }},
        {"t_ScrollDown", true, [](std::uint8_t w) { t_ScrollDown(w); }},
        {"t_InvertRect", true, [](std::uint8_t w) { t_InvertRect(w, 1, 1, 2, 2); }},
        {"t_CursorDraw", true, [](std::uint8_t w) { t_CursorDraw(w); }},
        {"t_CursorOn", true, [](std::uint8_t w) { t_CursorOn(w); }},
        {"t_CursorOff", true, [](std::uint8_t w) { t_CursorOff(w); }},
        {"t_RedirectOutput", false, [](std::uint8_t w) { t_RedirectOutput(w, 1); }},
        {"t_GetScreen", true, [](std::uint8_t w) { EXPECT_EQ(t_GetScreen(w, "\r"), ""); }},
    };
    return all;
}

using GuardTest = TextTest;

// Windows 8 and 255 are refused as not graphic windows, and 6 as never created. Window 1 exists
// without text memory, so only operations marked needsTextMemory refuse it.
TEST_F(GuardTest, EveryOperationRefusesOtherWindowsWithItsOwnName) {
    // Window 1 has no font and so no text memory; window 6 was never created.
    t_InitWindow(1, 8, false, 320, 64, 0, 0, emptyFont(), true);
    ASSERT_EQ(windowRecord(1).TextMemoryStart, -1);
    for (const Operation& operation : operations()) {
        SCOPED_TRACE(operation.name);
        LogCapture log;
        operation.call(8);
        operation.call(255);
        operation.call(6);
        operation.call(1);
        const std::string name = operation.name;
        std::vector<std::string> expected{name + ": Window is not a graphic window.",
                                          name + ": Window is not a graphic window.",
                                          name + ": Window #6 not initialized."};
        // t_WindowFont and t_RedirectOutput accept window 1 and log nothing for it.
        if (operation.needsTextMemory) expected.push_back(name + ": Window #1 not initialized.");
        EXPECT_EQ(linesOf(log), expected);
    }
}

// After the font is replaced by an empty one, the text memory stays. t_Print refuses the whole
// string with one line, and t_PrintSymbol refuses each call. t_PrintChar logs under
// t_PrintSymbol's name yet still moves the cursor one column, and no cell changes.
TEST_F(GuardTest, WindowWithoutGlyphData) {
    makeTextWindow(1, 24, 320, 64);
    t_WindowFont(1, emptyFont()); // the text memory stays, the glyphs are gone
    const std::vector<std::uint8_t> before = cells(1);
    LogCapture log;
    t_Print(1, "ab");
    t_PrintSymbol(1, 'a');
    t_PrintChar(1, 'a');
    EXPECT_EQ(linesOf(log), (std::vector<std::string>{"t_Print: Window #1 has no text font.",
                                                      "t_PrintSymbol: Window #1 not initialized.",
                                                      "t_PrintSymbol: Window #1 not initialized."}));
    EXPECT_EQ(cells(1), before);
    EXPECT_EQ(cursorOf(1), (Cursor{2, 1})); // t_PrintChar still advances
}

} // namespace
