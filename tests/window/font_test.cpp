// Font files: the loader's header rules and refusals on real files, and the two generated fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <numeric>

#include "platform/platform.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "tools/files.h"
#include "tools/lzw.h"
#include "window/font.h"

namespace {

// The four identifier bytes an accepted font file carries right after its header size byte.
const Bytes kQxfn{'q', 'x', 'f', 'n'};

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Header: size, "qxfn", format, Size 0x01020304, start, end, width, height, Reserved 0xABCD.
Bytes header(std::uint8_t format, std::uint8_t start, std::uint8_t end, std::uint8_t width,
             std::uint8_t height) {
    // Size is read big-endian from bytes 6 to 9, and Reserved from bytes 14 and 15, as the
    // expected 0x01020304 and 0xABCD show.
    return {16, 'q', 'x', 'f', 'n', format, 1, 2, 3, 4, start, end, width, height, 0xAB, 0xCD};
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// i * 7 alone would repeat every 256 bytes; adding i / 512 shifts each 512-byte glyph, so the
// glyphs differ from one another. For i = 513: 3591 + 1 = 3592, and 3592 % 256 = 8.
Bytes pattern(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 512) % 256);
    return bytes;
}

class FontFileTest : public ::testing::Test {
  protected:
    // Writes the bytes into this test's temporary folder and loads them back, passing the name
    // that log messages use.
    t_Font load(const std::string& name, const Bytes& bytes) {
        writeBytes(folder.file(name), bytes);
        return loadFontFile(folder.file(name), name);
    }
    TempFolder folder;
};

// Start and End span 95 glyphs, yet all 127 glyphs of data after the header are kept, so the
// loader does not trim data to that range. A successful load logs nothing.
TEST_F(FontFileTest, UncompressedFontKeepsEveryHeaderField) {
    const Bytes data = pattern(127 * 512);
    LogCapture log;
    const t_Font font = load("plain.font", concat(header(2, 32, 126, 16, 32), data));
    EXPECT_EQ(font.HeaderSize, 16);
    EXPECT_EQ(font.Identifier, kQxfn);
    EXPECT_EQ(font.Format, 2);
    EXPECT_EQ(font.Size, 0x01020304);
    EXPECT_EQ(font.Start, 32);
    EXPECT_EQ(font.End, 126);
    EXPECT_EQ(font.Width, 16);
    EXPECT_EQ(font.Height, 32);
    EXPECT_EQ(font.Reserved, 0xABCD);
    EXPECT_EQ(font.Data.size(), 65024u);
    EXPECT_EQ(font.Data, data);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FontFileTest, RefusedFilesKeepWhatWasReadBeforeTheFault) {
    const struct {
        const char* name;
        Bytes file;
        std::string line;
        std::int64_t headerSize;
        Bytes identifier;
    } cases[] = {
        {"header size beyond the file", concat({200, 'q', 'x', 'f', 'n', 2}, Bytes(94, 7)),
         "t_LoadFontResource: Invalid header size", 200, kQxfn},
        {"last identifier byte differs",
         concat({16, 'q', 'x', 'f', 'm', 2, 0, 0, 2, 0, 0, 255, 16, 32, 0, 0}, Bytes(512, 9)),
         "t_LoadFontResource: Invalid file type",
         16,
         {'q', 'x', 'f', 'm'}},
        {"too short to hold the identifier",
         {3, 'q', 'x'},
         "t_LoadFontResource: Invalid file type",
         3,
         {'q', 'x'}},
        {"a lone zero byte", {0}, "t_LoadFontResource: Invalid file type", 0, {}},
    };
    // Each refusal writes exactly one log line. The result equals emptyFont except for the header
    // size and the identifier bytes read before the fault: a lone zero byte leaves the identifier
    // empty, and the three-byte file leaves two bytes of it. A header size of 200 in a 100-byte
    // file still has its identifier read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const t_Font font = load("refused.font", c.file);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
        t_Font expected = emptyFont();
        expected.HeaderSize = c.headerSize;
        expected.Identifier = c.identifier;
        EXPECT_EQ(font, expected);
    }
}

TEST_F(FontFileTest, ShortHeaderReadsMissingFieldsAsZero) {
    // HeaderSize 12: Width, Height and Reserved lie beyond the end; the data is empty.
    const t_Font font = load("short.font", {12, 'q', 'x', 'f', 'n', 2, 0, 0, 2, 0, 32, 126});
    // HeaderSize equals the file length of 12 here, so nothing after the header is data. Size
    // bytes 0, 0, 2, 0 read big-endian give 512.
    EXPECT_EQ(font.HeaderSize, 12);
    EXPECT_EQ(font.Format, 2);
    EXPECT_EQ(font.Size, 512);
    EXPECT_EQ(font.Start, 32);
    EXPECT_EQ(font.End, 126);
    EXPECT_EQ(font.Width, 0);
    EXPECT_EQ(font.Height, 0);
    EXPECT_EQ(font.Reserved, 0);
    EXPECT_TRUE(font.Data.empty());

    // The nine-byte file holds only three of Size's four bytes, so Size stays 0 while Format,
    // already read, is kept.
    const t_Font tiny = load("tiny.font", {9, 'q', 'x', 'f', 'n', 2, 0, 0, 2});
    EXPECT_EQ(tiny.Size, 0) << "Size needs all four bytes";
    EXPECT_EQ(tiny.Format, 2);
}

TEST_F(FontFileTest, LargerHeaderSizeSkipsUnusedBytes) {
    // Raising byte 0 to 20 makes the four 0xEE bytes part of the header, so the data starts at
    // byte 20; Width still comes from its usual offset.
    Bytes file = header(2, 0, 1, 2, 2);
    file[0] = 20;
    file = concat(file, {0xEE, 0xEE, 0xEE, 0xEE, 1, 2, 3, 4, 5, 6, 7, 8});
    const t_Font font = load("wide-header.font", file);
    EXPECT_EQ(font.HeaderSize, 20);
    EXPECT_EQ(font.Width, 2);
    EXPECT_EQ(font.Data, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(FontFileTest, CompressedFontsAreDecodedOnLoad) {
    const Bytes data = pattern(256 * 512);
    const LzwUnpacked codes = texttolzwunpacked(data);
    // The stored form is one byte of code width followed by the packed codes.
    const Bytes stream = concat({static_cast<std::uint8_t>(codes.CodeWidth)},
                                lzwunpackedtopacked(codes.Codes, codes.CodeWidth));
    const struct {
        const char* name;
        std::uint8_t format;
        Bytes stored;
        std::int64_t loadedFormat;
        Bytes loadedData;
    } cases[] = {
        {"grey", 102, stream, 2, data},
        {"monochrome", 100, stream, 0, data},
        {"grey without data", 102, {}, 2, {}},
        {"code width byte alone", 102, {12}, 2, {}},
        {"code beyond the table", 102, {9, 0xFF, 0x80}, 2, {}}, // code 511 before any string exists
        {"code width 0", 102, {0, 1, 2, 3}, 2, {}},
        {"uncompressed data is not touched", 2, stream, 2, stream},
        {"more than 256 glyphs of 16 x 32", 102, compressLzw(pattern(256 * 512 + 1)), 2, {}},
    };
    // For formats 100 and 102 the loader decodes the stream and lowers the format by 100. A stream
    // it cannot decode leaves Data empty, still lowers the format and logs nothing. That covers an
    // empty stream, code width 0, a code beyond the table, and output of one byte more than 256
    // glyphs of 16 x 32. Format 2 data is kept byte for byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const t_Font font = load("packed.font", concat(header(c.format, 0, 255, 16, 32), c.stored));
        EXPECT_EQ(font.Format, c.loadedFormat);
        EXPECT_EQ(font.Data, c.loadedData);
        EXPECT_EQ(font.Size, 0x01020304);
        EXPECT_EQ(font.Reserved, 0xABCD);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(FontDecompress, KeepsEveryOtherField) {
    // t_FontDecompress turns format 102 into 2 and replaces Data with the decoded bytes, leaving
    // every other field as it was. A format of 3 comes back unchanged.
    t_Font font = emptyFont();
    font.HeaderSize = 40;
    font.Identifier = {'a', 'b', 'c', 'd'};
    font.Format = 102;
    font.Size = 7;
    font.Start = 3;
    font.End = 4;
    font.Width = 5;
    font.Height = 6;
    font.Reserved = 9;
    font.Data = compressLzw(Bytes{1, 2, 3, 1, 2, 3});
    t_Font expected = font;
    expected.Format = 2;
    expected.Data = {1, 2, 3, 1, 2, 3};
    EXPECT_EQ(t_FontDecompress(font), expected);

    font.Format = 3;
    EXPECT_EQ(t_FontDecompress(font), font) << "only 100 and 102 are compressed";
}

TEST_F(FontFileTest, MissingOrEmptyFileGivesTheEmptyFont) {
    writeBytes(folder.file("empty.font"), {});
    // An absent file and a zero-byte file both give emptyFont. Only the last log line is compared,
    // so other lines may come before it.
    for (const std::string name : {"absent.font", "empty.font"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(loadFontFile(folder.file(name), name), emptyFont());
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back(), "t_LoadFontResource: Could not load file „" + name + "“");
    }
}

TEST(FontResource, MissingResourceNamesTheFileInGermanQuotes) {
    LogCapture log;
    // The resource loader gives the empty font for an unknown name and logs the same message shape
    // as loadFontFile, with the name between the same quotation marks.
    EXPECT_EQ(t_LoadFontResource("Nirgends 16x32.font"), emptyFont());
    EXPECT_TRUE(
        log.contains("t_LoadFontResource: Could not load file \xE2\x80\x9ENirgends 16x32.font\xE2\x80\x9C"));
}

// ---- The generated fonts ----------------------------------------------------------------------
constexpr int kWidth = 16;
constexpr int kHeight = 32;

// Glyphs are stored one byte per pixel, row by row, 512 bytes each: code 65 at x 3, y 2 is index
// 65 * 512 + 2 * 16 + 3 = 33315.
int pixel(const t_Font& font, int code, int x, int y) {
    return font.Data[static_cast<std::size_t>(code * kWidth * kHeight + y * kWidth + x)];
}

int ink(const t_Font& font, int code) {
    const auto glyph = font.Data.begin() + code * kWidth * kHeight;
    return std::accumulate(glyph, glyph + kWidth * kHeight, 0);
}

int rowInk(const t_Font& font, int code, int y) {
    int sum = 0;
    for (int x = 0; x < kWidth; ++x) sum += pixel(font, code, x, y);
    return sum;
}

int columnInk(const t_Font& font, int code, int x) {
    int sum = 0;
    for (int y = 0; y < kHeight; ++y) sum += pixel(font, code, x, y);
    return sum;
}

// Returns kHeight for a blank glyph, past every real row.
int firstInkedRow(const t_Font& font, int code) {
    for (int y = 0; y < kHeight; ++y)
        if (rowInk(font, code, y) > 0) return y;
    return kHeight;
}

// Full means all 32 pixels at 255, so one lighter pixel makes the column not full.
bool columnFull(const t_Font& font, int code, int x) {
    return columnInk(font, code, x) == 255 * kHeight;
}
bool rowFull(const t_Font& font, int code, int y) {
    return rowInk(font, code, y) == 255 * kWidth;
}

class GeneratedFonts : public ::testing::Test {
  protected:
    // Both fonts are loaded once for the suite and shared read-only by its tests;
    // TearDownTestSuite frees them.
    static void SetUpTestSuite() {
        bold = new t_Font(t_LoadFontResource("MenloBold 16x32.font"));
        regular = new t_Font(t_LoadFontResource("MenloRegular 16x32.font"));
    }
    static void TearDownTestSuite() {
        delete bold;
        delete regular;
    }
    static const t_Font* bold;
    static const t_Font* regular;
};
const t_Font* GeneratedFonts::bold = nullptr;
const t_Font* GeneratedFonts::regular = nullptr;

TEST_F(GeneratedFonts, BothLoadAsFullGreyFonts) {
    for (const t_Font* font : {bold, regular}) {
        EXPECT_EQ(font->HeaderSize, 16);
        EXPECT_EQ(font->Identifier, kQxfn);
        EXPECT_EQ(font->Format, 2);
        EXPECT_EQ(font->Size, 256 * 16 * 32);
        EXPECT_EQ(font->Start, 0);
        EXPECT_EQ(font->End, 255);
        EXPECT_EQ(font->Width, 16);
        EXPECT_EQ(font->Height, 32);
        EXPECT_EQ(font->Reserved, 0);
        EXPECT_EQ(font->Data.size(), 256u * 16 * 32);
    }
    // The loaded bold font reports format 2 while byte 5 of its file holds 102, so it was decoded
    // on load. The regular file must be exactly the 16-byte header plus 256 uncompressed glyphs of
    // 512 bytes.
    const Bytes boldFile = getbinaryfromfile(platform::resourceFolder() + "/MenloBold 16x32.font");
    const Bytes regularFile = getbinaryfromfile(platform::resourceFolder() + "/MenloRegular 16x32.font");
    ASSERT_GT(boldFile.size(), 16u);
    EXPECT_EQ(boldFile[5], 102) << "the bold font is stored LZW-compressed";
    EXPECT_LT(boldFile.size(), regularFile.size());
    ASSERT_EQ(regularFile.size(), 16u + 256 * 16 * 32);
    EXPECT_EQ(regularFile[5], 2);
}

TEST_F(GeneratedFonts, LettersFitTheCellAndAreCentred) {
    for (const t_Font* font : {bold, regular}) {
        SCOPED_TRACE(font == bold ? "bold" : "regular");
        // Codes 0, 32 and 160 must carry no ink at all.
        for (const int code : {0, 32, 160}) EXPECT_EQ(ink(*font, code), 0) << code << " is blank";
        EXPECT_GT(*std::max_element(font->Data.begin() + 'A' * 512, font->Data.begin() + 'B' * 512), 200);
        // Umlaut dots sit above the capital; nothing is cut at the top or bottom edge.
        EXPECT_LT(firstInkedRow(*font, 0xC4), firstInkedRow(*font, 'A') - 2);
        EXPECT_LT(firstInkedRow(*font, 0xDC), firstInkedRow(*font, 'U') - 2);
        for (int code = 32; code < 256; ++code) {
            // Codes 127 to 159 are skipped; they include the frame pieces checked below, which do
            // reach the cell edges.
            if (code > 126 && code < 160) continue;
            SCOPED_TRACE(code);
            EXPECT_EQ(rowInk(*font, code, 0) + rowInk(*font, code, kHeight - 1), 0);
        }
        EXPECT_GT(rowInk(*font, 'g', 28), 0) << "descenders reach below the baseline";
        // "O" and "H" stand in the middle of the cell: their margins differ by one pixel at most.
        for (const int code : {'O', 'H'}) {
            // Each margin is found by walking inward to the first inked column from its side. A
            // left margin of 3 and a right margin of 4 pass.
            int left = 0, right = kWidth - 1;
            while (columnInk(*font, code, left) == 0) ++left;
            while (columnInk(*font, code, right) == 0) --right;
            EXPECT_LE(std::abs(left - (kWidth - 1 - right)), 1) << static_cast<char>(code);
        }
    }
    // Bold must carry more than 1.25 times the regular ink on A: if regular holds 20000, bold must
    // exceed 25000.
    EXPECT_GT(ink(*bold, 'A'), ink(*regular, 'A') * 5 / 4) << "the bold font is heavier";
}

TEST_F(GeneratedFonts, FramePiecesJoinCellToCell) {
    for (const t_Font* font : {bold, regular}) {
        SCOPED_TRACE(font == bold ? "bold" : "regular");
        // Sides run the full height on the inner edge, so they join line to line and meet the
        // bottom line, which runs along the top edge of its cells.
        EXPECT_TRUE(columnFull(*font, 139, kWidth - 1));
        EXPECT_EQ(columnInk(*font, 139, 0), 0);
        EXPECT_TRUE(columnFull(*font, 138, 0));
        EXPECT_EQ(columnInk(*font, 138, kWidth - 1), 0);
        EXPECT_TRUE(rowFull(*font, 140, 0));
        EXPECT_EQ(rowInk(*font, 140, kHeight - 1), 0);
        // The title bar tiles, carries the frame's top line and joins its two ends.
        for (int y = 0; y < kHeight; ++y) {
            SCOPED_TRACE(y);
            EXPECT_EQ(pixel(*font, 159, 0, y), pixel(*font, 159, kWidth - 1, y));
            EXPECT_EQ(pixel(*font, 18, 0, y), pixel(*font, 159, 0, y)) << "left end after the fill";
            EXPECT_EQ(pixel(*font, 19, kWidth - 1, y), pixel(*font, 159, kWidth - 1, y))
                << "right end before it";
        }
        EXPECT_TRUE(rowFull(*font, 159, 0));
        // More than ten full pixels' worth of ink in the edge column, so the bar holds more than
        // its single top line.
        EXPECT_GT(columnInk(*font, 159, 0), 255 * 10) << "stripes";
        EXPECT_TRUE(columnFull(*font, 18, kWidth - 1)) << "meets the inverse title";
        EXPECT_TRUE(columnFull(*font, 19, 0));
        // The rule under the header is one unbroken line across the cell.
        int fullRows = 0;
        // Counts the fully inked rows of 156; at least one is required, and its row is left open.
        for (int y = 0; y < kHeight; ++y) fullRows += rowFull(*font, 156, y) ? 1 : 0;
        EXPECT_GE(fullRows, 1);
    }
}

} // namespace
