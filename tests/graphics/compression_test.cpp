// Packing, run-length and LZW steps with their log lines, and the graphic file's header.
#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "support/temp_folder.h"
#include "tools/files.h"

namespace {

using namespace graphics_test;

t_Graphic pictureOf(std::int64_t format, std::int64_t width, std::int64_t height, Bytes data) {
    t_Graphic picture;
    picture.Format = format;
    picture.Size = width * height;
    picture.Width = width;
    picture.Height = height;
    picture.Data = std::move(data);
    return picture;
}

TEST(GraphicFile, TheTwoPixelAlphaPictureFromCaptureToItsTwentyFourBytes) {
    // A 32-bit window: both plotted pixels get alpha FF, red 0A, green 14 and blue 1E, so the two
    // pixels share one alpha value.
    createWindow(0, 32, 64, 32);
    record(0).RGBColor = {0xFF, 0x0A, 0x14, 0x1E};
    g_Plot(0, 0, 0);
    g_Plot(0, 1, 0);
    TempFolder folder;
    const std::string path = folder.file("two.gr");

    LogCapture log;
    // The rectangle's corners are inclusive, so (0, 0) to (1, 0) captures two pixels, which are
    // eight ARGB bytes.
    const t_Graphic captured = g_GetScreenRect(0, 0, 0, 1, 0);
    const t_Graphic packed = g_Pack(captured);
    const t_Graphic runLength = g_CompressRLE(packed);
    const t_Graphic lzw = g_CompressLZW(runLength);
    g_WriteGraphicFile(path, lzw);
    // binary24torle sees 6 bytes: the two RGB triples that follow the single transparency byte.
    EXPECT_EQ(linesOf(log), (std::vector<std::string>{
                                "g_Pack: Transparency = FF",
                                "g_CompressRLE: Transparency = FF",
                                "binary24torle: Size 6 bytes.",
                                "g_CompressRLE: g_FormatPackedARGBColor --> g_FormatRLEPackedARGBColor",
                            }));

    EXPECT_EQ(captured.Data, (Bytes{0xFF, 0x0A, 0x14, 0x1E, 0xFF, 0x0A, 0x14, 0x1E}));
    EXPECT_EQ(packed.Format, 15);
    // Format 15 stores the shared alpha once, then three bytes per pixel: 1 + 3 × 2 = 7 bytes.
    EXPECT_EQ(packed.Data, (Bytes{0xFF, 0x0A, 0x14, 0x1E, 0x0A, 0x14, 0x1E}));
    EXPECT_EQ(runLength.Format, 35);
    // Run-length coding raises the format code by 20 but keeps these bytes as they are.
    EXPECT_EQ(runLength.Data, packed.Data);
    EXPECT_EQ(lzw.Format, 135);
    EXPECT_EQ(lzw.Data, (Bytes{0x09, 0x7F, 0x82, 0x82, 0x81, 0xE8, 0x08, 0x78}));
    // The file is a 16-byte header and then the eight LZW bytes. The header starts with the header
    // size 0x10 and the identifier, then format 0x87 = 135, the size 2 in four bytes high byte
    // first, and width 2 and height 1 in two bytes each.
    EXPECT_EQ(getbinaryfromfile(path),
              (Bytes{0x10, 'q',  'x',  'g',  'r',  0x87, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02,
                     0x00, 0x01, 0x11, 0x00, 0x09, 0x7F, 0x82, 0x82, 0x81, 0xE8, 0x08, 0x78}));

    // Reading the file back undoes all three steps and gives the captured record unchanged.
    const GraphicReadResult read = readGraphic(getbinaryfromfile(path));
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Graphic, captured);
}

TEST(Pack, SharedAlphaOrNot) {
    // Three ARGB pixels with alphas 9, 9 and 8 share no alpha, so g_Pack returns the record as
    // given and logs nothing.
    const t_Graphic differs = pictureOf(5, 3, 1, {9, 1, 2, 3, 9, 4, 5, 6, 8, 7, 8, 9});
    LogCapture log;
    EXPECT_EQ(g_Pack(differs), differs);
    EXPECT_TRUE(linesOf(log).empty());

    // Four AGrey pixels, each stored as alpha then grey, all with alpha 0x3C.
    const t_Graphic grey = pictureOf(4, 2, 2, {0x3C, 1, 0x3C, 2, 0x3C, 3, 0x3C, 4});
    const t_Graphic packedGrey = g_Pack(grey);
    EXPECT_EQ(linesOf(log), std::vector<std::string>{"g_Pack: Transparency = 3C"});
    EXPECT_EQ(packedGrey.Format, 14);
    EXPECT_EQ(packedGrey.Data, (Bytes{0x3C, 1, 2, 3, 4})); // Size + 1 bytes
    // Run-length adds 20 (14 to 34) and LZW adds 100 (34 to 134), and g_FormatName has only
    // "unbekannt" for 134.
    const t_Graphic final = g_CompressLZW(g_CompressRLE(packedGrey));
    EXPECT_EQ(g_CompressRLE(packedGrey).Format, 34);
    EXPECT_EQ(final.Format, 134);
    EXPECT_EQ(g_FormatName(final.Format), "unbekannt");

    // Only the last alpha differs, which shows the last pixel is compared too, so nothing is
    // packed.
    const t_Graphic greyDiffersLast = pictureOf(4, 2, 2, {0x3C, 1, 0x3C, 2, 0x3C, 3, 0x3D, 4});
    EXPECT_EQ(g_Pack(greyDiffersLast), greyDiffersLast);
}

TEST(Pack, OnlyMonochromeSixteenColoursAndTheAlphaFormatsArePacked) {
    // Monochrome holds one value per pixel, here 15 or 0. Packed rows use one bit per pixel, with
    // the first pixel in the top bit, and each row starts on a new byte. Row 0 sets pixels 0 and 8
    // (0x80, 0x80) and row 1 sets pixels 1 and 9 (0x40, 0x40), so ten pixels take two bytes a row.
    const t_Graphic monochrome =
        pictureOf(0, 10, 2, {15, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 15});
    EXPECT_EQ(g_Pack(monochrome).Format, 10);
    EXPECT_EQ(g_Pack(monochrome).Data, (Bytes{0x80, 0x80, 0x40, 0x40}));
    // Sixteen colours pack two pixels to a byte, the first in the high nibble. The odd third pixel
    // leaves a zero low nibble, giving 0x12, 0x30.
    const t_Graphic colours = pictureOf(1, 3, 1, {1, 2, 3});
    EXPECT_EQ(g_Pack(colours).Format, 11);
    EXPECT_EQ(g_Pack(colours).Data, (Bytes{0x12, 0x30}));
    // Grey, RGB, codes already packed or compressed, and unknown codes all pass through unchanged.
    for (const std::int64_t format : {2, 3, 10, 11, 14, 15, 20, 35, 101, 135, 7, -1}) {
        SCOPED_TRACE(format);
        const t_Graphic other = pictureOf(format, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        EXPECT_EQ(g_Pack(other), other);
    }
}

TEST(Pack, NoPixelsAndRecordsShorterThanTheirSize) {
    // With no pixels, g_Pack gives format 0 and no data but keeps the other fields, such as Aux1.
    t_Graphic none = pictureOf(5, 0, 0, {});
    none.Aux1 = 3;
    const t_Graphic packed = g_Pack(none);
    EXPECT_EQ(packed.Format, 0);
    EXPECT_TRUE(packed.Data.empty());
    EXPECT_EQ(packed.Aux1, 3);
    // A negative width makes the pixel count negative, and that ends the same way as no pixels.
    EXPECT_EQ(g_Pack(pictureOf(4, -2, 1, {1, 2})).Format, 0);
    // Size promises four pixels but the data holds two: nothing is read beyond the data.
    t_Graphic shortData = pictureOf(5, 2, 2, {9, 1, 2, 3, 9, 4, 5, 6});
    EXPECT_EQ(g_Pack(shortData), shortData);
}

TEST(CompressRLE, CodesAndLinesPerFormat) {
    // Twelve bytes made of four-byte runs, used for every format with Size 3 (3 × 1 pixels).
    const Bytes twelve{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    // Each source code gains 20. The packed alpha formats 14 and 15 log their leading byte 01 as
    // the transparency and pass the remaining 11 bytes to binary24torle. Codes 20 and up, and 6,
    // are left as they are.
    const struct {
        std::int64_t from;
        std::int64_t to;
        std::vector<std::string> lines;
    } cases[] = {
        {0, 20, {}},
        {1, 21, {}},
        {2, 22, {}},
        {10, 30, {}},
        {11, 31, {}},
        {3,
         23,
         {"binary24torle: Size 12 bytes.", "binary24torle: 0 elements found: $0000.",
          "g_CompressRLE: g_FormatRGBColor --> g_FormatRLERGBColor"}},
        {4, 24, {"binary16torle: 0 elements found: 0.", "g_CompressRLE: g_FormatAGrey --> g_FormatRLEAGrey"}},
        {5, 25, {"g_CompressRLE: g_FormatARGBColor --> g_FormatRLEARGBColor"}}, // too short to encode
        {14,
         34,
         {"g_CompressRLE: Transparency = 01", "binary24torle: Size 11 bytes.",
          "g_CompressRLE: g_FormatPackedAGrey --> g_FormatRLEPackedAGrey"}},
        {15,
         35,
         {"g_CompressRLE: Transparency = 01", "binary24torle: Size 11 bytes.",
          "g_CompressRLE: g_FormatPackedARGBColor --> g_FormatRLEPackedARGBColor"}},
        {20, 20, {}},
        {35, 35, {}},
        {103, 103, {}},
        {6, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        t_Graphic picture = pictureOf(c.from, 3, 1, twelve);
        // Reserved is set to 5 so each case can show that it survives, just as Size stays 3.
        picture.Reserved = 5;
        LogCapture log;
        const t_Graphic result = g_CompressRLE(picture);
        EXPECT_EQ(linesOf(log), c.lines);
        EXPECT_EQ(result.Format, c.to);
        EXPECT_EQ(result.Reserved, 5);
        EXPECT_EQ(result.Size, 3);
        // A code that is not compressed comes back as the identical record.
        if (c.from == c.to) {
            EXPECT_EQ(result, picture);
        }
    }
    // Grey and RGB pass g_Pack unchanged and then become 22 and 23.
    EXPECT_EQ(g_CompressRLE(g_Pack(pictureOf(2, 2, 2, {1, 2, 3, 4}))).Format, 22);
    EXPECT_EQ(g_CompressRLE(g_Pack(pictureOf(3, 1, 1, {1, 2, 3}))).Format, 23);
    // Without a transparency byte the packed alpha formats end as format 0 without data.
    for (const std::int64_t format : {14, 15}) {
        const t_Graphic empty = g_CompressRLE(pictureOf(format, 4, 4, {}));
        EXPECT_EQ(empty.Format, 0);
        EXPECT_TRUE(empty.Data.empty());
        EXPECT_EQ(empty.Width, 4);
    }
}

TEST(CompressLZW, EveryCodeBelowOneHundredGetsOneHundredMore) {
    // These are the stored and run-length codes that get 100 added. The seven bytes ABABABA give
    // the same LZW bytes for each of them.
    const std::int64_t stored[] = {0, 1, 2, 3, 4, 5, 10, 11, 14, 15, 20, 21, 22, 23, 24, 25, 30, 31, 34, 35};
    for (const std::int64_t format : stored) {
        SCOPED_TRACE(format);
        const t_Graphic result = g_CompressLZW(pictureOf(format, 7, 1, {'A', 'B', 'A', 'B', 'A', 'B', 'A'}));
        EXPECT_EQ(result.Format, format + 100);
        EXPECT_EQ(result.Data, (Bytes{0x09, 0x20, 0x90, 0xA0, 0x10, 0x20}));
    }
    // Codes of 100 and above, negative codes, and unused codes below 100 such as 6 and 40 are
    // returned unchanged.
    for (const std::int64_t format : {135, 40, 6, 100, 120, -1, 255}) {
        SCOPED_TRACE(format);
        const t_Graphic other = pictureOf(format, 1, 1, {1, 2, 3});
        EXPECT_EQ(g_CompressLZW(other), other);
    }
    // The empty record of a failed capture leaves the three steps as 130 without data.
    const t_Graphic empty = g_CompressLZW(g_CompressRLE(g_Pack(emptyGraphic())));
    t_Graphic expected = emptyGraphic();
    expected.Format = 130;
    EXPECT_EQ(empty, expected);
}

TEST(GraphicFile, TheHeaderKeepsTheLowBitsOfEachField) {
    // Every field is larger than its slot in the header: format 263, width 65539, height 131081
    // and size 2^32 + 5.
    t_Graphic picture = pictureOf(256 + 7, 65536 + 3, 65536 * 2 + 9, {0xAB});
    picture.Size = (std::int64_t{1} << 32) + 5;
    picture.Aux1 = 0x1A;
    picture.Aux2 = 0x2B;
    picture.Reserved = 0x1FE;
    // Only the low bits remain: format byte 7, size 5 in four bytes, and width 3 and height 9 in
    // two bytes each. Aux1 0x1A and Aux2 0x2B share one byte as 0xAB (their low nibbles). Then
    // come the low byte 0xFE of Reserved and the data byte.
    EXPECT_EQ(graphicFileBytes(picture),
              (Bytes{0x10, 'q', 'x', 'g', 'r', 7, 0, 0, 0, 5, 0, 3, 0, 9, 0xAB, 0xFE, 0xAB}));
    picture.Width = 0x1234;
    picture.Height = 0xBEEF;
    picture.Size = 0x89ABCDEF;
    picture.Data.clear();
    // Multi-byte fields are written high byte first: size 0x89ABCDEF, width 0x1234, height 0xBEEF.
    // With no data, the file is the header alone.
    EXPECT_EQ(graphicFileBytes(picture), (Bytes{0x10, 'q', 'x', 'g', 'r', 7, 0x89, 0xAB, 0xCD, 0xEF, 0x12,
                                                0x34, 0xBE, 0xEF, 0xAB, 0xFE}));
    // A header size too small for the fields still gives the 16 header bytes.
    picture.HeaderSize = 4;
    EXPECT_EQ(graphicFileBytes(picture).size(), 16u);
    // The first byte carries HeaderSize itself, here 4.
    EXPECT_EQ(graphicFileBytes(picture)[0], 4);
}

TEST(GraphicFile, WriteErrorsAreReportedByTheFileWriter) {
    TempFolder folder;
    LogCapture log;
    // The folder "missing" does not exist, so the write fails and setbinarytofile logs exactly one
    // line. rfind at position 0 checks only its prefix.
    g_WriteGraphicFile(folder.file("missing/picture.gr"), pictureOf(2, 1, 1, {7}));
    ASSERT_EQ(linesOf(log).size(), 1u);
    EXPECT_EQ(linesOf(log)[0].rfind("setbinarytofile: Error #", 0), 0u) << linesOf(log)[0];
}

} // namespace
