// The graphic-file reader on hand-made files: data the codecs left as it was, files it must refuse
// with their reasons, and the bound on a file's stored length.
#include <gtest/gtest.h>

#include "graphics/graphic_file.h"
#include "graphics/graphic_reader.h"
#include "tools/lzw.h"

namespace {

// Bytes one after the other, for files put together by hand.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Lays out the 16-byte header in this order: the header size, the four identifier bytes, the
// format, the pixel count as 32 bits, then width and height as 16 bits each, all most significant
// byte first. The Aux byte and the reserved byte follow. The Aux byte 0x11 holds Aux1 in its high
// four bits and Aux2 in its low four, as the 0x23 case below reads back 2 and 3.
Bytes header(std::uint8_t format, std::uint32_t size, std::uint16_t width, std::uint16_t height) {
    return {16,
            'q',
            'x',
            'g',
            'r',
            format,
            static_cast<std::uint8_t>(size >> 24),
            static_cast<std::uint8_t>(size >> 16),
            static_cast<std::uint8_t>(size >> 8),
            static_cast<std::uint8_t>(size),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(width),
            static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(height),
            0x11,
            0};
}

TEST(GraphicReader, DataTheCodecsLeftAsItWasIsReadAsItStands) {
    // Two RGB pixels are too few for the 24-bit codec; three 16-colour pixels too few for the byte codec.
    const GraphicReadResult rgb = readGraphic(header(23, 2, 2, 1) + Bytes{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(rgb.Error, "");
    // The reader reports the base format: 3 for a run-length file (23) whose data was stored as
    // is, and likewise 1 for 31 below.
    EXPECT_EQ(rgb.Graphic.Format, 3);
    EXPECT_EQ(rgb.Graphic.Data, (Bytes{1, 2, 3, 4, 5, 6}));
    const GraphicReadResult colours = readGraphic(header(31, 3, 3, 1) + Bytes{0x12, 0x30});
    EXPECT_EQ(colours.Error, "");
    EXPECT_EQ(colours.Graphic.Format, 1);
    // Packed 16-colour data puts the first pixel in the high four bits, so 0x12, 0x30 gives 1, 2
    // and 3, with the trailing 0 filling the last byte.
    EXPECT_EQ(colours.Graphic.Data, (Bytes{1, 2, 3}));
    // Grey with one alpha: 4 grey bytes after the transparency byte are not whole 3-byte units.
    const GraphicReadResult grey = readGraphic(header(34, 4, 2, 2) + Bytes{0x80, 9, 8, 7, 6});
    EXPECT_EQ(grey.Error, "");
    EXPECT_EQ(grey.Graphic.Format, 4);
    // The first byte 0x80 is the shared alpha, repeated before each of the four grey bytes to give
    // the eight bytes of format 4.
    EXPECT_EQ(grey.Graphic.Data, (Bytes{0x80, 9, 0x80, 8, 0x80, 7, 0x80, 6}));
    // The header's Aux and Reserved bytes are kept as they stand.
    Bytes odd = header(2, 1, 1, 1) + Bytes{42};
    odd[14] = 0x23;
    odd[15] = 7;
    const GraphicReadResult kept = readGraphic(odd);
    EXPECT_EQ(kept.Error, "");
    EXPECT_EQ(kept.Graphic.Aux1, 2);
    EXPECT_EQ(kept.Graphic.Aux2, 3);
    EXPECT_EQ(kept.Graphic.Reserved, 7);
}

TEST(GraphicReader, RefusedFilesWithTheirReasons) {
    const Bytes rgb4 = header(23, 4, 4, 1); // 12 bytes: the 24-bit codec applies
    const Bytes rgbHeader = header(3, 1, 1, 1);
    Bytes identifier = header(3, 1, 1, 1) + Bytes{1, 2, 3};
    identifier[4] = 's';
    Bytes headerSize = header(3, 1, 1, 1) + Bytes{1, 2, 3};
    headerSize[0] = 17;
    const Bytes lzwOfThree = compressLzw(Bytes{1, 2, 3});
    // Eight 9-bit codes fill nine bytes exactly: a byte more holds no further code.
    const Bytes nineCodes = Bytes{9} + lzwunpackedtopacked({'A', 'B', 'C', 'D', 'E', 'F', 'G', 256}, 9);
    const struct {
        const char* name;
        Bytes file;
        std::string error;
    } cases[] = {
        {"empty file", {}, "the file ends inside the 16-byte header (0 bytes)"},
        {"cut header", Bytes(rgbHeader.begin(), rgbHeader.begin() + 10),
         "the file ends inside the 16-byte header (10 bytes)"},
        {"identifier", identifier, "not a graphic file: the identifier is not \"qxgr\""},
        {"header size", headerSize, "the header size is 17, not 16"},
        {"format 6", header(6, 1, 1, 1) + Bytes{1}, "format 6 is not a graphic format"},
        {"format 40", header(40, 1, 1, 1) + Bytes{1}, "format 40 is not a graphic format"},
        {"format 136", header(136, 1, 1, 1) + Bytes{1}, "format 136 is not a graphic format"},
        {"no width", header(2, 0, 0, 1), "the picture of 0 x 1 pixels is empty"},
        {"no height", header(2, 0, 5, 0), "the picture of 5 x 0 pixels is empty"},
        {"too wide", header(2, 8193, 8193, 1), "the picture of 8193 x 1 pixels is larger than 8192 x 8192"},
        {"too high", header(2, 8193, 1, 8193), "the picture of 1 x 8193 pixels is larger than 8192 x 8192"},
        {"largest header", header(130, 65535u * 65535u, 65535, 65535) + Bytes{9, 0},
         "the picture of 65535 x 65535 pixels is larger than 8192 x 8192"},
        {"pixel count", header(2, 3, 2, 1) + Bytes{1, 2}, "the pixel count 3 is not 2 x 1"},
        {"short data", header(3, 2, 2, 1) + Bytes{1, 2, 3, 4, 5},
         "the picture data holds 5 bytes where 2 x 1 pixels in format 3 need 6"},
        {"long data", header(3, 2, 2, 1) + Bytes{1, 2, 3, 4, 5, 6, 7},
         "the picture data (7 bytes) is longer than 2 x 1 pixels in format 3 can take"},
        {"packed short", header(10, 16, 8, 2) + Bytes{0xFF},
         "the picture data holds 1 byte where 8 x 2 pixels in format 10 need 2"},
        {"run-length too short", rgb4 + Bytes{0, 0, 0x55, 1, 2, 3, 4, 5, 6},
         "the run-length data is corrupt or does not come to the 12 bytes that 4 x 1 pixels in format 23 "
         "need"},
        {"run-length too long", rgb4 + Bytes{0, 0, 0x55, 0, 0, 0x55, 5, 1, 2, 3},
         "the run-length data is corrupt or does not come to the 12 bytes that 4 x 1 pixels in format 23 "
         "need"},
        {"run-length count byte", rgb4 + Bytes{0, 0, 0x55, 0, 0, 0x55, 0, 1, 2, 3},
         "the run-length data is corrupt or does not come to the 12 bytes that 4 x 1 pixels in format 23 "
         "need"},
        {"no transparency byte", header(34, 12, 12, 1), "the picture data ends before its transparency byte"},
        {"no LZW data", header(103, 1, 1, 1), "the picture data is missing"},
        {"LZW width", header(103, 1, 1, 1) + Bytes{7, 1, 2, 3},
         "the LZW data is corrupt or longer than the picture"},
        {"LZW code", header(103, 1, 1, 1) + Bytes{9, 0xFF, 0x80},
         "the LZW data is corrupt or longer than the picture"},
        {"LZW short", header(102, 4, 2, 2) + lzwOfThree,
         "the LZW data holds 3 bytes where 2 x 2 pixels in format 102 need 4"},
        {"LZW long", header(102, 2, 2, 1) + lzwOfThree, "the LZW data is corrupt or longer than the picture"},
        {"LZW trailing byte", header(102, 9, 9, 1) + nineCodes + Bytes{0},
         "the LZW data has 1 byte after its last code"},
    };
    // Every refusal returns empty data along with its message. In the largest-header case the size
    // error is reported whatever the two data bytes hold.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphicReadResult read = readGraphic(c.file);
        EXPECT_EQ(read.Error, c.error);
        EXPECT_TRUE(read.Graphic.Data.empty());
    }
    // Just within the size limit, and the nine codes without the extra byte.
    EXPECT_EQ(readGraphic(header(2, 8192, 8192, 1) + Bytes(8192, 3)).Error, "");
    const GraphicReadResult nine = readGraphic(header(102, 9, 9, 1) + nineCodes);
    EXPECT_EQ(nine.Error, "");
    // Code 256 expands to 'A' then 'B', the first two codes, so eight codes yield nine bytes for
    // the 9 x 1 grey picture.
    EXPECT_EQ(nine.Graphic.Data, (Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'A', 'B'}));
}

TEST(GraphicReader, TheLengthBoundFollowsThePictureSize) {
    const GraphicReadResult raw = readGraphicHeader(header(5, 6, 3, 2));
    ASSERT_EQ(raw.Error, "");
    // Format 5 at 3 x 2 takes 3 x 2 x 4 = 24 bytes, so a stored length of 24 passes and 25 is
    // reported.
    EXPECT_EQ(largestGraphicData(raw.Graphic), 24u);
    EXPECT_EQ(storedLengthError(raw.Graphic, 24), "");
    EXPECT_NE(storedLengthError(raw.Graphic, 25), "");
    // Format 125 is LZW and run-length on RGB with alpha, here at the 8192 x 8192 limit, so the
    // bound below grows from 8192 x 8192 x 4 = 268435456 bytes.
    const GraphicReadResult huge = readGraphicHeader(header(125, 8192u * 8192u, 8192, 8192));
    ASSERT_EQ(huge.Error, "");
    // Run-length at most doubles 256 MiB, LZW codes take at most four bytes each.
    EXPECT_EQ(largestGraphicData(huge.Graphic), 1 + 4 * (2 * (8192ull * 8192 * 4) + 64));
}

} // namespace
