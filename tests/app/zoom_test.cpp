// Zooming with two clicks into the picture, answered J or N.
#include <gtest/gtest.h>

#include "app/app_fixture.h"

namespace {

using Zoom = StartedApp;

// The default picture with the white corner square and the double frame of a selection.
std::vector<std::uint8_t> withFrame(std::vector<std::uint8_t> picture, int x1, int y1, int x2, int y2) {
    const auto outline = [&](int left, int top, int right, int bottom) {
        for (int x = left; x <= right; ++x)
            for (int y : {top, bottom}) picture[static_cast<std::size_t>(y) * PictureWidthPixels + x] = 15;
        for (int y = top; y <= bottom; ++y)
            for (int x : {left, right}) picture[static_cast<std::size_t>(y) * PictureWidthPixels + x] = 15;
    };
    outline(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    outline(x1, y1, x2, y2);
    return picture;
}

TEST_F(Zoom, AnswerJComputesTheSelectedSectionAtOnce) {
    ASSERT_TRUE(viewHasPictureSize());
    selectWithMouse(320, 200, 960, 600, "J");

    const Section zoomed = zoomedFrom(Section{}, 320, 200, 960, 600);
    EXPECT_NEAR(zoomed.minimumRe, -1.44926, 1e-5);
    EXPECT_NEAR(zoomed.maximumRe, 0.45223, 1e-5);
    EXPECT_NEAR(zoomed.minimumIm, -0.89887, 1e-5);
    EXPECT_NEAR(zoomed.maximumIm, 0.90338, 1e-5);

    EXPECT_EQ(boxValues(), boxesOf(zoomed, 1000));
    EXPECT_TRUE(showsDuration()) << statusText();
    for (const auto& [name, value] : {std::pair{"MinimumRe", zoomed.minimumRe},
                                      {"MaximumRe", zoomed.maximumRe},
                                      {"MinimumIm", zoomed.minimumIm},
                                      {"MaximumIm", zoomed.maximumIm}}) {
        EXPECT_TRUE(appLog().contains(std::string(name) + ": " + shortestRealText(value))) << name;
        EXPECT_TRUE(appLog().contains(std::string(name) + " = " + shortestRealText(value))) << name;
    }
    EXPECT_TRUE(samePicture(shownPicture(), reference(zoomed), PictureWidthPixels));
}

TEST_F(Zoom, AnswerNKeepsTheSectionAndTheFrameStaysUntilTheNextComputation) {
    selectWithMouse(320, 200, 960, 600, "N");
    EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
    const double leftEdge = zoomedFrom(Section{}, 320, 200, 960, 600).minimumRe;
    EXPECT_TRUE(appLog().contains("MinimumRe: " + shortestRealText(leftEdge)));
    EXPECT_EQ(countLogLines("MinimumRe = " + shortestRealText(leftEdge)), 0);
    const std::vector<std::uint8_t> unchanged = reference(Section{});
    EXPECT_TRUE(samePicture(shownPicture(), withFrame(unchanged, 320, 200, 960, 600), PictureWidthPixels));

    choose("Ablage", "Neu berechnen");
    EXPECT_TRUE(showsDuration()) << statusText();
    EXPECT_TRUE(samePicture(shownPicture(), unchanged, PictureWidthPixels));
}

TEST_F(Zoom, ClicksOutsideThePictureWindowDoNotCount) {
    ASSERT_TRUE(chooseMenuItem("Parameter", "Bildausschnitt mit der Maus auswählen"));
    ASSERT_TRUE(waitForStatus("Bitte klicken Sie die obere linke Ecke des Ausschnitts mit der Maus an."));
    clickTextWindow(100, 100);
    clickPicture(640, 400);
    ASSERT_TRUE(waitForStatus("Bitte klicken Sie die untere rechte Ecke des Ausschnitts mit der Maus an."));
    clickTextWindow(200, 200);
    clickPicture(641, 401);
    ASSERT_TRUE(waitForStatus("Ist der Ausschnitt so richtig gewählt [J/N] ?"));
    typeText("N");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(
        samePicture(shownPicture(), withFrame(reference(Section{}), 640, 400, 641, 401), PictureWidthPixels));
}

TEST_F(Zoom, EscapeDuringTheSelectionGivesItUpAndLeavesThePicture) {
    const std::vector<std::uint8_t> before = shownPicture();
    for (const bool afterFirstCorner : {false, true}) {
        SCOPED_TRACE(afterFirstCorner ? "after the first corner" : "before any corner");
        ASSERT_TRUE(chooseMenuItem("Parameter", "Bildausschnitt mit der Maus auswählen"));
        ASSERT_TRUE(waitForStatus("Bitte klicken Sie die obere linke Ecke des Ausschnitts mit der Maus an."));
        if (afterFirstCorner) {
            clickPicture(1, 1); // the corner's square reaches over the picture's edge there
            ASSERT_TRUE(
                waitForStatus("Bitte klicken Sie die untere rechte Ecke des Ausschnitts mit der Maus an."));
        }
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitForStatus("Auswahl wurde abgebrochen."));
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_TRUE(samePicture(shownPicture(), before, PictureWidthPixels));
        EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
    }
}

TEST_F(Zoom, AKeyTypedDuringTheSelectionDoesNotAnswerTheQuestion) {
    ASSERT_TRUE(chooseMenuItem("Parameter", "Bildausschnitt mit der Maus auswählen"));
    ASSERT_TRUE(waitForStatus("Bitte klicken Sie die obere linke Ecke des Ausschnitts mit der Maus an."));
    clickPicture(320, 200);
    ASSERT_TRUE(waitForStatus("Bitte klicken Sie die untere rechte Ecke des Ausschnitts mit der Maus an."));
    typeText("N");
    clickPicture(960, 600);
    ASSERT_TRUE(waitForStatus("Ist der Ausschnitt so richtig gewählt [J/N] ?"));
    typeText("J");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(boxValues(), boxesOf(zoomedFrom(Section{}, 320, 200, 960, 600), 1000))
        << "the N typed early was dropped";
}

} // namespace
