// The picture saved as PNG with its parameters, and such a PNG opened as a parameter file.
#include <gtest/gtest.h>

#include <fstream>

#include "app/app_fixture.h"
#include "graphics/png_file.h"
#include "support/png_reading.h"
#include "support/temp_folder.h"
#include "tools/files.h"
#include "window/window_table.h"

namespace {

using PngExport = StartedApp;

TEST_F(PngExport, ThePictureWithItsParametersReopensItsSection) {
    const TempFolder folder;
    selectWithMouse(320, 200, 960, 600, "J");
    const std::vector<std::string> zoomedBoxes = boxValues();
    const std::vector<std::uint8_t> zoomedPicture = shownPicture();

    chooseWithFile("Bild als PNG sichern…", folder.file("Bild.png"));
    EXPECT_EQ(statusText(), "Bild.png wurde erfolgreich gespeichert.");
    const Bytes png = fileBytes(folder.file("Bild.png"));
    EXPECT_TRUE(paletteNumbers(decodePng(png)) == zoomedPicture);
    const std::optional<std::string> text = pngParameterText(png);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("Korvitane v1\n")) << *text;
    EXPECT_NE(text->find("CalcDepth = 1000\nDrawDepth = 1000\n"), std::string::npos) << *text;

    choose("Parameter", "Alle Parameter zurücksetzen");
    ASSERT_EQ(boxValues(), boxesOf(Section{}, 1000));
    chooseWithFile("Parameter öffnen…", folder.file("Bild.png"));
    EXPECT_EQ(boxValues(), zoomedBoxes);
    EXPECT_TRUE(showsDuration()) << statusText();
    EXPECT_TRUE(shownPicture() == zoomedPicture);
}

TEST_F(PngExport, APngWithoutParametersIsRefused) {
    const TempFolder folder;
    t_Graphic picture;
    picture.Format = g_Format16Color;
    picture.Width = 4;
    picture.Height = 2;
    picture.Size = 8;
    picture.Data = Bytes(8, 3);
    ASSERT_EQ(setbinarytofile(folder.file("Fremd.png"), encodePng(picture)), 0);

    chooseWithFile("Parameter öffnen…", folder.file("Fremd.png"));
    EXPECT_EQ(statusText(), "Parameter-Datei hat ein falsches Format.");
    EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
}

} // namespace
