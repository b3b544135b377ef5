// "Neu berechnen" and "Alle Parameter zurücksetzen".
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/app_fixture.h"
#include "events/menus.h"
#include "platform/platform.h"
#include "shell/app_delegate.h"
#include "shell/menu_titles.h"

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

// The program finds its command by the item's tag: a title changed in the menu bar still runs it. An
// event without a tag is found by its titles, so "Neu berechnen" under another menu does nothing.
TEST_F(MenuCommands, AnItemRunsByItsTagAndAnUntaggedOneByItsTitles) {
    selectWithMouse(100, 100, 1100, 700, "N");
    ASSERT_FALSE(showsDuration());
    platform::runOnMainThread([] {
        for (QMenu* menu : appDelegate()->menus)
            for (QAction* action : menu->actions())
                if (shell::menuTitleOf(action->text()) == "Neu berechnen") action->setText("Umbenannt");
    });
    ASSERT_TRUE(startCommand("Ablage", "Umbenannt"));
    EXPECT_TRUE(waitUntil(statusShowsDuration)) << statusText();

    selectWithMouse(100, 100, 1100, 700, "N");
    const std::string question = statusText();
    const std::string taken = "Korvitane_Menu: Bearbeiten-Menü, Menübefehl = Neu berechnen";
    platform::runOnMainThread([] {
        t_MenuEventHandler(MenuItemInfo{true, "Bearbeiten", "Neu berechnen", "", 0, 0});
    });
    ASSERT_TRUE(waitUntil([&] { return countLogLines(taken) == 1; }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(statusText(), question);
}

} // namespace
