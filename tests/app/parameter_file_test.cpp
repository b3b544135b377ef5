// Parameter files saved and opened through the real file dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/app_fixture.h"
#include "support/temp_folder.h"

namespace {

using ParameterFile = StartedApp;

// Binary mode writes the bytes as given, so the "\r\n" of the Dos case reaches the file without
// any line-feed translation.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// getline drops each line feed, and a final line feed adds no empty last line. A text of eight
// lines that ends in "\n" gives eight entries.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(ParameterFile, SavedDefaultsAreEightLines) {
    const TempFolder folder;
    chooseWithFile("Parameter sichern unter…", folder.file("Start.korviparam"));
    EXPECT_EQ(statusText(), "Start.korviparam wurde erfolgreich gespeichert.");

    const std::string text = fileText(folder.file("Start.korviparam"));
    // This is checked before splitting, because linesOf would hide a missing final line feed.
    ASSERT_TRUE(text.ends_with("\n"));
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 8u) << text;
    EXPECT_EQ(lines[0], "Korvitane v1");
    // The second line is the time of saving, so only its form is checked.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)"))) << lines[1];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
              (std::vector<std::string>{"MinimumRe = -2.4", "MaximumRe = 1.4", "MinimumIm = -1.8",
                                        "MaximumIm = 1.8", "CalcDepth = 1000", "DrawDepth = 1000"}));
}

TEST_F(ParameterFile, OpeningAChangedSectionRecomputesAtOnce) {
    const TempFolder folder;
    // Each bound is an exact binary fraction, and the draw depth 77 differs from the computing
    // depth 300, so the two boxes cannot be mixed up.
    const Section changed{-2.25, -1.25, -0.625, 0.5, 300};
    writeFile(folder.file("Anders.korviparam"), parameterFileText("Korvitane v1", changed, 77));
    chooseWithFile("Parameter öffnen…", folder.file("Anders.korviparam"));
    EXPECT_EQ(boxValues(), boxesOf(changed, 77));
    // Opening alone starts the computation: no "Neu berechnen" is chosen.
    EXPECT_TRUE(showsDuration()) << statusText();
    EXPECT_TRUE(samePicture(shownPicture(), reference(changed), PictureWidthPixels));
}

TEST_F(ParameterFile, ASavedZoomReopensBitForBit) {
    selectWithMouse(333, 211, 777, 555, "J");
    const std::vector<std::string> zoomedBoxes = boxValues();
    const std::vector<std::uint8_t> zoomedPicture = shownPicture();
    const TempFolder folder;
    chooseWithFile("Parameter sichern unter…", folder.file("Zoom.korviparam"));
    // The reset between saving and opening means the reopened values can only come from the file.
    choose("Parameter", "Alle Parameter zurücksetzen");
    ASSERT_EQ(boxValues(), boxesOf(Section{}, 1000));

    chooseWithFile("Parameter öffnen…", folder.file("Zoom.korviparam"));
    EXPECT_EQ(boxValues(), zoomedBoxes);
    EXPECT_TRUE(samePicture(shownPicture(), zoomedPicture, PictureWidthPixels));
    // Saved once more, the bounds are written with the same shortest texts: the same doubles.
    chooseWithFile("Parameter sichern unter…", folder.file("Wieder.korviparam"));
    // Only the lines from the third on are compared, because the version line is fixed and the
    // time line differs.
    const std::vector<std::string> saved = linesOf(fileText(folder.file("Zoom.korviparam")));
    const std::vector<std::string> again = linesOf(fileText(folder.file("Wieder.korviparam")));
    ASSERT_EQ(saved.size(), 8u);
    ASSERT_EQ(again.size(), 8u);
    EXPECT_EQ(std::vector(saved.begin() + 2, saved.end()), std::vector(again.begin() + 2, again.end()));
}

// A depth of 10,000 digits reads as the largest 64-bit number and the bound as -inf: every orbit is
// NaN from the first step, ends at once and is not drawn.
TEST_F(ParameterFile, AnEndlessDepthWithAnInfiniteBoundComputesAndReturns) {
    const TempFolder folder;
    std::string text = parameterFileText("Korvitane v1", Section{}, 1000);
    text.replace(text.find("-2.4"), 4, "-1e999");
    // The first "1000" in the text becomes 10,000 nines. The 4 in both calls is the length of the
    // text replaced.
    text.replace(text.find("1000"), 4, std::string(10000, '9'));
    writeFile(folder.file("Endlos.korviparam"), text);
    chooseWithFile("Parameter öffnen…", folder.file("Endlos.korviparam"));

    const std::vector<std::string> boxes = boxValues();
    EXPECT_EQ(boxes.front(), "-inf");
    // The box shows only the first 17 characters of 9223372036854775807, which is 2^63 - 1.
    EXPECT_EQ(boxes.back(), std::string("9223372036854775807").substr(0, 17));
    const std::vector<std::uint8_t> picture = shownPicture();
    EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](std::uint8_t colour) { return colour == 0; }));
    // The program is back in its main loop: the next command runs.
    choose("Parameter", "Alle Parameter zurücksetzen");
    choose("Ablage", "Neu berechnen");
    // This compares for exact equality, not through samePicture: the defaults must draw exactly as
    // before the endless file.
    EXPECT_TRUE(shownPicture() == reference(Section{}));
}

TEST_F(ParameterFile, RefusedFilesChangeNeitherParametersNorPicture) {
    const Section other{-1.0, 1.0, -1.0, 1.0, 50};
    const std::string good = parameterFileText("Korvitane v1", other, 50);
    std::string nineLines = good;
    // An empty line before MinimumIm makes nine lines, with the other values still well-formed.
    nineLines.insert(nineLines.find("MinimumIm"), "\n");
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"Neun.korviparam", nineLines, "Parameter-Datei hat ein falsches Format."},
        {"Dos.korviparam", parameterFileText("Korvitane v1", other, 50, "\r\n"),
         "Parameter-Datei hat ein falsches Format."},
        {"Leer.korviparam", "", "Parameter-Datei hat ein falsches Format."},
        {"Neu.korviparam", parameterFileText("Korvitane v2", other, 50),
         "Parameter-Datei hat eine falsche Version."},
        {"Blank.korviparam", parameterFileText("Korvitane v1 ", other, 50),
         "Parameter-Datei hat eine falsche Version."},
    };
    // One folder holds every case, each written under its own name.
    const TempFolder folder;
    const std::vector<std::uint8_t> picture = shownPicture();
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        writeFile(folder.file(refused.name), refused.bytes);
        chooseWithFile("Parameter öffnen…", folder.file(refused.name));
        EXPECT_EQ(statusText(), refused.message);
        EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
        EXPECT_TRUE(samePicture(shownPicture(), picture, PictureWidthPixels));
    }
}

TEST_F(ParameterFile, CancelledDialogsSaySo) {
    // Each menu choice opens its own dialog, so a cancel answer is queued before each one. The
    // boxes stay at the defaults after both.
    answerNextModal(cancelDialog);
    ASSERT_TRUE(chooseMenuItem("Ablage", "Parameter öffnen…"));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(statusText(), "Öffnen wurde abgebrochen.");
    answerNextModal(cancelDialog);
    ASSERT_TRUE(chooseMenuItem("Ablage", "Parameter sichern unter…"));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(statusText(), "Speichern wurde abgebrochen.");
    EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
}

} // namespace
