// Drawing one glyph into one cell at every bit depth, and recording it in text memory.
#include <array>
#include <string>
#include <utility>

#include "text/text.h"
#include "text/text_internal.h"
#include "tools/log.h"
#include "window/window.h"

namespace {

// The name under which every message of this file is logged.
constexpr const char* PrintSymbolName = "t_PrintSymbol";
// The only font format value that drawIfDrawable draws.
constexpr std::int64_t FormatGrey = 2;

// Channels are ints so that mixing and squared distances never overflow as bytes would.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

void logNotInitialized(std::uint8_t window) {
    logLine(PrintSymbolName, "Window #" + std::to_string(window) + " not initialized.");
}

Rgb paletteRgb(int index) {
    const t_RGBColor colour = t_PaletteColor(index);
    return {colour.Red, colour.Green, colour.Blue};
}

// Each product is rounded down on its own, so coverage 0 gives the paper and 255 the ink exactly.
int mixChannel(int coverage, int ink, int paper) {
    // With coverage 128, ink 255 and paper 0, the ink part is 128*255/255 = 128 and the paper part
    // 127*0/255 = 0, giving 128.
    return (coverage * ink) / 255 + ((255 - coverage) * paper) / 255;
}

Rgb mix(int coverage, const Rgb& ink, const Rgb& paper) {
    return {mixChannel(coverage, ink.red, paper.red), mixChannel(coverage, ink.green, paper.green),
            mixChannel(coverage, ink.blue, paper.blue)};
}

// count cells of size pixels fit into limit pixels (count * size <= limit), without overflow.
bool fitsInto(std::int64_t count, std::int64_t size, std::int64_t limit) {
    // Dividing limit instead of multiplying keeps huge counts from overflowing; with count 81,
    // size 8 and limit 640, 640/8 = 80 fails. A size of zero or less always fits.
    return size <= 0 || count <= limit / size;
}

int greyLevel(const Rgb& colour) {
    // Unweighted average of the three channels, rounded down.
    return (colour.red + colour.green + colour.blue) / 3;
}

// Greys map to the four grey entries by their sum; other colours to the nearest entry, ties to the lower
// number.
std::uint8_t colourNumberFor(const Rgb& colour) {
    // An exact grey such as (100, 100, 100) has sum 300 and gives entry 5.
    if (colour.red == colour.green && colour.green == colour.blue) {
        const int sum = colour.red + colour.green + colour.blue;
        if (sum < 192) return 0;
        if (sum < 384) return 5;
        if (sum < 576) return 10;
        return 15;
    }
    // A colour whose distance to every entry is 65535 or more keeps entry 0.
    int bestDistance = 65535;
    std::uint8_t best = 0;
    for (int index = 0; index < 16; ++index) {
        const Rgb entry = paletteRgb(index);
        const int dr = colour.red - entry.red;
        const int dg = colour.green - entry.green;
        const int db = colour.blue - entry.blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(index);
        }
    }
    return best;
}

// One glyph's coverage bytes and where its cell sits in window pixels.
struct GlyphCell {
    const std::uint8_t* coverage = nullptr; // Width x Height bytes, row by row
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t x0 = 0; // the cell's top-left pixel
    std::int64_t y0 = 0;
};

// Calls plot(x, y, coverage) for every pixel of the cell.
template <typename Plot>
void forEachPixel(const GlyphCell& cell, Plot plot) {
    for (std::int64_t r = 0; r < cell.height; ++r) {
        // Row r of the glyph starts r*width bytes into the coverage data.
        const std::uint8_t* row = cell.coverage + r * cell.width;
        for (std::int64_t s = 0; s < cell.width; ++s) plot(cell.x0 + s, cell.y0 + r, int{row[s]});
    }
}

// What a coverage value gives, worked out once per glyph: a glyph uses few distinct values.
template <typename Value, typename Compute>
class PerCoverage {
  public:
    // Caches one value per coverage byte 0 to 255, computing each only on first use; the coverage
    // indexes the arrays directly.
    explicit PerCoverage(Compute compute) : compute_(compute) { known_.fill(false); }
    Value operator()(int coverage) {
        const auto index = static_cast<std::size_t>(coverage);
        if (!known_[index]) {
            values_[index] = compute_(coverage);
            known_[index] = true;
        }
        return values_[index];
    }

  private:
    Compute compute_;
    std::array<bool, 256> known_{};
    std::array<Value, 256> values_{};
};

// Lets Value be named while the type of the lambda is deduced.
template <typename Value, typename Compute>
PerCoverage<Value, Compute> perCoverage(Compute compute) {
    return PerCoverage<Value, Compute>(compute);
}

void drawGlyph(const t_Window& w, const GlyphCell& cell, int inkNumber, int paperNumber) {
    // Pixel offsets below are counted from the window's own block, row by row with Width pixels
    // per row.
    std::uint8_t* memory = VideoMemory.data() + w.MemoryStart;
    const std::int64_t width = w.Width;
    const Rgb ink = paletteRgb(inkNumber);
    const Rgb paper = paletteRgb(paperNumber);
    switch (w.BitDepth) {
    case 1: {
        // Eight pixels per byte, leftmost in the high bit; a pixel is set when its mixed colour
        // has grey level 128 or more. Pixel x = 10 is byte 1, bit 0x80 >> 2 = 0x20.
        auto isSet = perCoverage<bool>([&](int g) { return greyLevel(mix(g, ink, paper)) >= 128; });
        forEachPixel(cell, [&](std::int64_t x, std::int64_t y, int g) {
            std::uint8_t& byte = memory[y * (width / 8) + x / 8];
            const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
            byte = static_cast<std::uint8_t>(isSet(g) ? (byte | bit) : (byte & ~bit));
        });
        break;
    }
    case 4: {
        auto colourNumber =
            perCoverage<std::uint8_t>([&](int g) { return colourNumberFor(mix(g, ink, paper)); });
        forEachPixel(cell, [&](std::int64_t x, std::int64_t y, int g) {
            std::uint8_t& byte = memory[y * (width / 2) + x / 2];
            const std::uint8_t number = colourNumber(g);
            if (x % 2 == 0)
                byte = static_cast<std::uint8_t>((byte & 0x0F) | (number << 4));
            else
                byte = static_cast<std::uint8_t>((byte & 0xF0) | number);
        });
        break;
    }
    case 8:
    case 16: {
        // Depths 8 and 16 mix only the grey levels of ink and paper and write one byte per pixel,
        // the pixel's last; the first byte of a 16-bit pixel is not touched.
        const int inkGrey = greyLevel(ink);
        const int paperGrey = greyLevel(paper);
        auto grey = perCoverage<std::uint8_t>(
            [&](int g) { return static_cast<std::uint8_t>(mixChannel(g, inkGrey, paperGrey)); });
        const std::int64_t bytesPerPixel = w.BitDepth / 8;
        forEachPixel(cell, [&](std::int64_t x, std::int64_t y, int g) {
            memory[bytesPerPixel * (y * width + x) + bytesPerPixel - 1] = grey(g);
        });
        break;
    }
    case 24:
    case 32: {
        // Red, green and blue go to the pixel's last three bytes in that order.
        auto colour = perCoverage<Rgb>([&](int g) { return mix(g, ink, paper); });
        const std::int64_t bytesPerPixel = w.BitDepth / 8;
        const std::int64_t firstColour = bytesPerPixel - 3; // the alpha byte of depth 32 is kept
        forEachPixel(cell, [&](std::int64_t x, std::int64_t y, int g) {
            const Rgb mixed = colour(g);
            std::uint8_t* pixel = memory + bytesPerPixel * (y * width + x) + firstColour;
            pixel[0] = static_cast<std::uint8_t>(mixed.red);
            pixel[1] = static_cast<std::uint8_t>(mixed.green);
            pixel[2] = static_cast<std::uint8_t>(mixed.blue);
        });
        break;
    }
    default:
        break;
    }
}

void drawIfDrawable(const t_Window& w, std::uint8_t code, std::int64_t column, std::int64_t line, int ink,
                    int paper) {
    const t_Font& font = w.Font;
    // Codes outside the font's Start to End range draw nothing and log nothing.
    if (code < font.Start || code > font.End) return;
    if (font.Format != FormatGrey) {
        // Formats 0, 100 and 102 get one message, every other non-grey format the other; neither
        // draws.
        if (font.Format == 0 || font.Format == 100 || font.Format == 102)
            logLine(PrintSymbolName, "Font format must be uncompressed grey for text-printing.");
        else
            logLine(PrintSymbolName, "Illegal font format.");
        return;
    }
    if (font.Width < 1 || font.Height < 1) return;
    const std::int64_t glyphBytes = font.Width * font.Height;
    // A font whose data stops short of this glyph draws nothing for it.
    if ((code + 1) * glyphBytes > static_cast<std::int64_t>(font.Data.size())) return;
    // The glyph is found at code * glyphBytes, counting from code 0 rather than from Start; its
    // cell's top-left pixel is (column-1)*Width, (line-1)*Height.
    const GlyphCell cell{font.Data.data() + code * glyphBytes, font.Width, font.Height,
                         (column - 1) * font.Width, (line - 1) * font.Height};
    drawGlyph(w, cell, ink, paper);
    noteVideoMemoryWritten();
}

} // namespace

void t_PrintSymbol(std::uint8_t window, std::uint8_t code, std::uint8_t attribute, std::int64_t column,
                   std::int64_t line) {
    if (window > 7) {
        logLine(PrintSymbolName, "Window is not a graphic window.");
        return;
    }
    if (!MemoryInitialized) {
        logNotInitialized(window);
        return;
    }
    t_Window& w = WindowTable[window];
    const std::int64_t redirect = w.TextRedirectOutput;
    // On an unready window, output mode 2 still passes the code to standard output.
    if (!w.Initialized || w.TextMemoryStart < 0) {
        if (redirect == 2) writeCodeToStandardOutput(code);
        if (redirect == 1) logNotInitialized(window);
        return;
    }
    // Mode 2 only passes the code on: nothing is drawn and text memory is not written.
    if (redirect == 2) {
        writeCodeToStandardOutput(code);
        return;
    }
    // Only output mode 1 draws; other modes end here silently.
    if (redirect != 1) return;
    const t_Font& font = w.Font;
    if (font.Data.empty()) {
        logNotInitialized(window);
        return;
    }
    // The high nibble is the ink, the low one the paper: attribute 0x1E gives ink 1 and paper 14.
    int ink = attribute / 16;
    int paper = attribute % 16;
    if (w.TextInverse) std::swap(ink, paper);
    // The whole cell must lie within the window's pixels: column * font width at most Width, and
    // line * font height at most Height.
    if (column < 1 || !fitsInto(column, font.Width, w.Width) || line < 1 ||
        !fitsInto(line, font.Height, w.Height)) {
        logLine(PrintSymbolName, "Window #" + std::to_string(window) + " illegal coordinates (x = " +
                                     std::to_string(column) + ", y = " + std::to_string(line) + ").");
        return;
    }
    drawIfDrawable(w, code, column, line, ink, paper);
    // A font of another cell size than the grid's may reach cells the text memory does not hold.
    if (column > w.TextWidth || line > w.TextHeight) return;
    // Text memory records the code and the colours after inversion, which the scroll and invert
    // routines rely on.
    const auto cellAddress = static_cast<std::size_t>(textCharacterAddress(w, column, line));
    std::lock_guard lock(TextMemoryLock);
    VideoMemory[cellAddress] = code;
    VideoMemory[cellAddress + static_cast<std::size_t>(textColorPlaneOffset(w))] =
        static_cast<std::uint8_t>(ink * 16 + paper);
    noteVideoMemoryWritten();
}

// Prints at the cursor in the current colour and does not move the cursor.
void t_PrintSymbol(std::uint8_t window, std::uint8_t code) {
    if (!textGuard(PrintSymbolName, window, true)) return;
    const t_Window& w = WindowTable[window];
    t_PrintSymbol(window, code, w.TextColor, w.TextHpos, w.TextVpos);
}
