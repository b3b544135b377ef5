// Back and forward through the sections computed since the start, through the real menus.
#include <gtest/gtest.h>

#include "app/app_fixture.h"

namespace {

using SectionHistory = StartedApp;

TEST_F(SectionHistory, BackAndForwardRecomputeAndANewZoomDropsWhatLayAhead) {
    const Section start;
    const Section first = zoomedFrom(start, 320, 200, 960, 600);
    const Section second = zoomedFrom(first, 100, 100, 400, 300);
    selectWithMouse(320, 200, 960, 600, "J");
    selectWithMouse(100, 100, 400, 300, "J");
    ASSERT_EQ(boxValues(), boxesOf(second, 1000));

    const auto expectShown = [&](const Section& section, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(boxValues(), boxesOf(section, 1000));
        EXPECT_TRUE(showsDuration()) << statusText();
        EXPECT_TRUE(shownPicture() == reference(section));
    };
    choose("Parameter", "Vorheriger Ausschnitt");
    expectShown(first, "back once");
    choose("Parameter", "Vorheriger Ausschnitt");
    expectShown(start, "back twice");

    // At the first section there is nothing before: nothing is computed, so the status line keeps
    // the message of the cancelled panel instead of a new duration.
    answerNextModal(cancelDialog);
    choose("Ablage", "Parameter öffnen…");
    ASSERT_EQ(statusText(), "Öffnen wurde abgebrochen.");
    choose("Parameter", "Vorheriger Ausschnitt");
    EXPECT_EQ(statusText(), "Öffnen wurde abgebrochen.");
    EXPECT_EQ(boxValues(), boxesOf(start, 1000));

    choose("Parameter", "Nächster Ausschnitt");
    expectShown(first, "forward");

    // A new zoom from here replaces the second section: forward has nowhere to go.
    const Section third = zoomedFrom(first, 600, 400, 1200, 760);
    selectWithMouse(600, 400, 1200, 760, "J");
    ASSERT_EQ(boxValues(), boxesOf(third, 1000));
    answerNextModal(cancelDialog);
    choose("Ablage", "Parameter öffnen…");
    choose("Parameter", "Nächster Ausschnitt");
    EXPECT_EQ(statusText(), "Öffnen wurde abgebrochen.");
    EXPECT_EQ(boxValues(), boxesOf(third, 1000));
    choose("Parameter", "Vorheriger Ausschnitt");
    expectShown(first, "back from the new zoom");
}

} // namespace
