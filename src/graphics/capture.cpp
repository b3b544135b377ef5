#include "graphics/capture.h"

#include <cstring>

#include "graphics/graphics_internal.h"
#include "tools/log.h"

namespace {

struct BaseFormat {
    std::int64_t code = -1;
    std::int64_t bytesPerPixel = 0;
};

BaseFormat baseFormatOfDepth(std::int64_t bitDepth) {
    switch (bitDepth) {
    case 1:
        return {g_FormatMonochrome, 1};
    case 4:
        return {g_Format16Color, 1};
    case 8:
        return {g_FormatGrey, 1};
    case 16:
        return {g_FormatAGrey, 2};
    case 24:
        return {g_FormatRGBColor, 3};
    case 32:
        return {g_FormatARGBColor, 4};
    default:
        return {};
    }
}

// Copies columns x1 to x1 + count - 1 of one row. The readers g_Scrn and g_ScrnRGBColor give back
// exactly these values (15 or 0 for a bit, the nibble, the stored bytes; grey (3g) / 3 is g), so
// the record is the one a reader call per pixel builds.
void copyRow(const t_Window& w, const std::uint8_t* row, std::int64_t x1, std::int64_t count,
             std::uint8_t* out) {
    switch (w.BitDepth) {
    case 1:
        for (std::int64_t x = x1; x < x1 + count; ++x)
            *out++ = (row[x / 8] & (0x80u >> (x % 8))) != 0 ? 15 : 0;
        break;
    case 4:
        for (std::int64_t x = x1; x < x1 + count; ++x)
            *out++ = static_cast<std::uint8_t>(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
        break;
    default: {
        const std::int64_t bytes = w.BitDepth / 8;
        std::memcpy(out, row + x1 * bytes, static_cast<std::size_t>(count * bytes));
        break;
    }
    }
}

} // namespace

t_Graphic g_GetScreen(std::uint8_t window) {
    if (!graphicWindowGuard("g_GetScreen", window)) return emptyGraphic();
    const t_Window& w = WindowTable[window];
    return g_GetScreenRect(window, 0, 0, w.Width - 1, w.Height - 1);
}

t_Graphic g_GetScreenRect(std::uint8_t window, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                          std::int64_t y2) {
    if (!graphicWindowGuard("g_GetScreenRect", window)) return emptyGraphic();
    const t_Window& w = WindowTable[window];
    if (x2 >= w.Width) x2 = w.Width - 1;
    if (y2 >= w.Height) y2 = w.Height - 1;
    if (x1 < 0 || x2 < x1) {
        logLine("g_GetScreenRect", "Illegal x-value");
        return emptyGraphic();
    }
    if (y1 < 0 || y2 < y1) {
        logLine("g_GetScreenRect", "Illegal y-value");
        return emptyGraphic();
    }
    const BaseFormat format = baseFormatOfDepth(w.BitDepth);
    if (format.code < 0) {
        logLine("g_GetScreenRect", "Illegal window graphic format.");
        return emptyGraphic();
    }
    const std::int64_t width = x2 - x1 + 1;
    const std::int64_t height = y2 - y1 + 1;
    t_Graphic picture;
    picture.Format = format.code;
    picture.Size = width * height;
    picture.Width = width;
    picture.Height = height;
    picture.Aux1 = 1;
    picture.Aux2 = 1;
    picture.Reserved = 0;
    picture.Data.assign(static_cast<std::size_t>(width * height * format.bytesPerPixel), 0);
    const std::int64_t rowBytes = width * format.bytesPerPixel;
    for (std::int64_t y = y1; y <= y2; ++y)
        copyRow(w, graphicRow(w, y), x1, width, picture.Data.data() + (y - y1) * rowBytes);
    return picture;
}
