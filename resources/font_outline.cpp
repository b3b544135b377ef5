// Outline glyphs: FreeType renders each character hinted and antialiased into its 16 x 32 cell.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

#include "font_maker.h"

namespace fontmaker {

namespace {
// At 26 pixels the advance is exactly 16 and every Latin-1 glyph spans 30 rows: accented capitals
// reach row 1, descenders row 30.
constexpr int kPixelSize = 26;
constexpr int kBaselineRow = 25; // first row below the baseline

bool isOutlineCode(int code) {
    return (code >= 32 && code <= 126) || code >= 160;
}

void copyBitmap(const FT_GlyphSlot slot, Cell cell) {
    const FT_Bitmap& bitmap = slot->bitmap;
    const int originX = static_cast<int>((kCellWidth * 64 - slot->advance.x) / 2 / 64);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = kBaselineRow - slot->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= kCellHeight) continue;
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = originX + slot->bitmap_left + static_cast<int>(column);
            if (x < 0 || x >= kCellWidth) continue;
            std::uint8_t& target = cell[static_cast<std::size_t>(y * kCellWidth + x)];
            target = std::max(target, static_cast<std::uint8_t>(source[column]));
        }
    }
}
} // namespace

Glyphs emptyGlyphs() {
    return Glyphs(kGlyphBytes * kGlyphCount, 0);
}

Cell glyphCell(Glyphs& glyphs, int code) {
    return Cell(glyphs.data() + static_cast<std::size_t>(code) * kGlyphBytes, kGlyphBytes);
}

bool renderOutlineGlyphs(const std::string& fontPath, Glyphs& glyphs) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    bool fine =
        FT_New_Face(library, fontPath.c_str(), 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, kPixelSize) == 0;
    for (int code = 0; fine && code < kGlyphCount; ++code) {
        if (!isOutlineCode(code)) continue;
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            std::fprintf(stderr, "make_font: cannot render U+%04X of %s\n", code, fontPath.c_str());
            fine = false;
            break;
        }
        copyBitmap(face->glyph, glyphCell(glyphs, code));
    }
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return fine;
}

} // namespace fontmaker
