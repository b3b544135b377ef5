// Line input in the manner of a BASIC INPUT statement: a prompt, an editable field, a mode that
// filters what may be typed, copy and paste through the pasteboard.
#include <algorithm>
#include <chrono>
#include <thread>

#include "events/event_queues.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "text/text.h"
#include "tools/numbers.h"
#include "tools/strings.h"
#include "tools/toolbox.h"
#include "tools/utf8.h"
#include "window/window_table.h"

namespace {

// The input text as Unicode scalars: positions in it are character positions.
std::u32string decode(std::string_view utf8) {
    return decodeUtf8(utf8);
}

bool isScalar(std::int64_t code) {
    return code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

std::string encode(const std::u32string& scalars) {
    return encodeUtf8(scalars);
}

std::string character(std::int64_t code) {
    return encode(std::u32string(1, isScalar(code) ? char32_t(code) : 0));
}

void echo(std::uint8_t window, t_Window& w, const std::string& text) {
    w.TextHpos = w.InputHpos;
    w.TextDisplayMode = 4;
    t_Print(window, text);
    w.TextDisplayMode = 0;
}

bool isDigit(std::int64_t code) {
    return code >= '0' && code <= '9';
}

// The text with every ESC, hexadecimal digits, GS sequence turned back into its character.
std::string decodeEscapes(const std::u32string& text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == 27) {
            std::size_t end = i + 1;
            std::int64_t code = 0;
            while (end < text.size() && end - i <= 8 && text[end] < 256 && HexValues[text[end]] >= 0) {
                code = code * 16 + HexValues[text[end]];
                ++end;
            }
            if (end > i + 1 && end < text.size() && text[end] == 29) {
                decoded.push_back(isScalar(code) ? char32_t(code) : 0);
                i = end;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return encode(decoded);
}

void copyInput(const t_Window& w) {
    platform::setClipboardText(decodeEscapes(decode(w.InputString)));
}

void pasteAsKeys() {
    std::string text;
    platform::runOnMainThread([&] { text = platform::clipboardText(); });
    std::u32string converted;
    for (char32_t code : decode(text)) {
        if (code > 255) {
            const Bytes digits = wordtohex(static_cast<std::uint16_t>(code % 65536));
            converted.push_back(27);
            for (std::uint8_t digit : digits) converted.push_back(digit);
            converted.push_back(29);
        } else {
            converted.push_back(code == 10 ? 13 : code);
        }
    }
    const std::u32string line = converted.substr(0, converted.find(U'\r'));
    for (char32_t code : line) {
        t_Event key;
        key.Kind = 1;
        key.Description = encode(std::u32string(1, code));
        key.Value = code;
        key.Window = 1;
        key.Time = absoluteTimeMs();
        KeyEventQueue.append(key);
    }
    KeyEventQueue.Pending = KeyEventQueue.count() > 0;
}

void enterCharacterCode(std::uint8_t window, const t_Window& w) {
    std::int64_t value = 0;
    for (int digits = 0; digits < 3; ++digits) {
        const std::u32string key = decode(t_WaitKey(window));
        const std::int64_t code = key.empty() ? 0 : key[0];
        if (!isDigit(code)) {
            if (digits == 0) return;
            break;
        }
        value = value * 10 + (code - '0');
    }
    const std::int64_t lowest = w.InputMode == 1 ? 1 : 32;
    if (value >= lowest && value <= 255) t_InputInsert(window, value);
}

} // namespace

std::string t_WaitKey(std::uint8_t window) {
    for (;;) {
        if (!KeyEventQueue.Pending) {
            t_CursorOn(window);
            while (!KeyEventQueue.Pending) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            t_CursorOff(window);
        }
        const std::optional<t_Event> key = KeyEventQueue.takeOldest();
        if (key && key->Value >= 0) return character(key->Value);
    }
}

std::string t_InputForm(std::uint8_t window, std::string_view prompt, std::string_view defaultText,
                        bool noWait, std::int64_t mode, std::int64_t maxCharacters) {
    if (!textGuard("t_InputForm", window, true)) return "";
    t_Window& w = WindowTable[window];
    w.TextDisplayMode = 4;
    t_Print(window, prompt);
    w.TextDisplayMode = 0;
    w.InputHpos = w.TextHpos;
    w.InputVpos = w.TextVpos;
    w.InputMode = mode;
    w.InputMaxCharacters = maxCharacters;
    const std::u32string initial = decode(defaultText);
    w.InputString = maxCharacters < 1 ? std::string()
                                      : encode(initial.substr(0, static_cast<std::size_t>(maxCharacters)));
    w.InputFinished = false;
    w.InputCursorPos = static_cast<std::int64_t>(decode(w.InputString).size());
    t_Print(window, w.InputString);
    if (!noWait) {
        std::int64_t key = 0;
        do {
            t_InputEdit(window, 31);
            const std::u32string typed = decode(t_WaitKey(window));
            key = typed.empty() ? 0 : typed[0];
            t_InputEdit(window, key);
        } while (key != 13 && key != 27);
        t_Cr(window);
    }
    return w.InputString;
}

void t_InputEdit(std::uint8_t window, std::int64_t key) {
    if (!textGuard("t_InputEdit", window, true)) return;
    t_Window& w = WindowTable[window];
    w.TextVpos = w.InputVpos;
    w.TextHpos = w.InputHpos + w.InputCursorPos;
    std::u32string text = decode(w.InputString);
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    const auto at = [&](std::int64_t position) { return text[static_cast<std::size_t>(position)]; };
    std::int64_t& cursor = w.InputCursorPos;
    cursor = std::clamp<std::int64_t>(cursor, 0, length);
    switch (key) {
    case 0:
        echo(window, w, w.InputString);
        w.TextHpos = w.InputHpos + cursor;
        break;
    case 1:
    case 2:
    case 11:
    case 18:
        cursor = 0;
        break;
    case 3:
    case 5:
    case 6:
    case 10:
        cursor = length;
        break;
    case 4:
        if (cursor < length) {
            ++cursor;
            while (cursor < length && at(cursor - 1) != U' ') ++cursor;
        }
        break;
    case 7:
        if (cursor < length) text.erase(static_cast<std::size_t>(cursor), 1);
        w.InputString = encode(text);
        echo(window, w, w.InputString + " ");
        break;
    case 8:
        --cursor;
        break;
    case 12:
        copyInput(w);
        break;
    case 13:
        w.InputFinished = true;
        break;
    case 19:
        if (cursor > 0) {
            --cursor;
            while (cursor > 0 && at(cursor - 1) != U' ') --cursor;
        }
        break;
    case 21:
        ++cursor;
        break;
    case 22:
        pasteAsKeys();
        break;
    case 24:
        text.erase(0, static_cast<std::size_t>(cursor));
        w.InputString = encode(text);
        cursor = 0;
        echo(window, w,
             encode((text + std::u32string(static_cast<std::size_t>(length), U' ')).substr(0, length)));
        break;
    case 26:
        w.InputString.clear();
        cursor = 0;
        w.TextHpos = w.InputHpos;
        t_PrintSpc(window, length);
        break;
    case 27: {
        w.InputString.clear();
        w.InputFinished = false;
        w.TextHpos = w.InputHpos;
        const Bytes blanks = bytefill(32, length);
        t_Print(window, Text{blanks});
        break;
    }
    case 30:
        enterCharacterCode(window, w);
        break;
    case 31:
        w.TextHpos = w.InputHpos + cursor;
        break;
    case 127:
        if (cursor > 0) text.erase(static_cast<std::size_t>(cursor - 1), 1);
        w.InputString = encode(text);
        --cursor;
        echo(window, w, w.InputString + " ");
        break;
    default:
        if (key >= 32) t_InputInsert(window, key);
        break;
    }
    cursor = std::clamp<std::int64_t>(cursor, 0, static_cast<std::int64_t>(decode(w.InputString).size()));
}

void t_InputInsert(std::uint8_t window, std::int64_t key) {
    if (!textGuard("t_InputInsert", window, true)) return;
    t_Window& w = WindowTable[window];
    std::u32string text = decode(w.InputString);
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    if (!(w.InputHpos + length < w.TextLastColumn && length < w.InputMaxCharacters)) return;
    std::int64_t code = key;
    const std::int64_t cursor = std::clamp<std::int64_t>(w.InputCursorPos, 0, length);
    const bool hasComma = text.find(U',') != std::u32string::npos;
    const bool hasE = text.find(U'e') != std::u32string::npos;
    const bool hasMinus = text.find(U'-') != std::u32string::npos;
    switch (w.InputMode) {
    case 2:
        if (!(isDigit(code) || (code == '-' && cursor == 0))) return;
        break;
    case 3:
        code = lowerasc(code);
        if (code == '.' || code == ',') {
            if (hasComma) return;
            code = ',';
        } else if (code == 'e') {
            if (hasE) return;
        } else if (code == '-') {
            if (!(cursor == 0 || text[static_cast<std::size_t>(cursor - 1)] == U'e')) return;
        } else if (!isDigit(code)) {
            return;
        }
        break;
    case 4:
        if (!(isDigit(code) || (code == '-' && cursor != 0 && !hasMinus))) return;
        break;
    default:
        if (code == 0) return;
        break;
    }
    text.insert(static_cast<std::size_t>(cursor), 1, isScalar(code) ? char32_t(code) : 0);
    w.InputString = encode(text);
    w.InputCursorPos = cursor + 1;
    echo(window, w, w.InputString);
}
