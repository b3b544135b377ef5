// A computation stopped with Escape and continued through the real menus.
#include <gtest/gtest.h>

#include <fstream>

#include "app/app_fixture.h"
#include "graphics/drawing.h"
#include "support/temp_folder.h"

namespace {

// The real axis just right of the cusp at 1/4, every row the same: an orbit from 1/4 + e escapes
// after about pi / sqrt(e) steps, so the counts grow from about 3,000 in the left column to about
// 300,000 in the right one. Every pixel escapes below the depth; the columns on the right take
// nearly all the time.
const Section NearTheCusp{
    .minimumRe = 0.250001, .maximumRe = 0.2500000001, .minimumIm = 0, .maximumIm = 0, .depth = 1'000'000};
constexpr int FirstColumns = 20; // finished long before the last ones

// One row computed straight from the formula, for every row.
std::vector<std::uint8_t> nearTheCuspPicture() {
    const double stepRe = (NearTheCusp.maximumRe - NearTheCusp.minimumRe) / (PictureWidthPixels - 1);
    std::vector<std::uint8_t> row;
    for (int x = 0; x < PictureWidthPixels; ++x)
        row.push_back(referenceColour(NearTheCusp.minimumRe + stepRe * x, 0, NearTheCusp.depth));
    std::vector<std::uint8_t> picture;
    for (int y = 0; y < PictureHeightPixels; ++y) picture.insert(picture.end(), row.begin(), row.end());
    return picture;
}

// Nothing to continue: the item leaves the status line, the boxes and the picture as they are.
void expectContinuingChangesNothing() {
    answerNextModal(cancelDialog);
    ASSERT_TRUE(chooseMenuItem("Ablage", "Parameter öffnen…"));
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_EQ(statusText(), "Öffnen wurde abgebrochen.");
    const std::vector<std::string> boxes = boxValues();
    const std::vector<std::uint8_t> picture = shownPicture();
    ASSERT_TRUE(chooseMenuItem("Parameter", "Berechnung fortsetzen"));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(statusText(), "Öffnen wurde abgebrochen.");
    EXPECT_EQ(boxValues(), boxes);
    EXPECT_TRUE(samePicture(shownPicture(), picture, PictureWidthPixels));
}

// The section opened from a file and stopped with Escape once its first columns are drawn.
class StoppedComputation : public StartedApp {
  protected:
    void SetUp() override {
        StartedApp::SetUp();
        if (IsSkipped()) return;
        whole_ = nearTheCuspPicture();
        int column = FirstColumns;
        while (whole_[column] == 0) ++column; // a column whose drawing shows
        std::ofstream(folder_.file("Spitze.korviparam"))
            << parameterFileText("Korvitane v1", NearTheCusp, 1000);
        answerFileDialogWith(folder_.file("Spitze.korviparam"));
        ASSERT_TRUE(chooseMenuItem("Ablage", "Parameter öffnen…"));
        ASSERT_TRUE(waitUntil([] { return boxValues().back() == std::to_string(NearTheCusp.depth); }));
        ASSERT_TRUE(waitUntil([] { return shownColour(PictureWidthPixels - 1, 0) == 0; })); // cleared
        ASSERT_TRUE(waitUntil([&] { return shownColour(column, 0) == whole_[column]; }));
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_TRUE(statusShowsDuration()) << statusText();
        stopped_ = shownPicture();
        ASSERT_FALSE(samePicture(stopped_, whole_, PictureWidthPixels)) << "finished before Escape";
    }

    const TempFolder folder_;
    std::vector<std::uint8_t> whole_;
    std::vector<std::uint8_t> stopped_;
};

TEST_F(StoppedComputation, ContinuingGivesThePictureOfAnUninterruptedRun) {
    choose("Parameter", "Berechnung fortsetzen");
    EXPECT_TRUE(showsDuration()) << statusText();
    EXPECT_EQ(boxValues(), boxesOf(NearTheCusp, 1000));
    EXPECT_TRUE(samePicture(shownPicture(), whole_, PictureWidthPixels));
    // The picture is whole: nothing is left to continue.
    expectContinuingChangesNothing();
}

TEST_F(StoppedComputation, AChangedDepthLeavesNothingToContinue) {
    ASSERT_TRUE(startCommand("Parameter", "Rechentiefe eingeben"));
    typeEntry("999999");
    ASSERT_TRUE(waitUntilIdle());
    expectContinuingChangesNothing();
    EXPECT_TRUE(samePicture(shownPicture(), stopped_, PictureWidthPixels));
}

// Parameters unchanged, but a frame drawn into the picture: continued, it would stay in the picture.
TEST_F(StoppedComputation, AFrameDrawnIntoThePictureLeavesNothingToContinue) {
    selectWithMouse(100, 100, 300, 200, "N");
    ASSERT_EQ(boxValues(), boxesOf(NearTheCusp, 1000));
    expectContinuingChangesNothing();
}

using NothingStopped = StartedApp;

TEST_F(NothingStopped, AfterAFinishedPictureContinuingChangesNothing) {
    expectContinuingChangesNothing();
    EXPECT_TRUE(shownPicture() == reference(Section{}));
}

} // namespace
