#pragma once
// What every libpng reader and writer here shares: the callbacks (nothing to flush, warnings ignored,
// an error leaves by the jump point that the calling function set) and the 16-colour palette.
#include <png.h>

#include <cstdint>

#include "window/window_table.h"

namespace png_common {
inline void flushNothing(png_structp) {} // the bytes go to memory or a sink that keeps them
inline void ignoreWarning(png_structp, png_const_charp) {}
inline void stopOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
inline png_color paletteEntry(std::int64_t number) {
    const t_RGBColor colour = t_PaletteColor(number);
    return png_color{colour.Red, colour.Green, colour.Blue};
}
} // namespace png_common
