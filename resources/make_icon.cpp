// Writes the application icon: the Mandelbrot set's outline in the palette's escape colours, black
// inside, as PNG files OUT/<n>x<n>/apps/korvitane.png for the icon theme's sizes.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "window/window_table.h"

namespace {

constexpr int sizes[] = {16, 32, 48, 64, 128, 256};
constexpr int depth = 48;
constexpr int samples = 4; // per pixel and axis, averaged

// The escape count of c from 1, as the program counts it; depth when the orbit stays bounded.
int escapeCount(double cr, double ci) {
    double zr = 0;
    double zi = 0;
    for (int n = 0; n < depth; ++n) {
        const double a = zr * zr;
        const double b = zi * zi;
        if (a + b > 10.0) return n + 1;
        zi = 2 * zr * zi + ci;
        zr = a - b + cr;
    }
    return depth;
}

// The program's colour for an escape count: the palette from white downward, black inside the set.
t_RGBColor colourOf(int count) {
    return count >= depth ? t_PaletteColor(16) : t_PaletteColor(16 - count % 16);
}

QImage render(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // The set with its surrounding bands: real part -2.15 to 0.75, imaginary part -1.45 to 1.45.
    const double left = -2.15;
    const double top = 1.45;
    const double span = 2.9;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int red = 0;
            int green = 0;
            int blue = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double cr = left + span * (x + (sx + 0.5) / samples) / size;
                    const double ci = top - span * (y + (sy + 0.5) / samples) / size;
                    const t_RGBColor colour = colourOf(escapeCount(cr, ci));
                    red += colour.Red;
                    green += colour.Green;
                    blue += colour.Blue;
                }
            }
            constexpr int count = samples * samples;
            image.setPixel(x, y, qRgb(red / count, green / count, blue / count));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUT-FOLDER\n");
        return 2;
    }
    for (const int size : sizes) {
        const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder) || !render(size).save(folder + "/korvitane.png", "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
