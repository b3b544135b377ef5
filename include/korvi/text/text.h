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
void t_PrintSpc(std::uint8_t window, std::int64_t count);   ///< count spaces through t_PrintChar
/// fill up to column (cursor counted from 1); nothing when the cursor is there or beyond.
void t_PrintTab(std::uint8_t window, std::int64_t column, std::uint8_t fill);
/// Carries out a control code (7 beep, 8 left, 10 down, 11 and 12 clearing, 13 return, 14 normal,
/// 15 inverse, 17 reverse, 18 first column, 19 and 20 display mode ...); output redirected to standard output
/// gets the code.
void t_PrintControl(std::uint8_t window, std::uint8_t code);
void t_WindowFont(std::uint8_t window, const t_Font& font); ///< the font of later printing; the grid stays
bool t_KeyPause(std::int64_t code, bool wait);              ///< the Control-S output pause

/// @}

/// @name Cursor, clearing and scrolling
/// @{
void t_Htab(std::uint8_t window, std::int64_t column); ///< counted from the area's first column
void t_Vtab(std::uint8_t window, std::int64_t line);   ///< a grid line
void t_CursorHome(std::uint8_t window);                ///< to the area's first column and line
void t_CursorEnd(std::uint8_t window);                 ///< to the area's last column and line
void t_CursorRight(std::uint8_t window);               ///< past the last column: t_Cr
void t_CursorLeft(std::uint8_t window);       ///< before the first column: the last column of the line above
void t_CursorDown(std::uint8_t window);       ///< below the last line the area scrolls up
void t_CursorUp(std::uint8_t window);         ///< above the first line the area scrolls down
void t_Cr(std::uint8_t window);               ///< first column of the next line; scrolls at the last
void t_ClearEndOfLine(std::uint8_t window);   ///< blanks from the cursor to the area's last column
void t_ClearEndOfWindow(std::uint8_t window); ///< the same, then every area line below; cursor stays
void t_ScrollUp(std::uint8_t window);   ///< the area one line up, a blank last line; not under ScrollLock
void t_ScrollDown(std::uint8_t window); ///< the area one line down, a blank first line; not under ScrollLock
/// Exchanges ink and paper of the cells x1..x2, y1..y2 of the grid; nothing for a rectangle outside it.
void t_InvertRect(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
void t_CursorDraw(std::uint8_t window); ///< inverts the cursor's cell
/// Cursor levels count: the cursor shows from level 1 on, so each t_CursorOn needs its t_CursorOff.
void t_CursorOn(std::uint8_t window);
void t_CursorOff(std::uint8_t window); ///< one level down; hidden again at level 0

/// @}

/// @name Display modes, areas, header and dialog
/// @{

/// What the display mode makes of one character.
struct DisplayModeResult {
    std::int64_t code = 0;  ///< the code to draw; negative when nothing is to be printed
    bool inverse = false;   ///< TextInverse in force after the character
    std::uint8_t color = 0; ///< TextColor in force after the character
};
void t_Normal(std::uint8_t window);  ///< later text not inverted
void t_Inverse(std::uint8_t window); ///< later text inverted: ink and paper exchanged
void t_Reverse(std::uint8_t window); ///< toggles inversion
/// The code to draw in the window's display mode (0 as it is, 1 upper half of the font, 2 graphic glyphs,
/// 3 control codes inverse, 4 control codes in colour 1, 99 escape sequences).
DisplayModeResult t_ApplyDisplayMode(std::uint8_t window, std::int64_t code);
/// The text area: columns x1..x2 and lines y1..y2 of the grid, each pair taken only when it lies inside
/// the grid; then t_CursorHome.
void t_Area(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
void t_FullArea(std::uint8_t window); ///< the whole grid; the cursor stays
/// left and right justified across the area's width on the cursor's line, without scrolling.
void t_Header(std::uint8_t window, std::string_view left, std::string_view right);
void t_TextLine(std::uint8_t window); ///< a rule from the cursor to the area's end, then t_Cr
/// code in the cells x1..x2 of line with TextColor; the cursor stays.
void t_TextHline(std::uint8_t window, std::int64_t x1, std::int64_t x2, std::int64_t line, std::uint8_t code);
/// A bar of width cells at the cursor with title inverted in its middle, cut to width - 4 characters.
void t_TitleBar(std::uint8_t window, std::string_view title, std::int64_t width);
/// A framed box from (x1, y1) to (x2, y2) with title in its top edge; the text area becomes its inside.
void t_Dialog(std::uint8_t window, std::string_view title, std::int64_t x1, std::int64_t y1, std::int64_t x2,
              std::int64_t y2);

/// @}

/// @name Line input
/// @{
std::string t_WaitKey(std::uint8_t window); ///< the next key's character; shows the cursor while waiting
/// Prints prompt, then edits a line that starts as defaultText until Return or Escape and gives it;
/// noWait: only shows it. mode: 2 integer, 3 real, 4 digits with one inner "-", else any character;
/// at most maxCharacters characters.
std::string t_InputForm(std::uint8_t window, std::string_view prompt, std::string_view defaultText,
                        bool noWait, std::int64_t mode, std::int64_t maxCharacters);
void t_InputEdit(std::uint8_t window, std::int64_t key); ///< one key of line editing: moves, deletes, inserts
/// key at the input cursor when the mode allows it.
void t_InputInsert(std::uint8_t window, std::int64_t key);

/// @}

/// @name Redirection and capture
/// @{
void t_RedirectOutput(std::uint8_t window, std::int64_t mode); ///< 1 window, 2 standard output, else nowhere
/// The grid's characters as UTF-8, separator after each line.
std::string t_GetScreen(std::uint8_t window, std::string_view separator);

/// @}

/// @name The guard every operation runs first
/// @{

/// Logs "<name>: Window is not a graphic window." or "<name>: Window #n not initialized." and
/// answers false when the operation must not go on.
bool textGuard(const char* name, std::uint8_t window, bool needsTextMemory);
/// @}
