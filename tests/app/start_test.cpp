// Korvitane started without a file: the default section is the first picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/app_driver.h"
#include "app/reference_picture.h"

namespace {

const std::vector<std::string> DefaultBoxes = {"-2,4", "1,4", "-1,8", "1,8", "1280", "800", "1000", "1000"};

TEST(StartWithoutFile, FirstPictureIsTheDefaultSectionPixelForPixel) {
    if (!startedForThisTest()) GTEST_SKIP() << RunAloneNote;
    ASSERT_TRUE(waitForFirstPicture()) << statusText();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(boxValues(), DefaultBoxes);
    EXPECT_TRUE(statusText().ends_with(" ms.")) << statusText();

    const std::vector<std::uint8_t> picture = shownPicture();
    EXPECT_EQ(picture[0], 14);               // -2.4 - 1.8i escapes at its first iterate
    EXPECT_EQ(picture[400 * 1280 + 800], 0); // a point of the set stays black
    EXPECT_TRUE(samePicture(picture, referencePicture(Section{}, PictureWidthPixels, PictureHeightPixels),
                            PictureWidthPixels));
}

// A folder of its own with one parameter file; the test that was started with it removes it.
std::vector<std::string> parameterFileInNewFolder(const std::string& name, const std::string& text) {
    std::string folder = (std::filesystem::temp_directory_path() / "korvitane-app-XXXXXX").string();
    if (!mkdtemp(folder.data())) return {};
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return {path};
}

struct RemoveLaunchFolder {
    ~RemoveLaunchFolder() {
        for (const std::string& file : launchedWithFiles())
            std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    }
};

const Section FileSection{-0.75, -0.5, -0.125, 0.25, 400};

const LaunchFiles withParameterFile("StartedWithFile.TheFilesSectionIsTheFirstPicture", [] {
    return parameterFileInNewFolder("Anfang.KORVIPARAM", "Korvitane v1\n09.03.2022 17:05:42\n"
                                                         "MinimumRe = -0.75\nMaximumRe = -0.5\n"
                                                         "MinimumIm = -0.125\nMaximumIm = 0.25\n"
                                                         "CalcDepth = 400\nDrawDepth = 9\n");
});

const LaunchFiles withRefusedFile("StartedWithFile.ARefusedFileLeavesThePictureUncomputed", [] {
    return parameterFileInNewFolder("Alt.korviparam", "Korvitane v0\n09.03.2022 17:05:42\n"
                                                      "MinimumRe = -0.75\nMaximumRe = -0.5\n"
                                                      "MinimumIm = -0.125\nMaximumIm = 0.25\n"
                                                      "CalcDepth = 400\nDrawDepth = 9\n");
});

TEST(StartedWithFile, TheFilesSectionIsTheFirstPicture) {
    if (!startedForThisTest()) GTEST_SKIP() << RunAloneNote;
    ASSERT_FALSE(launchedWithFiles().empty())
        << "started without the files registered under this test's name";
    const RemoveLaunchFolder removeAtEnd;
    ASSERT_TRUE(waitForWindows());
    ASSERT_TRUE(waitUntil([] { return boxValues()[0] == "-0,75" && statusShowsDuration(); })) << statusText();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(boxValues(),
              (std::vector<std::string>{"-0,75", "-0,5", "-0,125", "0,25", "1280", "800", "9", "400"}));
    EXPECT_TRUE(samePicture(shownPicture(),
                            referencePicture(FileSection, PictureWidthPixels, PictureHeightPixels),
                            PictureWidthPixels));
}

// The first computation is left to the waiting file: refused, it leaves the cleared picture.
TEST(StartedWithFile, ARefusedFileLeavesThePictureUncomputed) {
    if (!startedForThisTest()) GTEST_SKIP() << RunAloneNote;
    ASSERT_FALSE(launchedWithFiles().empty())
        << "started without the files registered under this test's name";
    const RemoveLaunchFolder removeAtEnd;
    ASSERT_TRUE(waitForWindows());
    ASSERT_TRUE(waitUntil([] { return statusText() == "Parameter-Datei hat eine falsche Version."; }))
        << statusText();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(boxValues(), DefaultBoxes);
    const std::vector<std::uint8_t> picture = shownPicture();
    EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](std::uint8_t colour) { return colour == 0; }));
}

} // namespace
