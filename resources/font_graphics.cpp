// The graphic glyphs. Frame lines lie on the inner edges of their cells, so the lines of a box
// enclose exactly its inside cells and meet without corner pieces; other lines run through the
// middle of the cell. Every line reaches the cell edges it leaves through, so pieces join cell to cell.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "font_maker.h"

namespace fontmaker {

namespace {
constexpr int W = kCellWidth;
constexpr int H = kCellHeight;
constexpr int kStroke = 2;
constexpr int kMidX = W / 2 - kStroke / 2; // left column of a centre vertical line
constexpr int kDoubleGap = 2;              // space between the two strokes of a double line

using Shape = std::function<bool(double x, double y)>;
using Point = std::pair<double, double>;

void fillRect(Cell cell, int x0, int y0, int x1, int y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, H); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, W); ++x)
            cell[static_cast<std::size_t>(y * W + x)] = 255;
}

// Curved and slanted edges: coverage from 4 x 4 samples per pixel.
void fillShape(Cell cell, const Shape& inside) {
    constexpr int samples = 4;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    hits += inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples) ? 1 : 0;
            std::uint8_t& target = cell[static_cast<std::size_t>(y * W + x)];
            target = std::max(target, static_cast<std::uint8_t>((hits * 255 + samples * samples / 2) /
                                                                (samples * samples)));
        }
}

// Dither of 2 x 2 pixels with 1, 2 or 3 of them set; it tiles in every direction.
void fillShade(Cell cell, int level) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int rank = std::array{0, 2, 3, 1}[static_cast<std::size_t>((y % 2) * 2 + x % 2)];
            if (rank < level) cell[static_cast<std::size_t>(y * W + x)] = 255;
        }
}

bool insidePolygon(const std::vector<Point>& points, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

double distanceToSegment(Point a, Point b, double x, double y) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double t = std::clamp(((x - a.first) * dx + (y - a.second) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (a.first + t * dx), y - (a.second + t * dy));
}

// ---- Lines through the middle, single, double and heavy ----------------------------------------
enum Arm : unsigned { Up = 1, Down = 2, Left = 4, Right = 8 };

// Arms of a centre-line piece; each arm runs from the centre to its edge.
void centreLines(Cell cell, unsigned arms, int stroke = kStroke) {
    const int x0 = W / 2 - stroke / 2, y0 = H / 2 - stroke / 2;
    if (arms & Up) fillRect(cell, x0, 0, x0 + stroke, y0 + stroke);
    if (arms & Down) fillRect(cell, x0, y0, x0 + stroke, H);
    if (arms & Left) fillRect(cell, 0, y0, x0 + stroke, y0 + stroke);
    if (arms & Right) fillRect(cell, x0, y0, W, y0 + stroke);
}

// Double lines: an outer and an inner stroke per direction; at corners and junctions each stroke
// stops at or runs through the strokes across it, as drawn boxes do.
void doubleLines(Cell cell, unsigned arms) {
    const int a = W / 2 - kDoubleGap / 2 - kStroke,
              b = W / 2 + kDoubleGap / 2; // left columns of the two verticals
    const int c = H / 2 - kDoubleGap / 2 - kStroke,
              d = H / 2 + kDoubleGap / 2; // top rows of the two horizontals
    const bool vertical = arms & (Up | Down), horizontal = arms & (Left | Right);
    if (vertical && !horizontal) {
        fillRect(cell, a, 0, a + kStroke, H);
        fillRect(cell, b, 0, b + kStroke, H);
        return;
    }
    if (horizontal && !vertical) {
        fillRect(cell, 0, c, W, c + kStroke);
        fillRect(cell, 0, d, W, d + kStroke);
        return;
    }
    // Each quadrant between two present arms gets an inner corner; a side without arms gets a straight
    // stroke.
    const bool up = arms & Up, down = arms & Down, left = arms & Left, right = arms & Right;
    if (up && left) {
        fillRect(cell, a, 0, a + kStroke, c + kStroke);
        fillRect(cell, 0, c, a + kStroke, c + kStroke);
    }
    if (up && right) {
        fillRect(cell, b, 0, b + kStroke, c + kStroke);
        fillRect(cell, b, c, W, c + kStroke);
    }
    if (down && left) {
        fillRect(cell, a, d, a + kStroke, H);
        fillRect(cell, 0, d, a + kStroke, d + kStroke);
    }
    if (down && right) {
        fillRect(cell, b, d, b + kStroke, H);
        fillRect(cell, b, d, W, d + kStroke);
    }
    if (!up) fillRect(cell, left ? 0 : a, c, right ? W : b + kStroke, c + kStroke);
    if (!down) fillRect(cell, left ? 0 : a, d, right ? W : b + kStroke, d + kStroke);
    if (!left) fillRect(cell, a, up ? 0 : c, a + kStroke, down ? H : d + kStroke);
    if (!right) fillRect(cell, b, up ? 0 : c, b + kStroke, down ? H : d + kStroke);
}

// Rounded corner of centre lines: a quarter circle between the two arms.
void roundedCorner(Cell cell, unsigned arms) {
    const double radius = W / 2.0;
    const double cx = (arms & Right) ? W / 2.0 + radius : W / 2.0 - radius;
    const double cy = (arms & Down) ? H / 2.0 + radius : H / 2.0 - radius;
    fillShape(cell, [=](double x, double y) {
        const bool facingCentre = ((arms & Right) ? x <= cx : x >= cx) && ((arms & Down) ? y <= cy : y >= cy);
        return facingCentre && std::abs(std::hypot(x - cx, y - cy) - radius) <= kStroke / 2.0;
    });
    if (arms & Up) fillRect(cell, kMidX, 0, kMidX + kStroke, static_cast<int>(cy));
    if (arms & Down) fillRect(cell, kMidX, static_cast<int>(cy), kMidX + kStroke, H);
}

// ---- The box frame ----------------------------------------------------------------------------
void leftSide(Cell cell) {
    fillRect(cell, W - kStroke, 0, W, H);
}
void rightSide(Cell cell) {
    fillRect(cell, 0, 0, kStroke, H);
}
void bottomLine(Cell cell) {
    fillRect(cell, 0, 0, W, kStroke);
}
void topLine(Cell cell) {
    fillRect(cell, 0, H - kStroke, W, H);
}

// The title bar: the frame's top line, a separator under the title and stripes between them.
constexpr std::array kStripeRows{7, 11, 15, 19, 23};

void titleFrame(Cell cell) {
    fillRect(cell, 0, 0, W, kStroke);
    fillRect(cell, 0, H - kStroke, W, H);
}

void stripes(Cell cell, int x0, int x1) {
    for (const int row : kStripeRows) fillRect(cell, x0, row, x1, row + kStroke);
}

void titleFill(Cell cell) {
    titleFrame(cell);
    stripes(cell, 0, W);
}

// The ends of the title bar round off the inverse title between them: a half ellipse as high as
// the cell meets the title's block at the inner edge.
void titleEnd(Cell cell, bool left) {
    constexpr double radiusX = 9.0;
    constexpr int stripeGap = 3;
    titleFrame(cell);
    const double edge = left ? W : 0;
    fillShape(cell, [=](double x, double y) {
        const double dx = (x - edge) / radiusX, dy = (y - H / 2.0) / (H / 2.0);
        return dx * dx + dy * dy <= 1.0;
    });
    const int stripeEnd = W - static_cast<int>(radiusX) - stripeGap;
    if (left)
        stripes(cell, 0, stripeEnd);
    else
        stripes(cell, W - stripeEnd, W);
}

// ---- Symbols ----------------------------------------------------------------------------------
void triangle(Cell cell, Point a, Point b, Point c) {
    const std::vector<Point> points{a, b, c};
    fillShape(cell, [&](double x, double y) { return insidePolygon(points, x, y); });
}

void star(Cell cell) {
    std::vector<Point> points;
    constexpr double pi = 3.14159265358979323846;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 7.5 : 3.0, angle = -pi / 2 + i * pi / 5;
        points.emplace_back(W / 2.0 + radius * std::cos(angle), H / 2.0 + radius * std::sin(angle));
    }
    fillShape(cell, [&](double x, double y) { return insidePolygon(points, x, y); });
}

void disc(Cell cell, double radius) {
    fillShape(cell, [=](double x, double y) { return std::hypot(x - W / 2.0, y - H / 2.0) <= radius; });
}

void ring(Cell cell, double radius) {
    fillShape(cell, [=](double x, double y) {
        return std::abs(std::hypot(x - W / 2.0, y - H / 2.0) - radius) <= kStroke / 2.0;
    });
}

void strokes(Cell cell, const std::vector<std::pair<Point, Point>>& segments) {
    fillShape(cell, [&](double x, double y) {
        return std::any_of(segments.begin(), segments.end(),
                           [&](const auto& s) { return distanceToSegment(s.first, s.second, x, y) <= 1.25; });
    });
}

void diamond(Cell cell) {
    const std::vector<Point> points{{W / 2.0, 9}, {W - 1.5, H / 2.0}, {W / 2.0, H - 9.0}, {1.5, H / 2.0}};
    fillShape(cell, [&](double x, double y) { return insidePolygon(points, x, y); });
}

void drawLowGlyph(Cell cell, int code) {
    switch (code) {
    case 1:
    case 2:
    case 3:
        fillShade(cell, code);
        break;
    case 4:
        fillRect(cell, 0, 0, W, H);
        break;
    case 5:
        fillRect(cell, 0, 0, W, H / 2);
        break;
    case 6:
        fillRect(cell, 0, H / 2, W, H);
        break;
    case 7:
        fillRect(cell, 0, 0, W / 2, H);
        break;
    case 8:
        fillRect(cell, W / 2, 0, W, H);
        break;
    case 9:
        doubleLines(cell, Down | Right);
        break;
    case 10:
        doubleLines(cell, Down | Left);
        break;
    case 11:
        doubleLines(cell, Up | Right);
        break;
    case 12:
        doubleLines(cell, Up | Left);
        break;
    case 13:
        doubleLines(cell, Left | Right);
        break;
    case 14:
        doubleLines(cell, Up | Down);
        break;
    case 15:
        doubleLines(cell, Up | Down | Right);
        break;
    case 16:
        doubleLines(cell, Up | Down | Left);
        break;
    case 17:
        doubleLines(cell, Up | Down | Left | Right);
        break;
    case 18:
        titleEnd(cell, true);
        break;
    case 19:
        titleEnd(cell, false);
        break;
    case 20:
        doubleLines(cell, Down | Left | Right);
        break;
    case 21:
        doubleLines(cell, Up | Left | Right);
        break;
    case 22:
        triangle(cell, {W / 2.0, 9}, {W - 1.5, 23}, {1.5, 23});
        break;
    case 23:
        triangle(cell, {1.5, 9}, {W - 1.5, 9}, {W / 2.0, 23});
        break;
    case 24:
        disc(cell, 6.0);
        break;
    case 25:
        diamond(cell);
        break;
    case 26:
        strokes(cell, {{{2.5, 17}, {6.5, 22}}, {{6.5, 22}, {13.5, 9}}});
        break;
    case 27:
        strokes(cell, {{{3, 10}, {13, 22}}, {{13, 10}, {3, 22}}});
        break;
    case 28:
        centreLines(cell, Up | Down, 4);
        break;
    case 29:
        centreLines(cell, Left | Right, 4);
        break;
    case 30:
        centreLines(cell, Up | Down | Left | Right, 4);
        break;
    case 31:
        disc(cell, 2.0);
        break;
    default:
        break; // 0 stays blank: an empty header line draws it
    }
}

void drawHighGlyph(Cell cell, int code) {
    switch (code) {
    case 127:
        fillRect(cell, 0, 0, W, H);
        break;
    case 128:
        star(cell);
        break;
    case 129:
        fillShade(cell, 2);
        break;
    case 130:
        triangle(cell, {2, H / 2.0}, {W - 3.0, 9}, {W - 3.0, 23});
        break;
    case 131: // the track between the two arrows
        fillRect(cell, 0, 9, W, 9 + kStroke);
        fillRect(cell, 0, 21, W, 21 + kStroke);
        break;
    case 132:
        triangle(cell, {W - 2.0, H / 2.0}, {3, 9}, {3, 23});
        break;
    case 133:
        ring(cell, 6.0);
        break;
    case 134:
        fillRect(cell, W - kStroke, H - kStroke, W, H);
        break; // inner corners of the frame lines
    case 135:
        fillRect(cell, 0, H - kStroke, kStroke, H);
        break;
    case 136:
        fillRect(cell, W - kStroke, 0, W, kStroke);
        break;
    case 137:
        fillRect(cell, 0, 0, kStroke, kStroke);
        break;
    case 138:
        rightSide(cell);
        break;
    case 139:
        leftSide(cell);
        break;
    case 140:
        bottomLine(cell);
        break;
    case 141:
        topLine(cell);
        break;
    case 142:
        centreLines(cell, Down | Right);
        break;
    case 143:
        centreLines(cell, Down | Left);
        break;
    case 144:
        centreLines(cell, Up | Right);
        break;
    case 145:
        centreLines(cell, Up | Left);
        break;
    case 146:
        centreLines(cell, Up | Down | Right);
        break;
    case 147:
        centreLines(cell, Up | Down | Left);
        break;
    case 148:
        centreLines(cell, Down | Left | Right);
        break;
    case 149:
        centreLines(cell, Up | Left | Right);
        break;
    case 150:
        centreLines(cell, Up | Down | Left | Right);
        break;
    case 151:
        roundedCorner(cell, Down | Right);
        break;
    case 152:
        roundedCorner(cell, Down | Left);
        break;
    case 153:
        roundedCorner(cell, Up | Right);
        break;
    case 154:
        centreLines(cell, Left | Right);
        break;
    case 155:
        doubleLines(cell, Left | Right);
        break;
    case 156:
        centreLines(cell, Left | Right);
        break; // the rule under a header
    case 157:
        centreLines(cell, Up | Down);
        break;
    case 158:
        roundedCorner(cell, Up | Left);
        break;
    case 159:
        titleFill(cell);
        break;
    default:
        break;
    }
}
} // namespace

void drawGraphicGlyphs(Glyphs& glyphs) {
    for (int code = 0; code < 32; ++code) drawLowGlyph(glyphCell(glyphs, code), code);
    for (int code = 127; code < 160; ++code) drawHighGlyph(glyphCell(glyphs, code), code);
}

} // namespace fontmaker
