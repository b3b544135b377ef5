#pragma once
// A text window as the program makes it: window 0, 24 bit, 1312 x 768 (82 x 24 cells), bold font.
#include <gtest/gtest.h>

#include <cstdint>

#include "text/text.h"
#include "text/text_fixture.h"
#include "window/window.h"

using text_test::Cursor;

class TextWindowTest : public ::testing::Test {
  protected:
    static constexpr std::uint8_t kWindow = 0;

    void SetUp() override {
        static const t_Font bold = t_LoadFontResource("MenloBold 16x32.font");
        ASSERT_FALSE(bold.Data.empty()) << "the bold font is missing from the resource folder";
        t_InitWindow(kWindow, 24, false, 1312, 768, 0, 16, bold, true);
        ASSERT_TRUE(window().Initialized);
        ASSERT_EQ(window().TextWidth, 82);
        ASSERT_EQ(window().TextHeight, 24);
        // These survive window creation; a test starts from the state of a fresh window layer.
        window().TextInverse = false;
        window().TextDisplayMode = 0;
    }

    static t_Window& window() { return WindowTable[kWindow]; }
    static std::uint8_t code(std::int64_t column, std::int64_t line) {
        return VideoMemory[static_cast<std::size_t>(textCharacterAddress(window(), column, line))];
    }
    static std::uint8_t attribute(std::int64_t column, std::int64_t line) {
        return VideoMemory[static_cast<std::size_t>(textCharacterAddress(window(), column, line) +
                                                    textColorPlaneOffset(window()))];
    }
    static void moveTo(std::int64_t column, std::int64_t line) {
        t_Vtab(kWindow, line);
        t_Htab(kWindow, column);
    }
    static Cursor cursor() { return {window().TextHpos, window().TextVpos}; }
};
