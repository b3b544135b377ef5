#include "app/app_driver.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "platform/platform.h"
#include "shell/app_delegate.h"
#include "shell/graphic_view.h"
#include "shell/menu_titles.h"
#include "support/dialog_driver.h"
#include "support/log_capture.h"
#include "text/text.h"
#include "tools/utf8.h"
#include "window/render.h"
#include "window/window_table.h"

namespace {

constexpr auto PollInterval = std::chrono::milliseconds(5);
// Long enough for the slowest build to finish any command of these tests; a fault ends the wait.
constexpr auto WaitLimit = std::chrono::minutes(5);
const std::string IdleMenu = "Bearbeiten";
const std::string IdleItem = "Konsole leeren";
constexpr std::uint8_t PictureWindowNumber = 1;

std::map<std::string, std::function<std::vector<std::string>()>>& launchFileMakers() {
    static std::map<std::string, std::function<std::vector<std::string>()>> makers;
    return makers;
}

std::vector<std::string>& filesAtLaunch() {
    static std::vector<std::string> files;
    return files;
}

QWidget* textView() {
    return appDelegate()->t_View[0];
}
QWidget* pictureView() {
    return appDelegate()->t_View[1];
}

// The renderer's own image of window 1, built on the user-interface thread from the block it copies
// out of video memory while the program may draw; none unless it has the picture's size.
std::shared_ptr<const WindowImage> pictureImage() {
    std::shared_ptr<const WindowImage> image;
    platform::runOnMainThread([&] { image = t_WindowImage(PictureWindowNumber); });
    if (!image || image->width != PictureWidthPixels || image->height != PictureHeightPixels) return nullptr;
    return image;
}

// The colour number of a pixel of that image; 0xFF for a colour outside the palette.
std::uint8_t colourNumberOf(std::uint32_t pixel) {
    for (std::size_t number = 0; number < Palette.size(); ++number) {
        const PaletteEntry& entry = Palette[number];
        if (pixel ==
            (0xFF000000u | std::uint32_t{entry.red} << 16 | std::uint32_t{entry.green} << 8 | entry.blue))
            return static_cast<std::uint8_t>(number);
    }
    return 0xFF;
}

} // namespace

LaunchFiles::LaunchFiles(std::string testName, std::function<std::vector<std::string>()> makeFiles) {
    launchFileMakers()[std::move(testName)] = std::move(makeFiles);
}

std::vector<std::string> makeLaunchFilesFor(const std::string& testFilter) {
    const auto maker = launchFileMakers().find(testFilter);
    if (maker != launchFileMakers().end()) filesAtLaunch() = maker->second();
    return filesAtLaunch();
}

std::vector<std::string> launchFileNamesWithoutTest() {
    std::set<std::string> tests;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite& info = *unit.GetTestSuite(suite);
        for (int test = 0; test < info.total_test_count(); ++test)
            tests.insert(std::string(info.name()) + "." + info.GetTestInfo(test)->name());
    }
    std::vector<std::string> unmatched;
    for (const auto& [name, maker] : launchFileMakers())
        if (!tests.count(name)) unmatched.push_back(name);
    return unmatched;
}

const std::vector<std::string>& launchedWithFiles() {
    return filesAtLaunch();
}

bool startedForThisTest() {
    const auto nameOf = [](const testing::TestInfo* test) {
        return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
    };
    static const std::string first = nameOf(testing::UnitTest::GetInstance()->current_test_info());
    return nameOf(testing::UnitTest::GetInstance()->current_test_info()) == first;
}

LogCapture& appLog() {
    static LogCapture capture;
    return capture;
}

std::int64_t countLogLines(const std::string& line) {
    const std::vector<std::string> lines = appLog().lines();
    return std::count(lines.begin(), lines.end(), line);
}

bool waitUntil(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + WaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(PollInterval);
    }
    return true;
}

bool waitUntilIdle() {
    const std::string taken = "Korvitane_Menu: " + IdleMenu + "-Menü, Menübefehl = " + IdleItem;
    const std::int64_t before = countLogLines(taken);
    if (!chooseMenuItem(IdleMenu, IdleItem)) return false;
    return waitUntil([&] { return countLogLines(taken) > before; });
}

bool waitForWindows() {
    return waitUntil([] { return appLog().contains("t_InitWindow: GraphicWindow #1 End."); });
}

bool waitForFirstPicture() {
    return waitForWindows() && waitUntil(statusShowsDuration);
}

bool chooseMenuItem(const std::string& menu, const std::string& item) {
    bool found = false;
    platform::runOnMainThread([&] {
        for (QMenu* candidate : appDelegate()->menus) {
            if (shell::menuTitleOf(candidate->title()) != menu) continue;
            for (QAction* action : candidate->actions()) {
                if (shell::menuTitleOf(action->text()) != item) continue;
                action->trigger();
                found = true;
                return;
            }
        }
    });
    return found;
}

bool startCommand(const std::string& menu, const std::string& item) {
    const std::string taken = "Korvitane_Menu: " + menu + "-Menü, Menübefehl = " + item;
    const std::int64_t before = countLogLines(taken);
    return chooseMenuItem(menu, item) && waitUntil([&] { return countLogLines(taken) > before; });
}

void clickPicture(int x, int y) {
    // The view sits at the window's border offset and shows the picture unscaled, so a picture
    // pixel is the view's point; QTest takes the null point (0, 0) for the view's centre.
    platform::runOnMainThread([&] { QTest::mouseClick(pictureView(), Qt::LeftButton, {}, QPoint(x, y)); });
}

void clickTextWindow(int x, int y) {
    platform::runOnMainThread([&] { QTest::mouseClick(textView(), Qt::LeftButton, {}, QPoint(x, y)); });
}

void typeText(const std::string& ascii) {
    platform::runOnMainThread([&] { QTest::keyClicks(textView(), QString::fromStdString(ascii)); });
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    platform::runOnMainThread([&] { QTest::keyClick(textView(), key, modifiers); });
}

void answerFileDialogWith(const std::string& path) {
    answerNextModal([path](QWidget* modal) { typeIntoFileDialogAndAccept(modal, path); });
}

std::string screenText(std::int64_t line, std::int64_t column, std::int64_t width) {
    const std::u32string screen = decodeUtf8(t_GetScreen(0, "\r"));
    std::size_t start = 0;
    for (std::int64_t skipped = 1; skipped < line && start != std::u32string::npos; ++skipped) {
        start = screen.find(U'\r', start);
        if (start != std::u32string::npos) ++start;
    }
    if (start == std::u32string::npos) return "";
    const std::size_t end = std::min(screen.find(U'\r', start), screen.size());
    const std::u32string wholeLine = screen.substr(start, end - start);
    const auto first = static_cast<std::size_t>(column - 1);
    if (first >= wholeLine.size()) return "";
    std::u32string field = wholeLine.substr(first, static_cast<std::size_t>(width));
    while (!field.empty() && field.back() == U' ') field.pop_back();
    return encodeUtf8(field);
}

std::string statusText() {
    return screenText(11, 4, 75);
}

bool statusShowsDuration() {
    return statusText().starts_with("Für die Berechnung benötigte Zeit = ");
}

std::vector<std::string> boxValues() {
    std::vector<std::string> values;
    for (std::int64_t column : {23, 64})
        for (std::int64_t line = 16; line <= 19; ++line) values.push_back(screenText(line, column, 17));
    return values;
}

std::vector<std::uint8_t> shownPicture() {
    const std::shared_ptr<const WindowImage> image = pictureImage();
    std::vector<std::uint8_t> picture;
    if (!image) return picture;
    picture.reserve(image->pixels.size());
    for (std::uint32_t pixel : image->pixels) picture.push_back(colourNumberOf(pixel));
    return picture;
}

std::int64_t shownColour(int x, int y) {
    const std::shared_ptr<const WindowImage> image = pictureImage();
    return image ? colourNumberOf(image->pixels[static_cast<std::size_t>(y) * PictureWidthPixels + x]) : -1;
}

bool viewHasPictureSize() {
    bool same = false;
    platform::runOnMainThread([&] {
        same = pictureView()->width() == PictureWidthPixels && pictureView()->height() == PictureHeightPixels;
    });
    return same;
}

std::vector<std::uint32_t> renderedPicture() {
    std::vector<std::uint32_t> pixels;
    platform::runOnMainThread([&] {
        const QImage image = pictureView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
    });
    return pixels;
}
