#pragma once
// The font generator's pieces: outline glyphs from a TrueType font, the frame and block glyphs drawn
// here, and a preview screen built from both.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fontmaker {

constexpr int kCellWidth = 16;
constexpr int kCellHeight = 32;
constexpr int kGlyphCount = 256;
constexpr std::size_t kGlyphBytes = std::size_t{kCellWidth} * kCellHeight;

using Glyphs = std::vector<std::uint8_t>; // kGlyphCount cells of kGlyphBytes grey bytes, code 0 first
using Cell = std::span<std::uint8_t, kGlyphBytes>;

Glyphs emptyGlyphs();
Cell glyphCell(Glyphs& glyphs, int code);

// Codes 32..126 and 160..255 from the font's Unicode characters of the same number; false if unreadable.
bool renderOutlineGlyphs(const std::string& fontPath, Glyphs& glyphs);
// Codes 0..31 and 127..159: box pieces, blocks, the title bar and its ends, symbols.
void drawGraphicGlyphs(Glyphs& glyphs);

// A screen of the text window as a grey image (P5 PGM); extra lines are printed in the status box.
bool writePreview(const std::string& path, const Glyphs& bold, const Glyphs& regular,
                  const std::vector<std::string>& extraLines);

} // namespace fontmaker
