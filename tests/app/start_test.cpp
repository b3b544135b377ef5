// Korvitane started without a file: the default section is the first picture.
#include <gtest/gtest.h>

#include <vector>

#include "app/app_driver.h"
#include "app/reference_picture.h"

namespace {

const std::vector<std::string> DefaultBoxes = {"-2,4", "1,4", "-1,8", "1,8", "1280", "800", "1000", "1000"};

TEST(StartWithoutFile, FirstPictureIsTheDefaultSectionPixelForPixel) {
    ASSERT_TRUE(waitForFirstPicture()) << statusText();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(boxValues(), DefaultBoxes);
    EXPECT_TRUE(statusText().ends_with(" ms.")) << statusText();

    const std::vector<std::uint8_t> picture = shownPicture();
    EXPECT_EQ(picture[0], 14);               // -2.4 - 1.8i escapes at its first iterate
    EXPECT_EQ(picture[400 * 1280 + 800], 0); // a point of the set stays black
    EXPECT_TRUE(picture == referencePicture(Section{}, PictureWidthPixels, PictureHeightPixels));
}

} // namespace
