#pragma once
/// @file
/// The text terminal: printing with bitmap fonts into a window's grid, control codes, the cursor,
/// clearing and scrolling, display modes and framed boxes, redirection and reading the screen back.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/byte_strings.h"
#include "window/font.h"

/// @name Output and glyphs
/// @{
void t_PrintSymbol(std::uint8_t window, std::uint8_t code, std::uint8_t attribute, std::int64_t column,
                   std::int64_t line);                      ///< one glyph into one cell; no cursor move
void t_PrintSymbol(std::uint8_t window, std::uint8_t code); ///< at the cursor with TextColor
void t_PrintChar(std::uint8_t window, std::uint8_t code);   ///< through the display mode, then advance
void t_Print(std::uint8_t window, std::string_view text);   ///< UTF-8: one character per Unicode scalar
void t_Print(std::uint8_t window, const Text& text);        ///< one character per byte
void t_PrintSpc(std::uint8_t window, std::int64_t count);
void t_PrintTab(std::uint8_t window, std::int64_t column, std::uint8_t fill);
void t_PrintControl(std::uint8_t window, std::uint8_t code);
void t_WindowFont(std::uint8_t window, const t_Font& font);
bool t_KeyPause(std::int64_t code, bool wait); ///< the Control-S output pause

/// @}

/// @name Cursor, clearing and scrolling
/// @{
void t_Htab(std::uint8_t window, std::int64_t column); ///< counted from the area's first column
void t_Vtab(std::uint8_t window, std::int64_t line);   ///< a grid line
void t_CursorHome(std::uint8_t window);
void t_CursorEnd(std::uint8_t window);
void t_CursorRight(std::uint8_t window);
void t_CursorLeft(std::uint8_t window);
void t_CursorDown(std::uint8_t window);
void t_CursorUp(std::uint8_t window);
void t_Cr(std::uint8_t window);
void t_ClearEndOfLine(std::uint8_t window);
void t_ClearEndOfWindow(std::uint8_t window);
void t_ScrollUp(std::uint8_t window);
void t_ScrollDown(std::uint8_t window);
void t_InvertRect(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
void t_CursorDraw(std::uint8_t window);
void t_CursorOn(std::uint8_t window);
void t_CursorOff(std::uint8_t window);

/// @}

/// @name Display modes, areas, header and dialog
/// @{
struct DisplayModeResult {
    std::int64_t code = 0;  ///< the code to draw; negative when nothing is to be printed
    bool inverse = false;   ///< TextInverse in force after the character
    std::uint8_t color = 0; ///< TextColor in force after the character
};
void t_Normal(std::uint8_t window);
void t_Inverse(std::uint8_t window);
void t_Reverse(std::uint8_t window);
DisplayModeResult t_ApplyDisplayMode(std::uint8_t window, std::int64_t code);
void t_Area(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
void t_FullArea(std::uint8_t window);
void t_Header(std::uint8_t window, std::string_view left, std::string_view right);
void t_TextLine(std::uint8_t window);
void t_TextHline(std::uint8_t window, std::int64_t x1, std::int64_t x2, std::int64_t line, std::uint8_t code);
void t_TitleBar(std::uint8_t window, std::string_view title, std::int64_t width);
void t_Dialog(std::uint8_t window, std::string_view title, std::int64_t x1, std::int64_t y1, std::int64_t x2,
              std::int64_t y2);

/// @}

/// @name Line input
/// @{
std::string t_WaitKey(std::uint8_t window); ///< the next key's character; shows the cursor while waiting
std::string t_InputForm(std::uint8_t window, std::string_view prompt, std::string_view defaultText,
                        bool noWait, std::int64_t mode, std::int64_t maxCharacters);
void t_InputEdit(std::uint8_t window, std::int64_t key);
void t_InputInsert(std::uint8_t window, std::int64_t key);

/// @}

/// @name Redirection and capture
/// @{
void t_RedirectOutput(std::uint8_t window, std::int64_t mode); ///< 1 window, 2 standard output, else nowhere
std::string t_GetScreen(std::uint8_t window, std::string_view separator);

/// @}

/// @name The guard every operation runs first
/// @{

/// Logs "<name>: Window is not a graphic window." or "<name>: Window #n not initialized." and
/// answers false when the operation must not go on.
bool textGuard(const char* name, std::uint8_t window, bool needsTextMemory);
/// @}
