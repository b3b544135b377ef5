// The converter korvitane-gr2png run as a child process: saved pictures of every depth become PNG
// files with the window's colours; broken files give one line and exit status 1, never a crash.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <sstream>

#include "graphics_test_support.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "tools/files.h"

namespace {

using namespace graphics_test;

struct Conversion {
    // True when the child's status was not -1.
    bool finished = false;
    // The child's exit status, or -1 when it did not finish.
    int exitCode = -1;
    std::vector<std::string> lines; // standard error's; standard output stays empty
};

// The converter runs without a display and without a Qt platform named.
Conversion convert(const std::vector<std::string>& arguments) {
    // A status of -1 from runCommand counts as not finished.
    const CommandResult run = runCommand(KORVI_GR2PNG, arguments, 60000);
    Conversion result;
    result.finished = run.status != -1;
    result.exitCode = run.status;
    // Every run also checks that the converter printed nothing on standard output.
    EXPECT_EQ(run.output, "");
    std::istringstream errors(run.errorOutput);
    // Splits standard error into lines, dropping their newlines.
    for (std::string line; std::getline(errors, line);) result.lines.push_back(line);
    return result;
}

t_Graphic saved(const t_Graphic& captured) {
    // The same three steps as a picture that is written to a file: pack, run-length, then LZW.
    return g_CompressLZW(g_CompressRLE(g_Pack(captured)));
}

// The colour a pixel of the captured record should have in the PNG.
QRgb expectedColour(const t_Graphic& picture, std::int64_t x, std::int64_t y) {
    // The pixel's index in row order. The captured record holds unpacked data, one unit per pixel,
    // so the index scales by the unit's byte count.
    const std::size_t pixel = static_cast<std::size_t>(y * picture.Width + x);
    const Bytes& d = picture.Data;
    switch (picture.Format) {
    // Monochrome and sixteen colours hold one palette number per pixel.
    case g_FormatMonochrome:
    case g_Format16Color: {
        const t_RGBColor colour = t_PaletteColor(d[pixel]);
        return qRgb(colour.Red, colour.Green, colour.Blue);
    }
    case g_FormatGrey:
        return qRgb(d[pixel], d[pixel], d[pixel]);
    case g_FormatRGBColor:
        return qRgb(d[3 * pixel], d[3 * pixel + 1], d[3 * pixel + 2]);
    // Alpha grey holds alpha then grey, while qRgba takes the alpha last.
    case g_FormatAGrey:
        return qRgba(d[2 * pixel + 1], d[2 * pixel + 1], d[2 * pixel + 1], d[2 * pixel]);
    // Any other format is read as ARGB, four bytes with alpha first.
    default:
        return qRgba(d[4 * pixel + 1], d[4 * pixel + 2], d[4 * pixel + 3], d[4 * pixel]);
    }
}

// The number of pixels whose colour differs, after checking the size.
std::int64_t differingPixels(const QImage& image, const t_Graphic& picture) {
    EXPECT_EQ(image.width(), picture.Width);
    EXPECT_EQ(image.height(), picture.Height);
    // Returns -1 on a size mismatch, so the check for zero differing pixels fails as well.
    if (image.width() != picture.Width || image.height() != picture.Height) return -1;
    std::int64_t differing = 0;
    for (std::int64_t y = 0; y < picture.Height; ++y)
        for (std::int64_t x = 0; x < picture.Width; ++x)
            if (image.pixel(static_cast<int>(x), static_cast<int>(y)) != expectedColour(picture, x, y))
                ++differing;
    return differing;
}

void expectOneErrorLine(const Conversion& conversion, const std::string& line) {
    EXPECT_TRUE(conversion.finished);
    EXPECT_EQ(conversion.exitCode, 1);
    EXPECT_EQ(conversion.lines, std::vector<std::string>{line});
}

TEST(Gr2png, PicturesOfEveryDepthBecomePngFilesWithTheirColours) {
    // Depths 16 and 32 are drawn once with varying alpha and once without. For each source, the
    // whole window and a 17 × 12 rectangle (inclusive corners) are saved and converted.
    const struct {
        std::int64_t depth;
        bool varyAlpha;
    } sources[] = {{1, false},  {4, false},  {8, false}, {16, true},
                   {16, false}, {24, false}, {32, true}, {32, false}};
    TempFolder folder;
    int index = 0;
    for (const auto& source : sources) {
        SCOPED_TRACE(testing::Message()
                     << "depth " << source.depth << (source.varyAlpha ? " varying alpha" : ""));
        createWindow(0, source.depth, 96, 40);
        drawVariedPicture(0, source.varyAlpha);
        for (const t_Graphic& captured : {g_GetScreen(0), g_GetScreenRect(0, 5, 3, 21, 14)}) {
            const std::string in = folder.file("picture" + std::to_string(index) + ".gr");
            // index++ here gives the .gr and .png files of one capture the same number.
            const std::string out = folder.file("picture" + std::to_string(index++) + ".png");
            g_WriteGraphicFile(in, saved(captured));
            const Conversion conversion = convert({in, out});
            EXPECT_TRUE(conversion.finished);
            EXPECT_EQ(conversion.exitCode, 0);
            EXPECT_EQ(conversion.lines, std::vector<std::string>{});
            const QImage image(QString::fromStdString(out));
            ASSERT_FALSE(image.isNull());
            // Only pictures from 16- and 32-bit windows carry alpha into the PNG.
            EXPECT_EQ(image.hasAlphaChannel(), source.depth == 16 || source.depth == 32);
            EXPECT_EQ(differingPixels(image, captured), 0);
        }
    }
}

TEST(Gr2png, TheSavedSixteenColourPictureLooksLikeTheWindow) {
    createWindow(1, 4, 1280, 800);
    // Escape-time colours of a section of the plane, as the program draws its picture.
    for (std::int64_t x = 0; x < 1280; ++x)
        for (std::int64_t y = 0; y < 800; ++y) {
            const double re = -2.2 + 3.2 * static_cast<double>(x) / 1280;
            const double im = -1.2 + 2.4 * static_cast<double>(y) / 800;
            double a = 0, b = 0;
            int iteration = 0;
            while (iteration < 60 && a * a + b * b <= 4) {
                const double t = a * a - b * b + re;
                b = 2 * a * b + im;
                a = t;
                ++iteration;
            }
            // Points still inside after 60 iterations get colour 0, and the others cycle through
            // colours 1 to 15.
            t_Color(1, iteration == 60 ? 0 : 1 + iteration % 15);
            g_Plot(1, x, y);
        }
    TempFolder folder;
    const t_Graphic stored = saved(g_GetScreen(1));
    // 131 is sixteen colours packed (11), plus 20 for run-length, plus 100 for LZW.
    EXPECT_EQ(stored.Format, 131);
    g_WriteGraphicFile(folder.file("mandel.gr"), stored);
    const Conversion conversion = convert({folder.file("mandel.gr"), folder.file("mandel.png")});
    EXPECT_EQ(conversion.exitCode, 0);
    const QImage image(QString::fromStdString(folder.file("mandel.png")));
    ASSERT_EQ(image.width(), 1280);
    ASSERT_EQ(image.height(), 800);
    std::int64_t differing = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1280; ++x) {
            const t_RGBColor colour = g_ScrnRGBColor(1, x, y);
            // The PNG is compared with what the window itself reports, not with the captured
            // record.
            if (image.pixel(x, y) != qRgb(colour.Red, colour.Green, colour.Blue)) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST(Gr2png, CommandLineAndFileErrors) {
    TempFolder folder;
    const std::string good = folder.file("good.gr");
    g_WriteGraphicFile(good, saved([] {
                           t_Graphic p;
                           p.Format = g_FormatGrey;
                           p.Size = 4;
                           p.Width = 2;
                           p.Height = 2;
                           p.Data = {0, 80, 160, 240};
                           return p;
                       }()));
    const std::string usage = "korvitane-gr2png: usage: korvitane-gr2png IN.gr OUT.png";
    // Zero, one and three arguments all give the usage line.
    expectOneErrorLine(convert({}), usage);
    expectOneErrorLine(convert({good}), usage);
    expectOneErrorLine(convert({good, folder.file("a.png"), "extra"}), usage);
    expectOneErrorLine(convert({folder.file("none.gr"), folder.file("a.png")}),
                       "korvitane-gr2png: cannot open " + folder.file("none.gr") + ": no such file");
    expectOneErrorLine(convert({folder.path().string(), folder.file("a.png")}),
                       "korvitane-gr2png: " + folder.path().string() + " is not a file");
    // The text after the path in a write error comes from the system, so only the prefix is
    // checked.
    const Conversion unwritable = convert({good, folder.file("missing/a.png")});
    EXPECT_EQ(unwritable.exitCode, 1);
    ASSERT_EQ(unwritable.lines.size(), 1u);
    EXPECT_EQ(
        unwritable.lines[0].rfind("korvitane-gr2png: cannot write " + folder.file("missing/a.png") + ": ", 0),
        0u)
        << unwritable.lines[0];
    // A file of plain text fails the identifier check.
    setbinarytofile(folder.file("text.gr"), stringtotext("not a picture, just some words"));
    expectOneErrorLine(convert({folder.file("text.gr"), folder.file("a.png")}),
                       "korvitane-gr2png: " + folder.file("text.gr") +
                           ": not a graphic file: the identifier is not \"qxgr\"");
    // A header announcing a small picture in front of a large file is refused before the file is read.
    setbinarytofile(folder.file("long.gr"), getbinaryfromfile(good) + Bytes(100000, 0));
    // The header still says 2 × 2 in format 122 (grey 2 + 20 + 100), so all data after the 16
    // header bytes counts against that size.
    expectOneErrorLine(convert({folder.file("long.gr"), folder.file("a.png")}),
                       "korvitane-gr2png: " + folder.file("long.gr") + ": the picture data (" +
                           std::to_string(getbinaryfromfile(good).size() - 16 + 100000) +
                           " bytes) is longer than 2 x 2 pixels in format 122 can take");
    // A file larger than any graphic file is refused unread (a sparse file: nothing is written).
    std::filesystem::resize_file(folder.file("long.gr"), kLargestReadBytes + 1);
    expectOneErrorLine(convert({folder.file("long.gr"), folder.file("a.png")}),
                       "korvitane-gr2png: " + folder.file("long.gr") +
                           " is larger than a graphic file can be (" + std::to_string(kLargestReadBytes) +
                           " bytes)");
    // None of the failing runs left an output file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.png")));
    // After a successful run, no file with the .tmp extension remains in the folder.
    EXPECT_EQ(convert({good, folder.file("good.png")}).exitCode, 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << "the PNG's temporary file is gone";
}

// Every cut of two saved pictures, and every byte of one of them flipped.
TEST(Gr2png, BrokenFilesGiveOneLineAndStatusOneAndNeverACrash) {
    createWindow(0, 4, 64, 32);
    drawVariedPicture(0, false);
    createWindow(1, 32, 64, 32);
    record(1).RGBColor = {0xFF, 0x0A, 0x14, 0x1E};
    g_Plot(1, 0, 0);
    g_Plot(1, 1, 0);
    const Bytes colours = graphicFileBytes(saved(g_GetScreenRect(0, 2, 2, 17, 9)));
    const Bytes twoPixels = graphicFileBytes(saved(g_GetScreenRect(1, 0, 0, 1, 0)));
    // This is the same 24-byte two-pixel file built in the compression tests.
    ASSERT_EQ(twoPixels.size(), 24u);
    TempFolder folder;
    const std::string in = folder.file("broken.gr");
    const std::string out = folder.file("broken.png");
    const std::string prefix = "korvitane-gr2png: " + in + ": ";
    for (const Bytes* file : {&twoPixels, &colours}) {
        // Every proper prefix, from empty to one byte short, must fail with one line naming the
        // input file and must leave no PNG.
        for (std::size_t length = 0; length < file->size(); ++length) {
            SCOPED_TRACE(testing::Message() << "cut to " << length << " of " << file->size());
            setbinarytofile(in, Bytes(file->begin(), file->begin() + static_cast<std::ptrdiff_t>(length)));
            const Conversion conversion = convert({in, out});
            EXPECT_TRUE(conversion.finished);
            EXPECT_EQ(conversion.exitCode, 1);
            ASSERT_EQ(conversion.lines.size(), 1u);
            EXPECT_EQ(conversion.lines[0].rfind(prefix, 0), 0u) << conversion.lines[0];
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
    for (std::size_t at = 0; at < colours.size(); ++at) {
        SCOPED_TRACE(testing::Message() << "byte " << at << " flipped");
        Bytes flipped = colours;
        flipped[at] ^= 0xFF;
        setbinarytofile(in, flipped);
        // The output is removed before each run, so the existence check below concerns this run
        // only.
        std::filesystem::remove(out);
        const Conversion conversion = convert({in, out});
        EXPECT_TRUE(conversion.finished);
        if (conversion.exitCode == 0) {
            // Some flips still make a valid picture, which then is converted.
            EXPECT_TRUE(conversion.lines.empty());
            EXPECT_TRUE(std::filesystem::exists(out));
        } else {
            EXPECT_EQ(conversion.exitCode, 1);
            ASSERT_EQ(conversion.lines.size(), 1u);
            EXPECT_EQ(conversion.lines[0].rfind(prefix, 0), 0u) << conversion.lines[0];
        }
    }
}

} // namespace
