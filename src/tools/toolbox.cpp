/*
 * Builds shared case-mapping and hex lookup tables and seeds the random generator. initqxtools
 * fills the tables in order and sets ToolsInitialized only after they are complete.
 */
#include "tools/toolbox.h"

#include <cstdlib>
#include <ctime>

#include "tools/log.h"

std::array<std::uint8_t, 256> UpperCaseTable{};
std::array<std::uint8_t, 256> LowerCaseTable{};
std::array<std::uint8_t, 16> HexDigits{};
std::array<int, 256> HexValues{};
std::atomic<bool> ToolsInitialized{false};

namespace {
bool isLatin1Lower(int code) {
    return (code >= 97 && code <= 122) || (code >= 224 && code <= 228) || (code >= 231 && code <= 246) ||
           (code >= 249 && code <= 252);
}

bool isLatin1Upper(int code) {
    return (code >= 65 && code <= 90) || (code >= 192 && code <= 196) || (code >= 199 && code <= 214) ||
           (code >= 217 && code <= 220);
}

void buildCaseTables() {
    for (int code = 0; code < 256; ++code) {
        // Bytes in the listed ranges move by 32 to the other case; every other byte maps to
        // itself.
        UpperCaseTable[code] = static_cast<std::uint8_t>(isLatin1Lower(code) ? code - 32 : code);
        LowerCaseTable[code] = static_cast<std::uint8_t>(isLatin1Upper(code) ? code + 32 : code);
    }
}

void buildHexTables() {
    for (int digit = 0; digit < 16; ++digit)
        HexDigits[digit] = static_cast<std::uint8_t>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    // -1 marks bytes that are not hex digits.
    HexValues.fill(-1);
    for (int digit = 0; digit < 16; ++digit) {
        HexValues[HexDigits[digit]] = digit;
        // Lower-case digits are found through LowerCaseTable, so the case tables must be built
        // first.
        HexValues[LowerCaseTable[HexDigits[digit]]] = digit;
    }
}
} // namespace

void initqxtools() {
    logLine("initqxtools", "Start.");
    buildCaseTables();
    buildHexTables();
    // Seeds srandom with the current time cut to 31 bits.
    srandom(static_cast<unsigned>(std::time(nullptr) & 0x7FFFFFFF));
    // The atomic store comes after all table writes, so a thread that reads the flag as true sees
    // the finished tables.
    ToolsInitialized = true;
    logLine("initqxtools", "End.");
}
