// A preview of the text window laid out as the program lays it out: a header with its rule, help
// text, and framed boxes with title bars, as white on black.
#include <cstdio>
#include <string_view>

#include "font_maker.h"

namespace fontmaker {

namespace {
constexpr int kColumns = 82;
constexpr int kLines = 24;

struct ScreenCell {
    int code = 32;
    bool inverse = false;
    const Glyphs* font = nullptr;
};

// The screen grid, columns and lines counting from 1; text arrives as UTF-8 and is shown in Latin-1.
class Screen {
  public:
    explicit Screen(const Glyphs& font)
        : cells_(kColumns * kLines, ScreenCell{32, false, &font}), font_(&font) {}

    void useFont(const Glyphs& font) { font_ = &font; }

    void put(int column, int line, int code, bool inverse = false) {
        if (column < 1 || column > kColumns || line < 1 || line > kLines) return;
        cells_[static_cast<std::size_t>((line - 1) * kColumns + column - 1)] =
            ScreenCell{code, inverse, font_};
    }

    int print(int column, int line, std::string_view utf8, bool inverse = false) {
        for (const int code : latin1(utf8)) put(column++, line, code, inverse);
        return column;
    }

    void header(int firstColumn, int lastColumn, int line, std::string_view left, std::string_view right) {
        const std::size_t gap = static_cast<std::size_t>(lastColumn - firstColumn + 1) - latin1(left).size() -
                                latin1(right).size();
        print(print(firstColumn, line, left) + static_cast<int>(gap), line, right);
    }

    void rule(int firstColumn, int lastColumn, int line) {
        for (int column = firstColumn; column <= lastColumn; ++column) put(column, line, 156);
    }

    void dialog(std::string_view title, int x1, int y1, int x2, int y2) {
        put(x1, y1, 139);
        titleBar(x1 + 1, y1, x2 - x1 - 1, title);
        put(x2, y1, 138);
        for (int line = y1 + 1; line < y2; ++line) {
            put(x1, line, 139);
            put(x2, line, 138);
        }
        for (int column = x1 + 1; column < x2; ++column) put(column, y2, 140);
    }

    bool writePgm(const std::string& path) const {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        std::fprintf(file, "P5\n%d %d\n255\n", kColumns * kCellWidth, kLines * kCellHeight);
        for (int y = 0; y < kLines * kCellHeight; ++y)
            for (int x = 0; x < kColumns * kCellWidth; ++x) {
                const ScreenCell& cell =
                    cells_[static_cast<std::size_t>((y / kCellHeight) * kColumns + x / kCellWidth)];
                const std::uint8_t grey =
                    (*cell.font)[static_cast<std::size_t>(cell.code) * kGlyphBytes +
                                 static_cast<std::size_t>((y % kCellHeight) * kCellWidth + x % kCellWidth)];
                std::fputc(cell.inverse ? 255 - grey : grey, file);
            }
        return std::fclose(file) == 0;
    }

  private:
    void titleBar(int column, int line, int width, std::string_view title) {
        std::vector<int> text = latin1(title);
        const std::size_t limit = width > 4 ? static_cast<std::size_t>(width - 4) : 0;
        if (text.size() > limit) text.resize(limit);
        const int shown = static_cast<int>(text.size()) + 2;
        const int rest = width - shown, left = (rest - 2) / 2;
        for (int i = 0; i < left; ++i) put(column++, line, 159);
        put(column++, line, 18);
        put(column++, line, 32, true);
        for (const int code : text) put(column++, line, code, true);
        put(column++, line, 32, true);
        put(column++, line, 19);
        for (int i = 0; i < rest - 2 - left; ++i) put(column++, line, 159);
    }

    static std::vector<int> latin1(std::string_view utf8) {
        std::vector<int> codes;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const auto byte = static_cast<unsigned char>(utf8[i]);
            if ((byte & 0xC0) == 0x80) continue; // the rest of a character shown as "?"
            if ((byte & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
                const int code = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
                codes.push_back(code < 256 ? code : 63);
            } else {
                codes.push_back(byte < 128 ? byte : 63);
            }
        }
        return codes;
    }

    std::vector<ScreenCell> cells_;
    const Glyphs* font_;
};
} // namespace

bool writePreview(const std::string& path, const Glyphs& bold, const Glyphs& regular,
                  const std::vector<std::string>& extraLines) {
    Screen screen(bold);
    screen.header(2, 81, 1, "Julia-Mengen für x^2-Lambda", "Korvitane 2025");
    screen.rule(2, 81, 2);
    screen.useFont(regular);
    screen.print(2, 3, "Wählen Sie im Menü Parameter einen Bildausschnitt mit der Maus aus.");
    screen.print(2, 4, "Größe, Übergänge, Ölfässer, Äpfel: ÄÖÜ äöü ß «Zoom» 12,5 € ¿¡ çñ ÿ Ø µ ° ±");
    screen.print(2, 5, "Abbruch mit der Escape-Taste; Ctrl-S hält die Ausgabe an. gjpqy_ {[()]} @#$%&*");
    for (int code = 0; code < 32; ++code) screen.put(2 + code * 2, 6, code);
    for (int code = 127; code < 160; ++code) screen.put(2 + (code - 127) * 2, 8, code);
    const int boxes[3][13] = {{9, 13, 20, 13, 10, 142, 154, 148, 154, 143, 151, 154, 152},
                              {15, 13, 17, 13, 16, 146, 154, 150, 154, 147, 157, 32, 157},
                              {11, 13, 21, 13, 12, 144, 154, 149, 154, 145, 153, 154, 158}};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 13; ++i) screen.put(70 + i, 6 + row, boxes[row][i]);
    screen.dialog("Status", 1, 9, 82, 13);
    int line = 10;
    screen.print(2, line++, "Bitte warten Sie, bis das Programm initialisiert ist...");
    for (const std::string& text : extraLines)
        if (line < 13) screen.print(2, line++, text);
    screen.dialog("Koordinaten", 1, 14, 41, 21);
    screen.print(2, 16, "  Z-Re-Min (links) : -2,25");
    screen.print(2, 17, "  Z-Re-Max (rechts): 0,75");
    screen.dialog("Parameter", 42, 14, 82, 21);
    screen.print(43, 16, "  Bildbreite       : 1280");
    screen.print(43, 17, "  Bildhöhe         : 800");
    screen.dialog("Ein sehr langer Titel, der nicht in den Kasten passt", 1, 22, 24, 24);
    screen.dialog("Box", 26, 22, 32, 24);
    return screen.writePgm(path);
}

} // namespace fontmaker
