/*
 * Turns a key press into a key event on the key queue. The key position and the first character of
 * its text are looked up in a table, which gives a fixed value, no event at all, or falls back to
 * a general rule. That rule passes characters up to 255 unchanged and moves characters from 0xF704
 * up down to small values marked as function keys; other characters give no event. Modifier states
 * are updated on every press, and the queue's Pending flag is refreshed even when nothing is
 * queued.
 */
#include <optional>

#include "events/event_queues.h"
#include "events/input_events.h"
#include "events/input_state.h"
#include "platform/clock.h"
#include "text/text.h"
#include "tools/utf8.h"
#include "window/window.h"

namespace {

// The code of the first character of UTF-8 text, 0 when there is none or it is malformed.
std::int64_t firstCharacter(const std::string& text) {
    if (text.empty()) return 0;
    const Utf8Scalar first = readUtf8Scalar(text, 0);
    if (!first.valid) return 0;
    const std::int64_t code = first.code;
    // The first UTF-16 unit, as the key's text gives it: characters beyond U+FFFF start with a
    // surrogate, which no rule maps, rather than passing as function keys.
    if (code > 0xFFFF) return 0xD800 + ((code - 0x10000) >> 10);
    return code;
}

struct Mapping {
    // GeneralRule, the default, means the table did not decide; NoEvent means the key was
    // consumed.
    enum class Outcome { GeneralRule, Event, NoEvent } outcome = Outcome::GeneralRule;
    std::int64_t value = 0;
    bool cursorKey = false;
};

Mapping event(std::int64_t value, bool cursorKey = false) {
    return {Mapping::Outcome::Event, value, cursorKey};
}

// The key mapping table by key position. c may be replaced for the general rule.
Mapping mapKey(std::uint8_t window, std::int64_t keyCode, std::int64_t& c, std::uint64_t modifiers) {
    const bool option = modifiers & (1u << 19);
    const bool control = modifiers & (1u << 18);
    const bool shift = modifiers & (1u << 17);
    // Gives the value only when the character matches; otherwise the general rule sees c
    // unchanged.
    const auto when = [&](std::int64_t character, std::int64_t value) -> Mapping {
        return c == character ? event(value) : Mapping{};
    };
    switch (keyCode) {
    case 0:
        return when(0x00E5, 176);
    case 1:
        return when(0x201A, 168);
    case 2:
        return when(0x2202, 173);
    case 3:
        return when(0x0192, 130);
    case 4:
        return when(0x00AA, 131);
    case 7:
        return when(0x2248, 132);
    case 9:
        return when(0x221A, 253);
    case 10:
        // These rules fire only when the key brought no readable character, c being 0.
        return c == 0 ? event(94) : Mapping{};
    case 11:
        return when(0x222B, 222);
    case 13:
        return when(0x2211, 221);
    case 14:
        return when(0x20AC, 164);
    case 16:
        return when(0x03A9, 128);
    case 17:
        return when(0x2020, 189);
    case 19:
        return when(0x201C, 163);
    case 24:
        return c == 0 ? event(shift ? 96 : 180) : Mapping{};
    case 27:
        return when(0x00BF, 166);
    case 29:
        return when(0x2260, 172);
    case 32:
        return c == 0 ? event(175) : Mapping{};
    case 33:
        return when(0x2022, 184);
    case 34:
        return when(0x2044, 129);
    case 35:
        // One key position, two characters, each with its own value.
        return c == 0x03C0 ? event(240) : c == 0x220F ? event(208) : Mapping{};
    case 37:
        return c == 0x000C && option ? event(0) : Mapping{};
    case 38:
        return when(0x00BA, 183);
    case 40:
        return when(0x2206, 254);
    case 41:
        return when(0x0153, 190);
    case 42:
        return when(0x2018, 180);
    case 43:
        return when(0x221E, 255);
    case 44:
        return when(0x2013, 154);
    case 45:
        return c == 0 && option ? event(126) : Mapping{};
    case 47:
        return when(0x2026, 191);
    case 48:
        return when(0x0019, 20);
    case 50:
        return c == 0x2264 ? event(197) : c == 0x2265 ? event(198) : Mapping{};
    case 51:
        // Fixed values, whatever the character or modifiers.
        return event(127);
    case 71:
        return event(27);
    case 76:
        return event(13);
    case 82:
        return option ? event(216) : Mapping{};
    case 83:
        return option ? event(185) : Mapping{};
    case 84:
        return option ? event(178) : Mapping{};
    case 85:
        return option ? event(179) : Mapping{};
    case 86:
        return option ? event(170) : Mapping{};
    case 87:
        return option ? event(215) : Mapping{};
    case 88:
        return option ? event(186) : Mapping{};
    case 89:
    case 91:
    case 92: {
        const std::int64_t optionCharacter = keyCode == 89 ? 229 : keyCode == 91 ? 230 : 188;
        const std::int64_t redirection = keyCode == 89 ? 0 : keyCode == 91 ? 2 : 1;
        // With option the character is replaced, and the general rule then emits it: key 89 gives
        // 229.
        if (option) {
            c = optionCharacter;
            return {};
        }
        // With control the key only redirects output and queues nothing.
        if (control) {
            t_RedirectOutput(window, redirection);
            return {Mapping::Outcome::NoEvent, 0, false};
        }
        return {};
    }
    case 115:
        // true marks the value as coming from a cursor key.
        return event(2, true);
    case 116:
        return event(18, true);
    case 117:
        return event(7);
    case 119:
        return event(5, true);
    case 121:
        return event(3, true);
    case 123:
        return event(8, true);
    case 124:
        return event(21, true);
    case 125:
        return event(10, true);
    case 126:
        return event(11, true);
    default:
        return {};
    }
}

} // namespace

void t_KeyEventHandler(std::uint8_t window, const KeyPress& press) {
    const std::int64_t time = absoluteTimeMs();
    std::int64_t c = firstCharacter(press.characters);
    setModifierFlags(press.modifiers);
    std::optional<std::int64_t> value;
    bool cursorKey = false;
    bool functionKey = false;
    Mapping mapping;
    // Key codes outside 0 to 126 skip the table and go straight to the general rule.
    if (press.keyCode >= 0 && press.keyCode <= 126)
        mapping = mapKey(window, press.keyCode, c, press.modifiers);
    if (mapping.outcome == Mapping::Outcome::Event) {
        value = mapping.value;
        cursorKey = mapping.cursorKey;
    } else if (mapping.outcome == Mapping::Outcome::GeneralRule) {
        if (c <= 255) {
            value = c;
        } else if (c >= 0xF704) {
            // Example: 0xF704 becomes 0xF704 - 0xF683 = 129.
            value = c - 0xF683;
            functionKey = true;
        }
    }
    if (value) {
        t_Event event;
        event.Kind = 1;
        event.Index = press.keyCode;
        event.Description = press.characters;
        event.Value = *value;
        event.Window = window;
        event.Time = time;
        setEventModifiers(event, press.modifiers);
        // The function flag sits at bit 23, which setEventModifiers does not read.
        event.FnPressed = press.modifiers & ModifierFunction;
        event.CursorKeyPressed = cursorKey;
        event.FunctionKeyPressed = functionKey;
        KeyEventQueue.append(event);
    }
    // Refreshed after every press, also when no event was queued.
    KeyEventQueue.Pending = KeyEventQueue.count() > 0;
}
