#pragma once
// The callbacks every libpng reader and writer here gives it: nothing to flush, warnings ignored, an
// error leaves by the jump point that the calling function set.
#include <png.h>

namespace png_callbacks {
inline void flushNothing(png_structp) {} // the bytes go to memory or a sink that keeps them
inline void ignoreWarning(png_structp, png_const_charp) {}
inline void stopOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
} // namespace png_callbacks
