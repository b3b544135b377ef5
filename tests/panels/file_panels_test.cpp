// The file panels through the real dialog, answered while the test waits on the program thread.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>

#include <fstream>

#include "platform/platform.h"
#include "support/dialog_driver.h"
#include "support/temp_folder.h"
#include "tools/files.h"

namespace {

TEST(Panels, SavePanelConfirmedReturnsTheDecodedPathWithSpaceAndUmlaut) {
    TempFolder folder;
    std::string title;
    std::string accept;
    std::string label;
    std::string message;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return;
        title = dialog->windowTitle().toStdString();
        accept = dialog->labelText(QFileDialog::Accept).toStdString();
        label = dialog->labelText(QFileDialog::FileName).toStdString();
        if (auto* line = dialog->findChild<QLabel*>("messageLabel")) message = line->text().toStdString();
        typeIntoFileDialogAndAccept(modal, folder.file("Bild Ä 1.gr"));
    });
    const std::string path = getsavefilename("Korvitanchen.gr", "Grafik sichern", "Wohin?", "gr");
    EXPECT_EQ(path, folder.file("Bild Ä 1.gr"));
    EXPECT_EQ(title, "Grafik sichern");
    EXPECT_EQ(accept, "Sichern");
    EXPECT_EQ(label, "Sichern unter:");
    EXPECT_EQ(message, "Wohin?");
}

TEST(Panels, SavePanelLetsTheUserTypeAnotherExtension) {
    TempFolder folder;
    answerNextModal([&](QWidget* modal) { typeIntoFileDialogAndAccept(modal, folder.file("bild.png")); });
    EXPECT_EQ(getsavefilename("x.gr", "t", "m", "gr"), folder.file("bild.png"));
}

TEST(Panels, CancelledPanelsReturnTheEmptyString) {
    answerNextModal(cancelDialog);
    EXPECT_EQ(getsavefilename("x.gr", "t", "m", "gr"), "");
    answerNextModal(cancelDialog);
    EXPECT_EQ(getopenfilename("t", "m", "", true, false), "");
}

TEST(Panels, OpenPanelChoosesAnExistingFileOrAFolder) {
    TempFolder folder;
    std::ofstream(folder.file("p 1.korviparam")) << "x";
    std::string accept;
    answerNextModal([&](QWidget* modal) {
        accept = qobject_cast<QFileDialog*>(modal)->labelText(QFileDialog::Accept).toStdString();
        typeIntoFileDialogAndAccept(modal, folder.file("p 1.korviparam"));
    });
    EXPECT_EQ(getopenfilename("Öffnen", "Parameter", "korviparam", true, false),
              folder.file("p 1.korviparam"));
    EXPECT_EQ(accept, "Öffnen");

    answerNextModal([&](QWidget* modal) {
        accept = qobject_cast<QFileDialog*>(modal)->labelText(QFileDialog::Accept).toStdString();
        typeIntoFileDialogAndAccept(modal, folder.path().string());
    });
    EXPECT_EQ(getopenfilename("Ordner", "", "", false, true), folder.path().string());
    EXPECT_EQ(accept, "Wählen");
}

TEST(Panels, OnTheUserInterfaceThreadThePanelRunsDirectlyWithTheSameResult) {
    TempFolder folder;
    answerNextModal([&](QWidget* modal) { typeIntoFileDialogAndAccept(modal, folder.file("direkt.gr")); });
    std::string path;
    platform::runOnMainThread([&] { path = getsavefilename("x.gr", "t", "m", "gr"); });
    EXPECT_EQ(path, folder.file("direkt.gr"));
}
} // namespace
