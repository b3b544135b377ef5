#pragma once
/// @file
/// Start-up of the toolbox: its character and hexadecimal tables, the random seed, and the beep.
#include <array>
#include <atomic>
#include <cstdint>

/// Written once by initqxtools on the user-interface thread before any program code runs; read-only after.
extern std::array<std::uint8_t, 256> UpperCaseTable; ///< Latin-1 code -> its upper-case code
extern std::array<std::uint8_t, 256> LowerCaseTable; ///< Latin-1 code -> its lower-case code
extern std::array<std::uint8_t, 16> HexDigits;       ///< '0'..'9', 'A'..'F'
extern std::array<int, 256> HexValues;               ///< digit value, or -1
extern std::atomic<bool> ToolsInitialized;           ///< set by initqxtools

void initqxtools(); ///< fills the tables and seeds the random numbers; once, at start-up
void beep();        ///< plays sysbeep.aif once, not while it plays; the alert beep if it cannot be loaded
