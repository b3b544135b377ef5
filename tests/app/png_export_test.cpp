// The picture saved as PNG with its parameters, and such a PNG opened as a parameter file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string_view>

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
    // The decoded pixels, mapped back to palette numbers, must equal the shown picture number for
    // number.
    EXPECT_TRUE(paletteNumbers(decodePng(png)) == zoomedPicture);
    // The parameter text must be carried inside the PNG itself, starting with the version and
    // holding both depth lines.
    const std::optional<std::string> text = pngParameterText(png);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("Korvitane v1\n")) << *text;
    EXPECT_NE(text->find("CalcDepth = 1000\nDrawDepth = 1000\n"), std::string::npos) << *text;

    choose("Parameter", "Alle Parameter zurücksetzen");
    ASSERT_EQ(boxValues(), boxesOf(Section{}, 1000));
    chooseWithFile("Parameter öffnen…", folder.file("Bild.png"));
    EXPECT_EQ(boxValues(), zoomedBoxes);
    EXPECT_TRUE(showsDuration()) << statusText();
    // Opening the PNG recomputes the zoom, and its picture must equal the earlier one exactly.
    EXPECT_TRUE(shownPicture() == zoomedPicture);
}

// A PNG without the chunk, and one whose chunk declares 2 GiB: both refused with the same line.
TEST_F(PngExport, APngWithoutUsableParametersIsRefused) {
    const TempFolder folder;
    // This is a 4 by 2 picture in 16 colours: Size is 4 * 2 = 8, and all eight pixels have colour
    // 3.
    t_Graphic picture;
    picture.Format = g_Format16Color;
    picture.Width = 4;
    picture.Height = 2;
    picture.Size = 8;
    picture.Data = Bytes(8, 3);
    // It is encoded with a parameter text, so the file has an iTXt chunk to enlarge.
    Bytes hugeChunk = encodePng(picture, "Korvitane v1\n");
    const std::string_view type = "iTXt";
    const auto chunk = std::search(hugeChunk.begin(), hugeChunk.end(), type.begin(), type.end());
    ASSERT_NE(chunk, hugeChunk.end());
    // A PNG chunk's 4-byte big-endian length comes right before its type, so chunk - 4 is the
    // length field. 0x7FFFFFFF declares 2^31 - 1 bytes.
    std::copy_n(Bytes{0x7F, 0xFF, 0xFF, 0xFF}.begin(), 4, chunk - 4);
    for (const auto& [name, bytes] :
         {std::pair<std::string, Bytes>{"Fremd.png", encodePng(picture)}, {"Riesig.png", hugeChunk}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(setbinarytofile(folder.file(name), bytes), 0);
        chooseWithFile("Parameter öffnen…", folder.file(name));
        EXPECT_EQ(statusText(), "Parameter-Datei hat ein falsches Format.");
        EXPECT_EQ(boxValues(), boxesOf(Section{}, 1000));
    }
}

} // namespace
