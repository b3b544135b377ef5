// The renderer's pieces called directly: pictures in bands against the same picture computed whole,
// PNG and counts files read back, crops, zoom-frame sections and the check of a PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/reference_picture.h"
#include "compute/compute.h"
#include "graphics/png_file.h"
#include "render/band_render.h"
#include "render/banded_output.h"
#include "render/picture_check.h"
#include "render/render_picture.h"
#include "render/zoom_frames.h"
#include "support/png_reading.h"
#include "support/temp_folder.h"

namespace {

RenderRequest requestOf(std::int64_t width, std::int64_t height, std::int64_t depth = 200) {
    RenderRequest request;
    request.Width = width;
    request.Height = height;
    request.MinimumRe = -0.7454;
    request.MaximumRe = -0.7446;
    request.MinimumIm = 0.1126;
    request.MaximumIm = 0.1131;
    request.CalcDepth = depth;
    return request;
}

struct Gathered {
    std::vector<std::uint8_t> numbers;
    std::vector<std::int64_t> counts;
    std::int64_t nextRow = 0;
};

Gathered gatherBands(const PictureSection& section, std::int64_t rowsPerBand) {
    Gathered gathered;
    const BandOutcome outcome = renderInBands(section, BandPlan{rowsPerBand, true}, [&](const RowBand& band) {
        EXPECT_EQ(band.firstRow, gathered.nextRow);
        EXPECT_EQ(band.width, section.columns());
        gathered.nextRow += band.rows;
        const std::size_t pixels = static_cast<std::size_t>(band.rows * band.width);
        gathered.numbers.insert(gathered.numbers.end(), band.numbers, band.numbers + pixels);
        gathered.counts.insert(gathered.counts.end(), band.counts, band.counts + pixels);
        return true;
    });
    EXPECT_EQ(outcome, BandOutcome::Done);
    return gathered;
}

std::int64_t countAt(const RenderRequest& request, std::int64_t x, std::int64_t y) {
    const PictureSection whole = renderSection(request);
    return escapeCount(whole.offsetRe + whole.stepRe * static_cast<double>(x),
                       whole.offsetIm + whole.stepIm * static_cast<double>(y), request.CalcDepth);
}

TEST(Bands, EveryBandingGivesThePictureComputedWholeAndTheStraightforwardCounts) {
    struct Case {
        std::int64_t width, height, rowsPerBand;
    };
    for (const Case c : {Case{37, 23, 5}, Case{37, 23, 23}, Case{37, 23, 100}, Case{1, 19, 4}, Case{19, 1, 1},
                         Case{64, 48, 7}, Case{130, 150, 70}, Case{200, 129, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " in bands of " +
                     std::to_string(c.rowsPerBand));
        const RenderRequest request = requestOf(c.width, c.height);
        const Gathered gathered = gatherBands(renderSection(request), c.rowsPerBand);
        EXPECT_EQ(gathered.nextRow, c.height);
        const t_Graphic whole = renderPicture(request);
        EXPECT_TRUE(gathered.numbers == std::vector<std::uint8_t>(whole.Data.begin(), whole.Data.end()));
        ASSERT_EQ(gathered.counts.size(), static_cast<std::size_t>(c.width * c.height));
        for (std::int64_t y = 0; y < c.height; ++y)
            for (std::int64_t x = 0; x < c.width; ++x)
                ASSERT_EQ(gathered.counts[static_cast<std::size_t>(y * c.width + x)], countAt(request, x, y))
                    << x << ", " << y;
    }
}

TEST(Bands, FourCropsJoinedAndCropsAtTheEdgesAreThatPartOfTheWholePicture) {
    const RenderRequest whole = requestOf(41, 29);
    const Gathered all = gatherBands(renderSection(whole), 0);
    struct Crop {
        std::int64_t x, y, width, height;
    };
    const std::vector<Crop> quarters{{0, 0, 20, 14}, {20, 0, 21, 14}, {0, 14, 20, 15}, {20, 14, 21, 15}};
    const std::vector<Crop> edges{{40, 0, 1, 29}, {0, 28, 41, 1}, {40, 28, 1, 1}, {0, 0, 41, 29}};
    std::vector<std::uint8_t> joined(all.numbers.size(), 99);
    for (const std::vector<Crop>* crops : {&quarters, &edges}) {
        for (const Crop& crop : *crops) {
            SCOPED_TRACE(std::to_string(crop.x) + " " + std::to_string(crop.y));
            RenderRequest request = whole;
            request.Crop = PixelCrop{crop.x, crop.y, crop.width, crop.height};
            const Gathered part = gatherBands(requestedSection(request), 6);
            for (std::int64_t y = 0; y < crop.height; ++y)
                for (std::int64_t x = 0; x < crop.width; ++x) {
                    const std::uint8_t number = part.numbers[static_cast<std::size_t>(y * crop.width + x)];
                    const std::size_t at = static_cast<std::size_t>((crop.y + y) * whole.Width + crop.x + x);
                    ASSERT_EQ(number, all.numbers[at]) << x << ", " << y;
                    if (crops == &quarters) joined[at] = number;
                }
        }
    }
    EXPECT_TRUE(joined == all.numbers);
}

TEST(BandedFiles, PngAndCountsReadBackWithTheirHeaderChunkAndPixels) {
    const TempFolder folder;
    RenderRequest request = requestOf(53, 31, 500);
    request.Output = folder.file("poster.png");
    request.CountsOutput = folder.file("counts.npy");
    const BandedResult result = writeInBands(request, 4);
    ASSERT_EQ(result.error, 0) << result.failed;
    const Bytes png = fileBytes(request.Output);
    const DecodedPng decoded = decodePng(png);
    ASSERT_EQ(decoded.width, 53);
    ASSERT_EQ(decoded.height, 31);
    const Section section{request.MinimumRe, request.MaximumRe, request.MinimumIm, request.MaximumIm, 500};
    EXPECT_TRUE(paletteNumbers(decoded) == referencePicture(section, 53, 31));
    const std::optional<std::string> text = pngParameterText(png);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("MinimumRe = -0.7454\nMaximumRe = -0.7446\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("CalcDepth = 500\n"), std::string::npos) << *text;

    const Bytes npy = fileBytes(request.CountsOutput);
    ASSERT_GE(npy.size(), 10u);
    EXPECT_EQ(std::string(npy.begin(), npy.begin() + 8), std::string("\x93NUMPY\x01\x00", 8));
    const std::size_t headerLength = npy[8] | npy[9] << 8;
    const std::size_t dataStart = 10 + headerLength;
    EXPECT_EQ(dataStart % 64, 0u);
    const std::string header(npy.begin() + 10, npy.begin() + static_cast<std::ptrdiff_t>(dataStart));
    EXPECT_EQ(header.substr(0, header.find('}') + 1),
              "{'descr': '<i8', 'fortran_order': False, 'shape': (31, 53), }");
    EXPECT_EQ(header.back(), '\n');
    ASSERT_EQ(npy.size(), dataStart + 53 * 31 * 8);
    for (const auto& [x, y] :
         {std::pair{0, 0}, {52, 0}, {0, 30}, {52, 30}, {26, 15}, {13, 7}, {40, 22}, {5, 29}}) {
        std::int64_t value = 0;
        for (int byte = 7; byte >= 0; --byte)
            value = value << 8 | npy[dataStart + static_cast<std::size_t>((y * 53 + x) * 8 + byte)];
        EXPECT_EQ(value, countAt(request, x, y)) << x << ", " << y;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2)
        << "no temporary is left";
}

TEST(BandedFiles, APictureWiderThanLibpngsDefaultLimitIsWrittenAndChecked) {
    const TempFolder folder;
    RenderRequest request = requestOf(1'000'001, 1, 20);
    request.MinimumIm = request.MaximumIm = 0.0;
    request.Output = folder.file("wide.png");
    ASSERT_EQ(writeInBands(request).error, 0);
    const PictureCheck check = checkPicture(request.Output);
    ASSERT_TRUE(check.readable) << check.problem;
    EXPECT_EQ(check.pixels, 1'000'001);
    EXPECT_EQ(check.differing, 0);
}

TEST(BandedFiles, AStopOrAnUnwritableFolderLeavesNothing) {
    const TempFolder folder;
    RenderRequest request = requestOf(400, 300, 100000);
    request.Output = folder.file("stopped.png");
    request.CountsOutput = folder.file("stopped.npy");
    std::atomic<bool> stop{false};
    std::int64_t bands = 0;
    const BandedResult stopped = writeInBands(
        request, 10,
        [&](std::int64_t done) {
            if (done >= 4000 * ++bands) stop.store(true);
        },
        &stop);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    request.Output = folder.file("kein/ordner/bild.png");
    request.CountsOutput.clear();
    const BandedResult refused = writeInBands(request);
    EXPECT_EQ(refused.error, ENOENT);
    EXPECT_EQ(refused.failed, request.Output);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ZoomFrames, FirstAndLastAreExactlyStartAndTargetAndTheZoomIsSteady) {
    RenderRequest sequence = requestOf(64, 40, 100);
    sequence.MinimumRe = -2.4, sequence.MaximumRe = 1.4, sequence.MinimumIm = -1.8, sequence.MaximumIm = 1.8;
    sequence.Frames = 9;
    sequence.Target = ZoomTarget{-0.7454, -0.7446, 0.1126, 0.1131, 900};
    sequence.Output = "out/film.png";
    const RenderRequest first = frameRequest(sequence, 1);
    EXPECT_EQ(first.MinimumRe, -2.4);
    EXPECT_EQ(first.MaximumIm, 1.8);
    EXPECT_EQ(first.CalcDepth, 100);
    EXPECT_EQ(first.Output, "out/film_0001.png");
    const RenderRequest last = frameRequest(sequence, 9);
    EXPECT_EQ(last.MinimumRe, -0.7454);
    EXPECT_EQ(last.MaximumRe, -0.7446);
    EXPECT_EQ(last.MinimumIm, 0.1126);
    EXPECT_EQ(last.MaximumIm, 0.1131);
    EXPECT_EQ(last.CalcDepth, 900);
    EXPECT_EQ(last.Output, "out/film_0009.png");
    // Each step zooms by the same factor on each axis, and the point that stays on the screen (the
    // start's centre plus the centres' distance over 1 - the widths' ratio) keeps its place.
    const double ratioRe = 0.0008 / 3.8;
    const double ratioIm = 0.0005 / 3.6;
    const double fixedRe = -0.5 + (-0.745 + 0.5) / (1 - ratioRe);
    const double fixedIm = 0.0 + (0.11285 - 0.0) / (1 - ratioIm);
    for (std::int64_t frame = 1; frame < 9; ++frame) {
        SCOPED_TRACE(frame);
        const RenderRequest now = frameRequest(sequence, frame);
        const RenderRequest next = frameRequest(sequence, frame + 1);
        const double widthNow = now.MaximumRe - now.MinimumRe;
        const double widthNext = next.MaximumRe - next.MinimumRe;
        const double heightNow = now.MaximumIm - now.MinimumIm;
        const double heightNext = next.MaximumIm - next.MinimumIm;
        EXPECT_NEAR(widthNext / widthNow, std::pow(ratioRe, 1.0 / 8), 1e-9);
        EXPECT_NEAR(heightNext / heightNow, std::pow(ratioIm, 1.0 / 8), 1e-9);
        EXPECT_NEAR((fixedRe - now.MinimumRe) / widthNow, (fixedRe - next.MinimumRe) / widthNext, 1e-6);
        EXPECT_NEAR((fixedIm - now.MinimumIm) / heightNow, (fixedIm - next.MinimumIm) / heightNext, 1e-6);
        EXPECT_EQ(next.CalcDepth, 100 + frame * 100);
    }
    EXPECT_EQ(frameFileName("a.b/film", 3, 12345), "a.b/film_00003");
    EXPECT_EQ(frameFileName("film.npy", 12, 100), "film_0012.npy");
}

TEST(Check, IdenticalChangedPixelsCountedAndAPngWithoutParametersRefused) {
    const TempFolder folder;
    RenderRequest request = requestOf(45, 27, 300);
    request.Output = folder.file("ok.png");
    ASSERT_EQ(writeInBands(request, 8).error, 0);
    PictureCheck check = checkPicture(request.Output);
    ASSERT_TRUE(check.readable) << check.problem;
    EXPECT_EQ(check.pixels, 45 * 27);
    EXPECT_EQ(check.differing, 0);

    // The same picture with three pixels changed, re-encoded with the same chunk.
    t_Graphic picture = renderPicture(request);
    const Bytes original = fileBytes(request.Output);
    for (const auto& [x, y] : {std::pair{30, 4}, {2, 9}, {44, 26}})
        picture.Data[static_cast<std::size_t>(y * 45 + x)] ^= 1;
    std::ofstream(folder.file("changed.png"), std::ios::binary) << [&] {
        const Bytes changed = encodePng(picture, *pngParameterText(original));
        return std::string(changed.begin(), changed.end());
    }();
    check = checkPicture(folder.file("changed.png"));
    ASSERT_TRUE(check.readable) << check.problem;
    EXPECT_EQ(check.differing, 3);
    EXPECT_EQ(check.firstX, 30);
    EXPECT_EQ(check.firstY, 4);

    std::ofstream(folder.file("plain.png"), std::ios::binary) << [&] {
        const Bytes plain = encodePng(picture);
        return std::string(plain.begin(), plain.end());
    }();
    check = checkPicture(folder.file("plain.png"));
    EXPECT_FALSE(check.readable);
    EXPECT_EQ(check.problem, folder.file("plain.png") + " carries no Korvitane parameters");
    check = checkPicture(folder.file("fehlt.png"));
    EXPECT_FALSE(check.readable);
    EXPECT_EQ(check.problem, folder.file("fehlt.png") + " is not a PNG that can be read");
}

} // namespace
