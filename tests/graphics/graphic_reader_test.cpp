// The graphic-file reader on captured windows: round trips through every catalogue format at every
// depth, and a corruption loop that cuts and flips bytes.
#include <gtest/gtest.h>

#include <set>

#include "graphics_test_support.h"
#include "support/temp_folder.h"
#include "tools/files.h"
#include "tools/lzw.h"

namespace {

using namespace graphics_test;

// One flag per transformation; applySteps runs the ones that are set in a fixed order, pack before
// run-length before LZW.
struct Steps {
    bool pack = false;
    bool runLength = false;
    bool lzw = false;
};

// Works on a copy and feeds each step the previous step's output, so the order of the three ifs
// decides what gets stored. With all flags false the capture is returned as it is.
t_Graphic applySteps(const t_Graphic& picture, Steps steps) {
    t_Graphic result = picture;
    if (steps.pack) result = g_Pack(result);
    if (steps.runLength) result = g_CompressRLE(result);
    if (steps.lzw) result = g_CompressLZW(result);
    return result;
}

// All eight combinations of the three flags, so every transformed form of each picture is written
// once.
const Steps kAllStepSets[] = {{false, false, false}, {true, false, false}, {false, true, false},
                              {false, false, true},  {true, true, false},  {true, false, true},
                              {false, true, true},   {true, true, true}};

// savedFormat is checked only for the set with all three flags on; the other combinations have
// their formats checked through the catalogue as a whole.
struct Source {
    std::int64_t depth;
    bool varyAlpha;
    std::int64_t savedFormat; // after all three steps
};

// Depths 16 and 32 appear twice, with and without varying alpha, because only those depths store
// alpha.
const Source kSources[] = {{1, false, 130},  {4, false, 131},  {8, false, 122}, {16, true, 124},
                           {16, false, 134}, {24, false, 123}, {32, true, 125}, {32, false, 135}};

// A full window and an odd rectangle of it for every source, drawn with the primitives.
std::vector<t_Graphic> capturedPictures(std::uint8_t window) {
    std::vector<t_Graphic> pictures;
    // Two pictures per source, the window first and then the rectangle, so the test maps a running
    // index back with index / 2 for the source and index % 2 for the kind.
    for (const Source& source : kSources) {
        createWindow(window, source.depth, 96, 40);
        drawVariedPicture(window, source.varyAlpha);
        pictures.push_back(g_GetScreen(window));
        pictures.push_back(g_GetScreenRect(window, 3, 2, 15, 8)); // 13 x 7
    }
    return pictures;
}

Bytes fileBytes(const t_Graphic& picture) {
    return graphicFileBytes(picture);
}

// Each of the 16 pictures is written under all 8 step sets, which makes 128 files, and each must
// read back to the untransformed capture. The reader therefore has to undo every combination of
// steps.
TEST(GraphicReader, EveryDepthRoundTripsThroughEveryFormatOfTheCatalogue) {
    TempFolder folder;
    std::set<std::int64_t> formatsSeen;
    std::size_t index = 0;
    for (const t_Graphic& captured : capturedPictures(1)) {
        // Valid only while capturedPictures keeps its order of two pictures per source.
        const Source& source = kSources[index / 2];
        SCOPED_TRACE(testing::Message()
                     << "depth " << source.depth << (source.varyAlpha ? " varying alpha" : "")
                     << (index % 2 ? " rectangle" : " window"));
        for (const Steps& steps : kAllStepSets) {
            const t_Graphic stored = applySteps(captured, steps);
            SCOPED_TRACE(testing::Message() << "format " << stored.Format);
            formatsSeen.insert(stored.Format);
            // The name carries the picture index and the stored format, so files from different
            // pictures get different paths.
            const std::string path =
                folder.file("p" + std::to_string(index) + "-" + std::to_string(stored.Format) + ".gr");
            g_WriteGraphicFile(path, stored);
            const GraphicReadResult read = readGraphic(getbinaryfromfile(path));
            EXPECT_EQ(read.Error, "");
            // Compared with the capture, not with stored: a successful read yields the plain form
            // whatever the file held.
            EXPECT_EQ(read.Graphic, captured);
            if (steps.pack && steps.runLength && steps.lzw) {
                EXPECT_EQ(stored.Format, source.savedFormat);
            }
        }
        ++index;
    }
    const std::set<std::int64_t> catalogue{
        0,   1,   2,   3,   4,   5,   10,  11,  14,  15,  20,  21,  22,  23,  24,  25,  30,  31,  34,  35,
        100, 101, 102, 103, 104, 105, 110, 111, 114, 115, 120, 121, 122, 123, 124, 125, 130, 131, 134, 135};
    // Equality rather than inclusion: a format that is missing or one outside the catalogue both
    // fail.
    EXPECT_EQ(formatsSeen, catalogue);
}

TEST(GraphicReader, CutAndFlippedFilesNeverCrashAndCutOnesAreAlwaysRefused) {
    std::vector<Bytes> files;
    createWindow(0, 4, 64, 32);
    drawVariedPicture(0, false);
    // Inclusive corners make this a 21 x 10 four-bit rectangle. It is stored under all eight step
    // sets, and then each source adds two more files.
    const t_Graphic colours = g_GetScreenRect(0, 0, 0, 20, 9);
    for (const Steps& steps : kAllStepSets) files.push_back(fileBytes(applySteps(colours, steps)));
    for (const Source& source : kSources) {
        createWindow(0, source.depth, 64, 32);
        drawVariedPicture(0, source.varyAlpha);
        // For every depth, one file with all three steps and one (below) with pack and run-length
        // only, giving 8 + 16 = 24 files in all.
        files.push_back(fileBytes(applySteps(g_GetScreenRect(0, 1, 1, 12, 6), {true, true, true})));
        files.push_back(fileBytes(applySteps(g_GetScreenRect(0, 1, 1, 12, 6), {true, true, false})));
    }
    for (const Bytes& file : files) {
        // Byte 5 of the file is printed as its format in the trace.
        SCOPED_TRACE(testing::Message() << "format " << int{file[5]} << ", " << file.size() << " bytes");
        const GraphicReadResult whole = readGraphic(file);
        // An assertion, so a file that does not read whole ends this test instead of making every
        // cut and flip fail.
        ASSERT_EQ(whole.Error, "");
        // Every proper prefix, including the empty one, must be refused.
        for (std::size_t length = 0; length < file.size(); ++length) {
            const GraphicReadResult cut =
                readGraphic(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
            EXPECT_NE(cut.Error, "") << "cut to " << length;
        }
        // Extra bytes after a complete file must be refused as well: a single zero byte, then four
        // 0x55 bytes.
        EXPECT_NE(readGraphic(file + Bytes{0}).Error, "");
        EXPECT_NE(readGraphic(file + Bytes{0x55, 0x55, 0x55, 0x55}).Error, "");
        // Four masks per byte. A flipped byte may still give a readable file, for example inside
        // pixel data, so only consistency is checked: a success must come back with a format no
        // higher than 5 and the matching unpacked data length. A failure must leave no data.
        for (std::size_t at = 0; at < file.size(); ++at)
            for (const std::uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
                Bytes flipped = file;
                flipped[at] ^= mask;
                const GraphicReadResult read = readGraphic(flipped);
                if (read.Error.empty()) {
                    EXPECT_LE(read.Graphic.Format, 5);
                    EXPECT_EQ(
                        read.Graphic.Data.size(),
                        unpackedDataLength(read.Graphic.Format, read.Graphic.Width, read.Graphic.Height));
                } else {
                    EXPECT_TRUE(read.Graphic.Data.empty());
                }
            }
    }
}

} // namespace
