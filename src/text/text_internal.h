#pragma once
// Helpers the files of the text terminal share; not part of its interface.
#include <cstdint>

#include "window/window.h"

// Writes a code to standard output as the character U+0000 + code, encoded in UTF-8.
void writeCodeToStandardOutput(std::uint8_t code);

// The character and the attribute that text memory holds for a cell of the grid.
inline std::uint8_t storedCharacter(const t_Window& w, std::int64_t column, std::int64_t line) {
    return VideoMemory[static_cast<std::size_t>(textCharacterAddress(w, column, line))];
}
inline std::uint8_t storedAttribute(const t_Window& w, std::int64_t column, std::int64_t line) {
    return VideoMemory[static_cast<std::size_t>(textCharacterAddress(w, column, line) +
                                                textColorPlaneOffset(w))];
}
