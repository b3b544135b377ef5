// The picture saved as PNG with its parameters, and such a PNG opened as a parameter file.
#include <gtest/gtest.h>

#include <png.h>

#include <fstream>
#include <sstream>

#include "app/app_fixture.h"
#include "graphics/png_file.h"
#include "support/temp_folder.h"
#include "tools/files.h"
#include "window/window_table.h"

namespace {

using PngExport = StartedApp;

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    return Bytes(text.begin(), text.end());
}

// The PNG's pixels as colour numbers of the palette, read by libpng's own reader; empty if a pixel
// has a colour that is not in the palette.
std::vector<std::uint8_t> paletteNumbersOf(const Bytes& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(std::size_t{3} * image.width * image.height);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> numbers;
    for (std::size_t at = 0; at < rgb.size(); at += 3) {
        int found = -1;
        for (int number = 0; number < 16 && found < 0; ++number) {
            const t_RGBColor colour = t_PaletteColor(number);
            if (colour.Red == rgb[at] && colour.Green == rgb[at + 1] && colour.Blue == rgb[at + 2])
                found = number;
        }
        if (found < 0) return {};
        numbers.push_back(static_cast<std::uint8_t>(found));
    }
    return numbers;
}

void savePngAs(const std::string& path) {
    answerFileDialogWith(path);
    ASSERT_TRUE(chooseMenuItem("Ablage", "Bild als PNG sichern…"));
    ASSERT_TRUE(waitUntilIdle());
}

void openParameters(const std::string& path) {
    answerFileDialogWith(path);
    ASSERT_TRUE(chooseMenuItem("Ablage", "Parameter öffnen…"));
    ASSERT_TRUE(waitUntilIdle());
}

TEST_F(PngExport, ThePictureWithItsParametersReopensItsSection) {
    const TempFolder folder;
    selectWithMouse(320, 200, 960, 600, "J");
    const std::vector<std::string> zoomedBoxes = boxValues();
    const std::vector<std::uint8_t> zoomedPicture = shownPicture();

    savePngAs(folder.file("Bild.png"));
    EXPECT_EQ(statusText(), "Bild.png wurde erfolgreich gespeichert.");
    const Bytes png = fileBytes(folder.file("Bild.png"));
    EXPECT_TRUE(paletteNumbersOf(png) == zoomedPicture);
    const std::optional<std::string> text = pngParameterText(png);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("Korvitane v1\n")) << *text;
    EXPECT_NE(text->find("CalcDepth = 1000\nDrawDepth = 1000\n"), std::string::npos) << *text;

    choose("Parameter", "Alle Parameter zurücksetzen");
    ASSERT_EQ(boxValues(), boxesOf(Section{}, 1000));
    openParameters(folder.file("Bild.png"));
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

    openParameters(folder.file("Fremd.png"));
    EXPECT_EQ(statusText(), "Parameter-Datei hat ein falsches Format.");
    EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
}

} // namespace
