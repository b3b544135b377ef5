// The section and the two depths typed into the boxes; Escape during a computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/app_fixture.h"
#include "support/temp_folder.h"

namespace {

using Entry = StartedApp;

TEST_F(Entry, TypedSectionAndDepthsAreShownAndComputedOnRequest) {
    ASSERT_TRUE(startCommand("Parameter", "Bildausschnitt eingeben"));
    typeEntry("-2,5");
    typeEntry("-1.5"); // a decimal point is typed as a comma
    typeEntry("-0,5");
    typeEntry("5e-1");
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_TRUE(startCommand("Parameter", "Rechentiefe eingeben"));
    typeEntry("250");
    ASSERT_TRUE(startCommand("Parameter", "Zeichentiefe eingeben"));
    typeEntry("-5");
    ASSERT_TRUE(waitUntilIdle());

    const Section typed{-2.5, -1.5, -0.5, 0.5, 250};
    EXPECT_EQ(boxValues(), boxesOf(typed, -5));
    // The entries change no picture until it is recomputed.
    EXPECT_TRUE(samePicture(shownPicture(), reference(Section{}), PictureWidthPixels));
    choose("Ablage", "Neu berechnen");
    EXPECT_TRUE(samePicture(shownPicture(), reference(typed), PictureWidthPixels));
    EXPECT_EQ(boxValues(), boxesOf(typed, -5));
}

TEST_F(Entry, AnEmptyFieldEndsTheSectionEntryAndKeepsTheRest) {
    ASSERT_TRUE(startCommand("Parameter", "Bildausschnitt eingeben"));
    pressKey(Qt::Key_Return); // the first bound re-read from its own text
    typeEntry("");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));

    ASSERT_TRUE(startCommand("Parameter", "Rechentiefe eingeben"));
    typeEntry("abc"); // digits only: nothing is typed, the empty entry keeps the depth
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(boxValues().back(), "1000");
}

// A depth below 1 is computed as 1, which leaves every point at the depth; it is kept and saved.
TEST_F(Entry, ADepthBelowOneGivesABlackPictureAndIsKept) {
    ASSERT_TRUE(startCommand("Parameter", "Rechentiefe eingeben"));
    typeEntry("-5");
    ASSERT_TRUE(waitUntilIdle());
    choose("Ablage", "Neu berechnen");
    EXPECT_EQ(boxValues().back(), "-5");
    const std::vector<std::uint8_t> picture = shownPicture();
    EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](std::uint8_t colour) { return colour == 0; }));

    const TempFolder folder;
    chooseWithFile("Parameter sichern unter…", folder.file("Tief.korviparam"));
    std::ifstream saved(folder.file("Tief.korviparam"));
    std::string line;
    for (int number = 1; number <= 7; ++number) std::getline(saved, line);
    EXPECT_EQ(line, "CalcDepth = -5");
}

TEST_F(Entry, KeysTypedBeforeTheEntryBeganDoNotGoIntoIt) {
    typeText("5"); // nothing reads keys while the program idles
    ASSERT_TRUE(startCommand("Parameter", "Rechentiefe eingeben"));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(boxValues().back(), "1000");
}

// Whether Escape comes before the last column depends on the machine's speed (this picture takes
// under a second); LongComputation shows Escape ending a computation that would run for hours.
TEST_F(Entry, EscapeAfterATypedDepthLeavesASolidLeftPartOfThatDepth) {
    ASSERT_TRUE(startCommand("Parameter", "Rechentiefe eingeben"));
    typeEntry("100000");
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_EQ(boxValues().back(), "100000");

    const std::vector<std::uint8_t> before = shownPicture(); // of depth 1000
    ASSERT_TRUE(startCommand("Ablage", "Neu berechnen"));    // keys typed from here reach it
    // The picture is cleared first, its last pixel last; then columns grow from the left, slowly
    // where they meet the set. A fast machine may finish before a cleared picture is shown.
    ASSERT_TRUE(waitUntil([&] { return shownColour(1279, 799) == 0 || shownPicture() != before; }));
    ASSERT_TRUE(waitUntil([] {
        for (int y = 0; y < PictureHeightPixels; ++y)
            if (shownColour(100, y) != 0) return true;
        return false;
    }));
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilIdle());

    const std::vector<std::uint8_t> picture = shownPicture();
    const auto columnIsBlack = [&](int x) {
        for (int y = 0; y < PictureHeightPixels; ++y)
            if (picture[static_cast<std::size_t>(y) * PictureWidthPixels + x] != 0) return false;
        return true;
    };
    int computed = 0; // every column of this section has colours: the computed ones come first
    while (computed < PictureWidthPixels && !columnIsBlack(computed)) ++computed;
    EXPECT_GT(computed, 100);
    for (int x = computed; x < PictureWidthPixels; ++x) ASSERT_TRUE(columnIsBlack(x)) << x;
    // The computed columns are of that depth: a sample of them against the formula, whose inside
    // points cost 100,000 steps each.
    Section deep;
    deep.depth = 100000;
    std::vector<int> sampled;
    for (int x = 0; x < computed; x += std::max(1, computed / 16)) sampled.push_back(x);
    sampled.push_back(computed - 1);
    for (const int x : sampled) {
        const std::vector<std::uint8_t> expected =
            referencePicture(deep, PictureWidthPixels, PictureHeightPixels, x, x);
        for (int y = 0; y < PictureHeightPixels; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * PictureWidthPixels + x;
            ASSERT_EQ(picture[at], expected[at]) << "column " << x << ", row " << y;
        }
    }
}

} // namespace
