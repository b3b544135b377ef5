// Parameters copied to and pasted from the real clipboard through the real menus.
#include <gtest/gtest.h>

#include <regex>

#include "app/app_fixture.h"
#include "platform/platform.h"
#include "support/temp_folder.h"

namespace {

using ParameterClipboard = StartedApp;

// The text without its second line, the time of writing.
std::string withoutTime(const std::string& text) {
    // Both line feeds are looked up first, and text with fewer than two comes back whole. For
    // "A\nB\nC", first is 1 and second is 3, which gives "A\n" + "C".
    const std::size_t first = text.find('\n');
    const std::size_t second = text.find('\n', first + 1);
    if (first == std::string::npos || second == std::string::npos) return text;
    return text.substr(0, first + 1) + text.substr(second + 1);
}

TEST_F(ParameterClipboard, CopiedTextIsTheParameterFileAndPastesBackTheSameSection) {
    selectWithMouse(333, 211, 777, 555, "J");
    const std::vector<std::string> zoomedBoxes = boxValues();
    const std::vector<std::uint8_t> zoomedPicture = shownPicture();
    const TempFolder folder;
    // The file is saved before copying, so both texts come from the same zoomed parameters.
    chooseWithFile("Parameter sichern unter…", folder.file("Zoom.korviparam"));
    choose("Parameter", "Parameter kopieren");
    EXPECT_EQ(statusText(), "Parameter wurden in die Zwischenablage kopiert.");

    const std::string copied = platform::clipboardText();
    // The time line is dropped from both texts, since they are written at different moments and
    // their seconds may differ.
    EXPECT_EQ(withoutTime(copied), withoutTime(fileText(folder.file("Zoom.korviparam"))));
    EXPECT_TRUE(std::regex_search(copied, std::regex(R"(^Korvitane v1\n\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\n)")))
        << copied;

    // Resetting first means the boxes checked after the paste can only have come from the
    // clipboard.
    choose("Parameter", "Alle Parameter zurücksetzen");
    ASSERT_EQ(boxValues(), boxesOf(Section{}, 1000));
    choose("Parameter", "Parameter einfügen");
    EXPECT_EQ(boxValues(), zoomedBoxes);
    EXPECT_TRUE(showsDuration()) << statusText();
    EXPECT_TRUE(samePicture(shownPicture(), zoomedPicture, PictureWidthPixels));
    // The pasted section joins the history as an opened file does.
    choose("Parameter", "Vorheriger Ausschnitt");
    // One step back leads to the defaults, the section shown before the paste, so the paste was
    // recorded as a step of its own.
    EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
}

// Text that another program put on the clipboard; an editor often drops the final line feed.
TEST_F(ParameterClipboard, PastedIntoAFreshStartTheSectionIsComputed) {
    // These bounds are exact binary fractions, so they read back from their text as the same
    // doubles.
    const Section changed{-0.75, -0.5, 0.0625, 0.25, 400};
    std::string text = parameterFileText("Korvitane v1", changed, 77);
    text.pop_back();
    platform::setClipboardText(text);
    choose("Parameter", "Parameter einfügen");
    EXPECT_EQ(boxValues(), boxesOf(changed, 77));
    EXPECT_TRUE(showsDuration()) << statusText();
    EXPECT_TRUE(samePicture(shownPicture(), reference(changed), PictureWidthPixels));
}

TEST_F(ParameterClipboard, ClipboardsWithoutAParameterFileChangeNothing) {
    const Section other{-1.0, 1.0, -1.0, 1.0, 50};
    const std::string good = parameterFileText("Korvitane v1", other, 50);
    std::string tooLong = good; // well-formed, but larger than any parameter file may be
    // The zeros go in right after the version line's line feed, at the start of the time line: 64
    // * 1024 = 65,536 extra bytes.
    tooLong.insert(tooLong.find('\n') + 1, std::string(64 * 1024, '0'));
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "Parameter-Datei hat ein falsches Format."},
        {"a sentence", "Hallo, Welt!", "Parameter-Datei hat ein falsches Format."},
        {"carriage returns", parameterFileText("Korvitane v1", other, 50, "\r\n"),
         "Parameter-Datei hat ein falsches Format."},
        {"too long", tooLong, "Parameter-Datei hat ein falsches Format."},
        {"another version", parameterFileText("Korvitane v2", other, 50),
         "Parameter-Datei hat eine falsche Version."},
    };
    // The picture is taken once before the loop, so every refusal is compared with the fresh
    // start. A change made by any earlier case would also show.
    const std::vector<std::uint8_t> picture = shownPicture();
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        // Each case replaces the whole clipboard text before the paste.
        platform::setClipboardText(refused.text);
        choose("Parameter", "Parameter einfügen");
        EXPECT_EQ(statusText(), refused.message);
        EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
        EXPECT_TRUE(samePicture(shownPicture(), picture, PictureWidthPixels));
    }
    // The well-formed text is taken: the refusals above came from their faults.
    platform::setClipboardText(good);
    // This paste comes after every refusal, so it also shows that the program still takes a paste
    // after them.
    choose("Parameter", "Parameter einfügen");
    EXPECT_EQ(boxValues(), boxesOf(other, 50));
}

} // namespace
