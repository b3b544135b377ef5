// "Neu berechnen" and "Alle Parameter zurücksetzen".
#include <gtest/gtest.h>

#include "app/app_fixture.h"

namespace {

using MenuCommands = StartedApp;

TEST_F(MenuCommands, RecomputeTwiceDrawsTheSamePictureAndShowsTheTimeEachTime) {
    const std::vector<std::uint8_t> expected = reference(Section{});
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // A selection answered N leaves its frame and its question until the next computation.
        selectWithMouse(100, 100, 1100, 700, "N");
        ASSERT_FALSE(shownPicture() == expected);
        ASSERT_FALSE(showsDuration());

        choose("Ablage", "Neu berechnen");
        EXPECT_TRUE(showsDuration()) << statusText();
        EXPECT_TRUE(samePicture(shownPicture(), expected, PictureWidthPixels));
        EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
    }
}

TEST_F(MenuCommands, ResetAfterAZoomRestoresTheDefaultsAndRecomputes) {
    selectWithMouse(50, 50, 300, 250, "J");
    ASSERT_NE(boxValues(), boxesOf(Section{}, 1000));
    ASSERT_TRUE(startCommand("Parameter", "Rechentiefe eingeben"));
    typeEntry("50");
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_EQ(boxValues().back(), "50");

    choose("Parameter", "Alle Parameter zurücksetzen");
    EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
    EXPECT_TRUE(showsDuration()) << statusText();
    EXPECT_TRUE(samePicture(shownPicture(), reference(Section{}), PictureWidthPixels));
}

} // namespace
