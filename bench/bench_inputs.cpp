/*
 * Builds the two codec benchmark inputs, each once on first request, and returns references to the
 * cached bytes: a nibble-packed escape-time picture and a noisy RGB gradient. Both come from fixed
 * formulas and a fixed seed, so every run sees identical bytes.
 */
#include "bench_inputs.h"

#include <cstdint>

#include "tools/bit_packing.h"

namespace {

constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 800;
constexpr int kDepth = 256;
constexpr std::size_t kRgbBytes = 4194300;
constexpr int kRgbWidth = 1024;

// Colour number of the escape time, 0 inside the set, as the program colours its pictures.
std::uint8_t escapeColour(double re, double im) {
    double x = 0.0;
    double y = 0.0;
    for (int iteration = 1; iteration <= kDepth; ++iteration) {
        const double xx = x * x;
        const double yy = y * y;
        // Colours run 1..15: iteration 15 gives 1 and iteration 16 gives 2.
        if (xx + yy > 4.0) return static_cast<std::uint8_t>(1 + iteration % 15);
        y = 2.0 * x * y + im;
        x = xx - yy + re;
    }
    return 0;
}

Bytes buildPackedPicture() {
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    for (int row = 0; row < kPictureHeight; ++row) {
        const double im = 1.2 - 2.4 * row / kPictureHeight;
        for (int column = 0; column < kPictureWidth; ++column)
            pixels.push_back(escapeColour(-2.2 + 3.4 * column / kPictureWidth, im));
    }
    return binarynibbletopackednibble(pixels, kPictureWidth);
}

Bytes buildRgbGradient() {
    Bytes bytes;
    bytes.reserve(kRgbBytes);
    // With a fixed seed the noise repeats on every run, and noise >> 30 adds 0..3 to each byte.
    std::uint32_t noise = 12345;
    for (std::size_t pixel = 0; bytes.size() < kRgbBytes; ++pixel) {
        const std::size_t x = pixel % kRgbWidth;
        const std::size_t y = pixel / kRgbWidth;
        // The bases wrap on the cast to 8 bits; for example, pixel 2050 is x 2, y 2, with bases 0,
        // 0, 0.
        const std::size_t base[3] = {x / 4, y / 6, (x + y) / 9};
        for (int channel = 0; channel < 3 && bytes.size() < kRgbBytes; ++channel) {
            noise = noise * 1664525u + 1013904223u;
            bytes.push_back(static_cast<std::uint8_t>(base[channel] + (noise >> 30)));
        }
    }
    return bytes;
}

} // namespace

const Bytes& packedPictureInput() {
    // Built once, on the first call; C++ makes this static's initialisation thread-safe.
    static const Bytes picture = buildPackedPicture();
    return picture;
}

const Bytes& rgbGradientInput() {
    static const Bytes gradient = buildRgbGradient();
    return gradient;
}
