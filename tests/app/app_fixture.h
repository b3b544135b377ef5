#pragma once
// A Korvitane started without files, with its first picture done and the program idle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_driver.h"
#include "app/reference_picture.h"
#include "support/dialog_driver.h"
#include "support/log_capture.h"
#include "tools/numbers.h"

class StartedApp : public testing::Test {
  protected:
    void SetUp() override {
        if (!startedForThisTest()) GTEST_SKIP() << RunAloneNote;
        ASSERT_TRUE(waitForFirstPicture()) << statusText();
        ASSERT_TRUE(waitUntilIdle());
    }

    // Chooses the item and waits until the program has finished the command.
    static void choose(const std::string& menu, const std::string& item) {
        ASSERT_TRUE(chooseMenuItem(menu, item)) << menu << " / " << item;
        ASSERT_TRUE(waitUntilIdle());
    }
    // Chooses an item of "Ablage" that asks for a file, answers its dialog with path and waits until
    // the program has finished the command.
    static void chooseWithFile(const std::string& item, const std::string& path) {
        answerFileDialogWith(path);
        choose("Ablage", item);
    }
    static bool waitForStatus(const std::string& message) {
        return waitUntil([&] { return statusText() == message; });
    }
    static bool showsDuration() { return statusShowsDuration(); }

    // "Bildausschnitt mit der Maus auswählen": two corners clicked, then the answer typed.
    static void selectWithMouse(int x1, int y1, int x2, int y2, const std::string& answer) {
        ASSERT_TRUE(chooseMenuItem("Parameter", "Bildausschnitt mit der Maus auswählen"));
        ASSERT_TRUE(waitForStatus("Bitte klicken Sie die obere linke Ecke des Ausschnitts mit der Maus an."));
        clickPicture(x1, y1);
        ASSERT_TRUE(
            waitForStatus("Bitte klicken Sie die untere rechte Ecke des Ausschnitts mit der Maus an."));
        clickPicture(x2, y2);
        ASSERT_TRUE(waitForStatus("Ist der Ausschnitt so richtig gewählt [J/N] ?"));
        typeText(answer);
        ASSERT_TRUE(waitUntilIdle());
    }

    // One field of a form: the preset cleared with Control-Z, the text typed and confirmed with Return.
    static void typeEntry(const std::string& text) {
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        typeText(text);
        pressKey(Qt::Key_Return);
    }

    // The four bounds as the boxes show them: 17 characters at most.
    static std::vector<std::string> boxesOf(const Section& section, std::int64_t drawDepth) {
        std::vector<std::string> values;
        for (double bound : {section.minimumRe, section.maximumRe, section.minimumIm, section.maximumIm})
            values.push_back(realtotext(bound).substr(0, 17));
        for (std::int64_t number : {std::int64_t{1280}, std::int64_t{800}, drawDepth, section.depth})
            values.push_back(std::to_string(number));
        return values;
    }
    // The section between two corner pixels of a picture of the section old.
    static Section zoomedFrom(const Section& old, int x1, int y1, int x2, int y2) {
        const double stepRe = (old.maximumRe - old.minimumRe) / (PictureWidthPixels - 1);
        const double stepIm = (old.maximumIm - old.minimumIm) / (PictureHeightPixels - 1);
        Section zoomed = old;
        zoomed.minimumRe = old.minimumRe + stepRe * x1;
        zoomed.maximumRe = old.minimumRe + stepRe * x2;
        zoomed.minimumIm = old.minimumIm + stepIm * y1;
        zoomed.maximumIm = old.minimumIm + stepIm * y2;
        return zoomed;
    }
    // A parameter file's text for the section, with the given first line and line ends.
    static std::string parameterFileText(const std::string& version, const Section& section,
                                         std::int64_t drawDepth, const std::string& lineEnd = "\n") {
        return version + lineEnd + "01.02.2024 10:11:12" + lineEnd +
               "MinimumRe = " + shortestRealText(section.minimumRe) + lineEnd +
               "MaximumRe = " + shortestRealText(section.maximumRe) + lineEnd +
               "MinimumIm = " + shortestRealText(section.minimumIm) + lineEnd +
               "MaximumIm = " + shortestRealText(section.maximumIm) + lineEnd +
               "CalcDepth = " + std::to_string(section.depth) + lineEnd +
               "DrawDepth = " + std::to_string(drawDepth) + lineEnd;
    }
    static std::vector<std::uint8_t> reference(const Section& section) {
        return referencePicture(section, PictureWidthPixels, PictureHeightPixels);
    }
};
