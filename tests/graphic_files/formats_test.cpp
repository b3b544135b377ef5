// The picture record, the format catalogue with its German names, and the data lengths of formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "graphics/graphics.h"

namespace {

TEST(GraphicRecord, DefaultsAndTheEmptyRecord) {
    const t_Graphic fresh;
    EXPECT_EQ(fresh.HeaderSize, 16);
    EXPECT_EQ(fresh.Identifier, (Bytes{'q', 'x', 'g', 'r'}));
    EXPECT_EQ(fresh.Aux1, 1);
    EXPECT_EQ(fresh.Aux2, 1);
    EXPECT_EQ(fresh.Reserved, 0);

    // Unlike a default-built record, emptyGraphic sets Aux1 and Aux2 to 0 along with the format,
    // size and dimensions, while keeping the header size and the identifier. The capture tests
    // compare refused calls with this value.
    const t_Graphic empty = emptyGraphic();
    EXPECT_EQ(empty.HeaderSize, 16);
    EXPECT_EQ(empty.Identifier, (Bytes{'q', 'x', 'g', 'r'}));
    for (const std::int64_t field :
         {empty.Format, empty.Size, empty.Width, empty.Height, empty.Aux1, empty.Aux2, empty.Reserved})
        EXPECT_EQ(field, 0);
    EXPECT_TRUE(empty.Data.empty());
}

TEST(FormatCatalogue, CodesAndDisplayNames) {
    // Each code is a base format 0 to 5 plus 10 for packed, 20 for run-length, 30 for both, and
    // 100 more for LZW. Packing exists only for bases 0, 1, 4 and 5, and each packed
    // grey-with-alpha code is named "unbekannt".
    const struct {
        std::int64_t constant;
        std::int64_t code;
        const char* name;
    } catalogue[] = {
        {g_FormatMonochrome, 0, "Monochrom (unkomprimiert)"},
        {g_Format16Color, 1, "16 Farben (unkomprimiert)"},
        {g_FormatGrey, 2, "Graustufen (unkomprimiert)"},
        {g_FormatRGBColor, 3, "RGB Farben (unkomprimiert)"},
        {g_FormatAGrey, 4, "aGraustufen (unkomprimiert)"},
        {g_FormatARGBColor, 5, "aRGB Farben (unkomprimiert)"},
        {g_FormatPackedMonochrome, 10, "Monochrom gepackt"},
        {g_FormatPacked16Color, 11, "16 Farben gepackt"},
        {g_FormatPackedAGrey, 14, "unbekannt"},
        {g_FormatPackedARGBColor, 15, "aRGB Farben gepackt"},
        {g_FormatRLEMonochrome, 20, "Monochrom RLE komprimiert"},
        {g_FormatRLE16Color, 21, "16 Farben RLE komprimiert"},
        {g_FormatRLEGrey, 22, "Graustufen RLE komprimiert"},
        {g_FormatRLERGBColor, 23, "RGB Farben RLE komprimiert"},
        {g_FormatRLEAGrey, 24, "aGraustufen RLE komprimiert"},
        {g_FormatRLEARGBColor, 25, "aRGB Farben RLE komprimiert"},
        {g_FormatRLEPackedMonochrome, 30, "Monochrom RLE komprimiert & gepackt"},
        {g_FormatRLEPacked16Color, 31, "16 Farben RLE komprimiert & gepackt"},
        {g_FormatRLEPackedAGrey, 34, "unbekannt"},
        {g_FormatRLEPackedARGBColor, 35, "aRGB Farben RLE komprimiert & gepackt"},
        {g_FormatLZWMonochrome, 100, "Monochrom LZW komprimiert"},
        {g_FormatLZW16Color, 101, "16 Farben LZW komprimiert"},
        {g_FormatLZWGrey, 102, "Graustufen LZW komprimiert"},
        {g_FormatLZWRGBColor, 103, "RGB Farben LZW komprimiert"},
        {g_FormatLZWAGrey, 104, "aGraustufen LZW komprimiert"},
        {g_FormatLZWARGBColor, 105, "aRGB Farben LZW komprimiert"},
        {g_FormatLZWPackedMonochrome, 110, "Monochrom LZW komprimiert & gepackt"},
        {g_FormatLZWPacked16Color, 111, "16 Farben LZW komprimiert & gepackt"},
        {g_FormatLZWPackedAGrey, 114, "unbekannt"},
        {g_FormatLZWPackedARGBColor, 115, "aRGB Farben LZW komprimiert & gepackt"},
        {g_FormatLZWRLEMonochrome, 120, "Monochrom LZW & RLE komprimiert"},
        {g_FormatLZWRLE16Color, 121, "16 Farben LZW & RLE komprimiert"},
        {g_FormatLZWRLEGrey, 122, "Graustufen LZW & RLE komprimiert"},
        {g_FormatLZWRLERGBColor, 123, "RGB Farben LZW & RLE komprimiert"},
        {g_FormatLZWRLEAGrey, 124, "aGraustufen LZW & RLE komprimiert"},
        {g_FormatLZWRLEARGBColor, 125, "aRGB Farben LZW & RLE komprimiert"},
        {g_FormatLZWRLEPackedMonochrome, 130, "Monochrom LZW & RLE komprimiert & gepackt"},
        {g_FormatLZWRLEPacked16Color, 131, "16 Farben LZW & RLE komprimiert & gepackt"},
        {g_FormatLZWRLEPackedAGrey, 134, "unbekannt"},
        {g_FormatLZWRLEPackedARGBColor, 135, "aRGB Farben LZW & RLE komprimiert & gepackt"},
    };
    int named = 0;
    for (const auto& entry : catalogue) {
        SCOPED_TRACE(entry.code);
        EXPECT_EQ(entry.constant, entry.code);
        EXPECT_EQ(g_FormatName(entry.code), entry.name);
        if (std::string(entry.name) != "unbekannt") ++named;
    }
    // The 40 entries minus the four packed grey-with-alpha codes, which share the unknown name,
    // leave 36 named ones.
    EXPECT_EQ(named, 36);
    // Every code outside the catalogue is unknown.
    for (std::int64_t code = -300; code <= 300; ++code) {
        // The sweep covers negative codes and the gaps between and after the families, such as 6
        // to 9 and 136 to 300.
        const bool listed = std::any_of(std::begin(catalogue), std::end(catalogue),
                                        [&](const auto& entry) { return entry.code == code; });
        if (!listed) {
            EXPECT_EQ(g_FormatName(code), "unbekannt") << code;
        }
    }
    EXPECT_EQ(g_FormatName(INT64_MIN), "unbekannt");
    EXPECT_EQ(g_FormatName(INT64_MAX), "unbekannt");
    // 391 has the same low byte as 135, so a lookup that kept only the low byte would find a name
    // here.
    EXPECT_EQ(g_FormatName(135 + 256), "unbekannt");
}

TEST(FormatCatalogue, DataLengths) {
    // Unpacked lengths are width times height times bytes per pixel. That is 1 byte for
    // monochrome, 16 colours and grey, 2 for grey with alpha, 3 for RGB and 4 for RGB with alpha,
    // so 1280 x 800 x 3 = 3072000.
    const struct {
        const char* name;
        // nullopt marks a code of the wrong family, a negative input or a product that would
        // overflow. 65535 x 65535 x 4, the largest that 16-bit dimensions allow, still gives a
        // length.
        std::optional<std::uint64_t> length;
        std::optional<std::uint64_t> expected;
    } cases[] = {
        {"monochrome 10 x 2", unpackedDataLength(g_FormatMonochrome, 10, 2), 20},
        {"16 colours 3 x 1", unpackedDataLength(g_Format16Color, 3, 1), 3},
        {"grey 7 x 5", unpackedDataLength(g_FormatGrey, 7, 5), 35},
        {"RGB 1280 x 800", unpackedDataLength(g_FormatRGBColor, 1280, 800), 3072000},
        {"grey with alpha 3 x 3", unpackedDataLength(g_FormatAGrey, 3, 3), 18},
        {"RGB with alpha 2 x 1", unpackedDataLength(g_FormatARGBColor, 2, 1), 8},
        {"empty picture", unpackedDataLength(g_FormatARGBColor, 0, 0), 0},
        {"not a base format", unpackedDataLength(g_FormatPacked16Color, 2, 2), std::nullopt},
        {"negative code", unpackedDataLength(-1, 2, 2), std::nullopt},
        {"negative width", unpackedDataLength(g_FormatGrey, -1, 2), std::nullopt},
        {"negative height", unpackedDataLength(g_FormatGrey, 1, -2), std::nullopt},
        {"overflow", unpackedDataLength(g_FormatARGBColor, INT64_MAX, INT64_MAX), std::nullopt},
        {"overflow of the row", unpackedDataLength(g_FormatARGBColor, INT64_MAX, 1), std::nullopt},
        {"largest storable", unpackedDataLength(g_FormatARGBColor, 65535, 65535), 65535ull * 65535 * 4},
        {"packed monochrome 10 x 2", packedDataLength(g_FormatPackedMonochrome, 10, 2), 4},
        {"packed monochrome 8 x 3", packedDataLength(g_FormatPackedMonochrome, 8, 3), 3},
        {"packed 16 colours 10 x 2", packedDataLength(g_FormatPacked16Color, 10, 2), 10},
        {"packed 16 colours 3 x 1", packedDataLength(g_FormatPacked16Color, 3, 1), 2},
        {"packed grey with alpha 4 x 2", packedDataLength(g_FormatPackedAGrey, 4, 2), 9},
        {"packed RGB with alpha 2 x 1", packedDataLength(g_FormatPackedARGBColor, 2, 1), 7},
        {"packed from a base code", packedDataLength(g_Format16Color, 2, 2), std::nullopt},
        {"packed with negative height", packedDataLength(g_FormatPackedMonochrome, 8, -1), std::nullopt},
        {"packed overflow", packedDataLength(g_FormatPackedARGBColor, INT64_MAX, 4), std::nullopt},
    };
    // Packed lengths are rounded up per row. Monochrome 10 x 2 needs two bytes for each 10-pixel
    // row, 4 in all, not the 3 that 20 bits would fill. 16 colours take two pixels a byte, so 3 x
    // 1 needs 2. Packed alpha formats add one byte to colour bytes without alpha: 4 x 2 grey is 1
    // + 8 = 9 and 2 x 1 RGB is 1 + 6 = 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.length, c.expected);
    }
}

} // namespace
