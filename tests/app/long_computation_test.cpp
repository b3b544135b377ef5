// A computation at the largest depths: Escape ends it at once, a refresh shows what is finished.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>

#include "app/app_fixture.h"
#include "support/temp_folder.h"
#include "window/window.h"

namespace {

constexpr std::int64_t DeepestDepth = 2'000'000'000;
constexpr int LeftColumns = 100; // left of -2.1: every orbit there escapes within a few steps
constexpr int RightColumn = 900; // right of the main cardioid, behind columns that never finish

// The real axis from -2.4 to 1.4 (every row the same) at a depth where orbits inside the set run
// for hours: from -2 on they wander without escaping and, in doubles, come back to an earlier point
// only after tens of millions of steps, each of the 800 rows of a column. Computing: the status
// line shows the file's message, the picture has been cleared and its left part drawn.
class LongComputation : public StartedApp {
  protected:
    void SetUp() override {
        StartedApp::SetUp();
        if (IsSkipped()) return;
        // Typed depths have eight digits at most: this one comes from a parameter file.
        std::ofstream(folder_.file("Tief.korviparam"))
            << "Korvitane v1\n01.02.2024 10:11:12\nMinimumRe = -2.4\nMaximumRe = 1.4\nMinimumIm = 0\n"
               "MaximumIm = 0\nCalcDepth = "
            << DeepestDepth << "\nDrawDepth = 1000\n";
        answerFileDialogWith(folder_.file("Tief.korviparam"));
        ASSERT_TRUE(chooseMenuItem("Ablage", "Parameter öffnen…"));
        ASSERT_TRUE(waitUntil([] { return boxValues().back() == std::to_string(DeepestDepth); }));
        ASSERT_TRUE(waitUntil([] { return shownColour(PictureWidthPixels - 1, 0) == 0; })); // cleared
        ASSERT_TRUE(waitUntil([] { return shownColour(LeftColumns - 1, 0) != 0; }));
    }

    const TempFolder folder_;

    static Section realAxis(std::int64_t depth) {
        return Section{.minimumIm = 0, .maximumIm = 0, .depth = depth};
    }
    static std::vector<std::uint8_t> leftPart() {
        return referencePicture(realAxis(DeepestDepth), PictureWidthPixels, PictureHeightPixels, 0,
                                LeftColumns - 1);
    }
    template <typename Pixel, typename Check>
    static void forEachPixel(const std::vector<Pixel>& picture, int firstColumn, int lastColumn,
                             Check check) {
        for (int y = 0; y < PictureHeightPixels; ++y)
            for (int x = firstColumn; x <= lastColumn; ++x)
                check(x, y, picture[static_cast<std::size_t>(y) * PictureWidthPixels + x]);
    }
};

TEST_F(LongComputation, EscapeEndsItAndLeavesTheFinishedColumns) {
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(statusShowsDuration()) << statusText();

    const std::vector<std::uint8_t> shown = shownPicture();
    const std::vector<std::uint8_t> left = leftPart();
    forEachPixel(shown, 0, LeftColumns - 1, [&](int x, int y, std::uint8_t colour) {
        ASSERT_EQ(colour, left[static_cast<std::size_t>(y) * PictureWidthPixels + x]) << x << ", " << y;
    });
    forEachPixel(shown, RightColumn, PictureWidthPixels - 1,
                 [](int x, int y, std::uint8_t colour) { ASSERT_EQ(colour, 0) << x << ", " << y; });
    // Finished, those columns would have colours.
    const std::vector<std::uint8_t> whole = reference(realAxis(1000));
    EXPECT_NE(whole[RightColumn + 10], 0);
}

TEST_F(LongComputation, TheStatusLineShowsTheProgressUntilTheTimeReplacesIt) {
    // One reading of the line for every check: the program rewrites it while the test reads it.
    const std::string prefix = "Berechnung läuft: ";
    std::string line;
    ASSERT_TRUE(waitUntil([&] {
        line = statusText();
        return line.starts_with(prefix) && line.ends_with(" % der Spalten fertig, Escape bricht ab.");
    })) << line;
    const std::string shown = line.substr(prefix.size());
    int percent = -1;
    std::from_chars(shown.data(), shown.data() + shown.size(), percent);
    EXPECT_GE(percent, LeftColumns * 100 / PictureWidthPixels);
    EXPECT_LT(percent, 100);
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(statusShowsDuration()) << statusText();
}

TEST_F(LongComputation, ARefreshShowsTheFinishedLeftPartAndAnEmptyRightPart) {
    const std::vector<std::uint32_t> rendered = renderedPicture();
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilIdle());

    ASSERT_EQ(rendered.size(), static_cast<std::size_t>(PictureWidthPixels) * PictureHeightPixels);
    const auto rgb = [](std::int64_t colourNumber) {
        const t_RGBColor c = t_PaletteColor(colourNumber);
        return static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
    };
    const std::vector<std::uint8_t> left = leftPart();
    forEachPixel(rendered, 0, LeftColumns - 1, [&](int x, int y, std::uint32_t pixel) {
        ASSERT_EQ(pixel, rgb(left[static_cast<std::size_t>(y) * PictureWidthPixels + x])) << x << ", " << y;
    });
    forEachPixel(rendered, RightColumn, PictureWidthPixels - 1,
                 [&](int x, int y, std::uint32_t pixel) { ASSERT_EQ(pixel, rgb(0)) << x << ", " << y; });
}

} // namespace
