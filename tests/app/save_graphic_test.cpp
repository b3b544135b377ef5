// "Grafik sichern unter…" and "Parameter & Grafik sichern unter…", and saves that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/app_fixture.h"
#include "graphics/graphic_reader.h"
#include "support/temp_folder.h"
#include "tools/file_replace.h"

namespace {

using SaveGraphic = StartedApp;

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file is a compressed 16-colour picture that decodes to what window 1 shows.
void expectGraphicFileOfShownPicture(const std::string& path) {
    const Bytes bytes = readBytes(path);
    const GraphicReadResult header = readGraphicHeader(bytes);
    ASSERT_EQ(header.Error, "");
    EXPECT_EQ(header.Graphic.Format, 131);
    const GraphicReadResult read = readGraphic(bytes);
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Graphic.Format, 1);
    EXPECT_EQ(read.Graphic.Width, PictureWidthPixels);
    EXPECT_EQ(read.Graphic.Height, PictureHeightPixels);
    EXPECT_TRUE(read.Graphic.Data == shownPicture());
}

TEST_F(SaveGraphic, TheFileHoldsTheShownPictureInFormat131) {
    selectWithMouse(100, 100, 500, 400, "J"); // a picture other than the first
    const TempFolder folder;
    chooseWithFile("Grafik sichern unter…", folder.file("Bild.gr"));
    EXPECT_EQ(statusText(), "Bild.gr wurde erfolgreich gespeichert.");
    EXPECT_TRUE(appLog().contains("Format = 131 (" + g_FormatName(131) + ")"));
    expectGraphicFileOfShownPicture(folder.file("Bild.gr"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SaveGraphic, WithParametersBothFilesLieSideBySide) {
    const TempFolder folder;
    chooseWithFile("Parameter & Grafik sichern unter…", folder.file("Test.gr"));
    EXPECT_EQ(statusText(), "Test.gr & .korviparam wurden erfolgreich gespeichert.");
    expectGraphicFileOfShownPicture(folder.file("Test.gr"));
    const Bytes parameters = readBytes(folder.file("Test.korviparam"));
    const std::string text(parameters.begin(), parameters.end());
    EXPECT_TRUE(text.starts_with("Korvitane v1\n")) << text;
    EXPECT_TRUE(text.ends_with("MinimumRe = -2.4\nMaximumRe = 1.4\nMinimumIm = -1.8\nMaximumIm = 1.8\n"
                               "CalcDepth = 1000\nDrawDepth = 1000\n"))
        << text;
}

TEST_F(SaveGraphic, SavesIntoAMissingFolderReportTheFailure) {
    const TempFolder folder;
    const std::string missing = folder.file("fehlt") + "/";
    const struct {
        const char* item;
        const char* name;
        const char* message;
    } saves[] = {
        {"Parameter sichern unter…", "P.korviparam", "P.korviparam konnte nicht gespeichert werden."},
        {"Grafik sichern unter…", "Bild.gr", "Bild.gr konnte nicht gespeichert werden."},
        {"Parameter & Grafik sichern unter…", "Test.gr",
         "Test.gr & .korviparam konnten nicht gespeichert werden."},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.item);
        chooseWithFile(save.item, missing + save.name);
        EXPECT_EQ(statusText(), save.message);
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SaveGraphic, WithParametersANameWhosePairWouldBeOneFileIsRefusedBeforeAnythingIsWritten) {
    const TempFolder folder;
    chooseWithFile("Parameter & Grafik sichern unter…", folder.file("Test.korviparam"));
    EXPECT_EQ(statusText(), "Grafik und Parameter-Datei hätten denselben Namen.");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

TEST_F(SaveGraphic, WithParametersAFailedPictureLeavesTheParameterFileUnwritten) {
    const TempFolder folder;
    std::ofstream(folder.file("Test.korviparam")) << "alt";
    file_replace::WriteBytesLimit = 0; // the disk is full
    chooseWithFile("Parameter & Grafik sichern unter…", folder.file("Test.gr"));
    file_replace::WriteBytesLimit = -1;
    EXPECT_EQ(statusText(), "Test.gr & .korviparam konnten nicht gespeichert werden.");
    EXPECT_TRUE(
        appLog().contains("setbinarytofile: Error #28 (No space left on device): " + folder.file("Test.gr")));
    for (const std::string& line : appLog().lines())
        EXPECT_FALSE(line.starts_with("setstringtofile:")) << line;
    EXPECT_FALSE(std::filesystem::exists(folder.file("Test.gr")));
    EXPECT_EQ(readBytes(folder.file("Test.korviparam")), (Bytes{'a', 'l', 't'}));
}

} // namespace
