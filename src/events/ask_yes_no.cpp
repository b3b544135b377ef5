/*
 * Reads one key and makes it an answer: 1 for J or Y, 0 for N, -1 for Escape, the default for
 * Return or Space, and -2 otherwise.
 */
#include "events/input_events.h"
#include "text/text.h"

std::int64_t t_AskYesNo(std::uint8_t window, std::int64_t defaultAnswer, bool echo) {
    if (echo) t_Print(window, std::string_view(" \b", 2));
    const std::string key = t_WaitKey(window);
    std::int64_t code = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    if (key.size() > 1) code = 256; // not an answer key
    // Lower-case letters are raised, so j, y and n count too.
    if (code >= 'a' && code <= 'z') code -= 32;
    std::int64_t answer = -2;
    if (code == 13 || code == 32)
        answer = defaultAnswer;
    else if (code == 27)
        answer = -1;
    else if (code == 'J' || code == 'Y')
        answer = 1;
    else if (code == 'N')
        answer = 0;
    if (echo) t_Print(window, answer == 1 ? "J" : "N");
    return answer;
}
