#include "shell/key_translation.h"

#include <QKeyEvent>

#include <array>

#include "events/input_state.h"
#include "shell/graphic_view.h"

namespace {

// X11 key codes (evdev + 8) to position codes; 127 where a key has none of its own.
constexpr std::array<std::int64_t, 256> x11Table = [] {
    std::array<std::int64_t, 256> table{};
    for (std::int64_t& entry : table) entry = UnknownKeyCode;
    const std::pair<int, std::int64_t> pairs[] = {
        {9, 53},    {10, 18},   {11, 19},   {12, 20},   {13, 21},   {14, 23},   {15, 22},   {16, 26},
        {17, 28},   {18, 25},   {19, 29},   {20, 27},   {21, 24},   {22, 51},   {23, 48},   {24, 12},
        {25, 13},   {26, 14},   {27, 15},   {28, 17},   {29, 16},   {30, 32},   {31, 34},   {32, 31},
        {33, 35},   {34, 33},   {35, 30},   {36, 36},   {38, 0},    {39, 1},    {40, 2},    {41, 3},
        {42, 5},    {43, 4},    {44, 38},   {45, 40},   {46, 37},   {47, 41},   {48, 39},   {49, 10},
        {51, 42},   {52, 6},    {53, 7},    {54, 8},    {55, 9},    {56, 11},   {57, 45},   {58, 46},
        {59, 43},   {60, 47},   {61, 44},   {63, 67},   {65, 49},   {67, 122},  {68, 120},  {69, 99},
        {70, 118},  {71, 96},   {72, 97},   {73, 98},   {74, 100},  {75, 101},  {76, 109},  {77, 71},
        {79, 89},   {80, 91},   {81, 92},   {82, 78},   {83, 86},   {84, 87},   {85, 88},   {86, 69},
        {87, 83},   {88, 84},   {89, 85},   {90, 82},   {91, 65},   {94, 50},   {95, 103},  {96, 111},
        {104, 76},  {106, 75},  {110, 115}, {111, 126}, {112, 116}, {113, 123}, {114, 124}, {115, 119},
        {116, 125}, {117, 121}, {119, 117},
    };
    for (const auto& [scan, code] : pairs) table[static_cast<std::size_t>(scan)] = code;
    return table;
}();

// Where there is no scan code (offscreen, QTest): by Qt's key, keypad keys by their modifier.
std::int64_t keyCodeFromQtKey(int key, bool keypad) {
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            static constexpr std::int64_t digits[] = {82, 83, 84, 85, 86, 87, 88, 89, 91, 92};
            return digits[key - Qt::Key_0];
        }
        switch (key) {
        case Qt::Key_Enter:
            return 76;
        case Qt::Key_Clear:
            return 71;
        case Qt::Key_Asterisk:
            return 67;
        case Qt::Key_Plus:
            return 69;
        case Qt::Key_Minus:
            return 78;
        case Qt::Key_Slash:
            return 75;
        case Qt::Key_Period:
            return 65;
        default:
            break;
        }
    }
    static constexpr std::int64_t letters[] = {0,  11, 8,  2,  14, 3, 5,  4,  34, 38, 40, 37, 46,
                                               45, 31, 35, 12, 15, 1, 17, 32, 9,  13, 7,  16, 6};
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return letters[key - Qt::Key_A];
    static constexpr std::int64_t numbers[] = {29, 18, 19, 20, 21, 23, 22, 26, 28, 25};
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return numbers[key - Qt::Key_0];
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        static constexpr std::int64_t functions[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
        return functions[key - Qt::Key_F1];
    }
    switch (key) {
    case Qt::Key_Escape:
        return 53;
    case Qt::Key_Minus:
        return 27;
    case Qt::Key_Equal:
        return 24;
    case Qt::Key_Backspace:
        return 51;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 48;
    case Qt::Key_BracketLeft:
        return 33;
    case Qt::Key_BracketRight:
        return 30;
    case Qt::Key_Return:
        return 36;
    case Qt::Key_Enter:
        return 76;
    case Qt::Key_Semicolon:
        return 41;
    case Qt::Key_Apostrophe:
        return 39;
    case Qt::Key_QuoteLeft:
        return 50;
    case Qt::Key_Backslash:
        return 42;
    case Qt::Key_Comma:
        return 43;
    case Qt::Key_Period:
        return 47;
    case Qt::Key_Slash:
        return 44;
    case Qt::Key_Space:
        return 49;
    case Qt::Key_Clear:
        return 71;
    case Qt::Key_Home:
        return 115;
    case Qt::Key_PageUp:
        return 116;
    case Qt::Key_Delete:
        return 117;
    case Qt::Key_End:
        return 119;
    case Qt::Key_PageDown:
        return 121;
    case Qt::Key_Left:
        return 123;
    case Qt::Key_Right:
        return 124;
    case Qt::Key_Down:
        return 125;
    case Qt::Key_Up:
        return 126;
    default:
        return UnknownKeyCode;
    }
}

std::string utf8(char32_t code) {
    return QString::fromUcs4(&code, 1).toStdString();
}

// With Num Lock off the keypad sends the navigation keys printed on its keys.
bool isKeypadNavigation(int key) {
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Clear:
        return true;
    default:
        return false;
    }
}

// Control codes come from the key and the modifiers, never from the text (which differs between
// X11 and synthetic events: X11 turns Control-3 into Escape and Control-8 into Delete).
std::string charactersOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool control = event.modifiers() & Qt::ControlModifier;
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z) return std::string(1, char(key - Qt::Key_A + 1));
    if (control && key >= Qt::Key_0 && key <= Qt::Key_9) return std::string(1, char('0' + key - Qt::Key_0));
    if (control) {
        switch (key) {
        case Qt::Key_At:
            return std::string(1, '\0');
        case Qt::Key_BracketLeft:
            return "\x1b";
        case Qt::Key_Backslash:
            return "\x1c";
        case Qt::Key_BracketRight:
            return "\x1d";
        case Qt::Key_AsciiCircum:
            return "\x1e";
        case Qt::Key_Underscore:
            return "\x1f";
        default:
            break;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return utf8(char32_t(0xF704 + (key - Qt::Key_F1)));
    if (key == Qt::Key_Backtab) return "\x19";
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return "\r";
    if (key == Qt::Key_Escape) return "\x1b";
    if (key == Qt::Key_Tab) return "\t";
    return event.text().toStdString();
}

} // namespace

std::int64_t keyCodeFromX11ScanCode(std::uint32_t scanCode) {
    return scanCode < x11Table.size() ? x11Table[scanCode] : UnknownKeyCode;
}

std::optional<KeyPress> translateKeyEvent(const QKeyEvent& event) {
    KeyPress press;
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    const std::uint32_t scanCode = event.nativeScanCode();
    if (keypad && isKeypadNavigation(event.key())) {
        // The middle key (Clear) has no navigation meaning; the others take the position of the
        // key they stand for, so Home acts as Home and not as keypad 7.
        if (event.key() == Qt::Key_Clear) return std::nullopt;
        press.keyCode = keyCodeFromQtKey(event.key(), false);
    } else {
        press.keyCode =
            scanCode != 0 ? keyCodeFromX11ScanCode(scanCode) : keyCodeFromQtKey(event.key(), keypad);
    }
    press.characters = charactersOf(event);
    press.modifiers = modifierFlagsOf(event.modifiers(), event.nativeModifiers(), keypad);
    return press;
}
