#pragma once
// Drives the running Korvitane from the tester thread through its user interface, as a user would:
// menu items by title, clicks into the picture, keys into the text window, file dialogs answered;
// and reads back what the user sees: the text screen, the picture and the log on standard output.
#include <Qt>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LogCapture;

// ---- Start ------------------------------------------------------------------------------------
// A test that needs Korvitane started with files on its command line registers a maker of them
// before main runs; main passes the files on when that test alone is selected, as ctest runs it.
struct LaunchFiles {
    LaunchFiles(std::string testName, std::function<std::vector<std::string>()> makeFiles);
};
std::vector<std::string> makeLaunchFilesFor(const std::string& testFilter); // main: files for this run
// The registered names that match no test of this program (a renamed test would else run without
// its files); main refuses to run while there are any.
std::vector<std::string> launchFileNamesWithoutTest();
const std::vector<std::string>& launchedWithFiles(); // the files this process was started with

// Whether the running test is the first of this process: every test needs a Korvitane of its own.
bool startedForThisTest();
constexpr const char* RunAloneNote = "needs a freshly started Korvitane: run it alone, as ctest does";

LogCapture& appLog(); // every log line since the application was launched
std::int64_t countLogLines(const std::string& line);

// ---- Waiting ----------------------------------------------------------------------------------
// Polls the condition until it holds; false only after minutes, so a fault fails instead of hanging.
bool waitUntil(const std::function<bool()>& condition);
// Chooses the harmless "Konsole leeren" and waits until the program takes that menu event: every
// command chosen before it has finished and the program idles in its main loop.
bool waitUntilIdle();
// Both windows of the program exist: their screens can be read.
bool waitForWindows();
// The first picture of a start without files: the duration of its computation in the status line.
bool waitForFirstPicture();

// ---- Input ------------------------------------------------------------------------------------
bool chooseMenuItem(const std::string& menu, const std::string& item); // false if there is no such item
// Chooses the item and waits until the program has begun the command: keys typed from then on reach
// its questions and fields (keys typed before a command begins are dropped).
bool startCommand(const std::string& menu, const std::string& item);
void clickPicture(int x, int y);         // a left click on picture pixel (x, y), y from the top; not (0, 0)
void clickTextWindow(int x, int y);      // a left click into the text window's view
void typeText(const std::string& ascii); // into the text window's view
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}); // into the text window's view
void answerFileDialogWith(const std::string& path); // the next file dialog gets path typed and accepted

// ---- What the user sees -------------------------------------------------------------------------
std::string screenText(std::int64_t line, std::int64_t column, std::int64_t width); // trailing blanks cut
std::string statusText();                                                           // the status line
bool statusShowsDuration();           // it says "Für die Berechnung benötigte Zeit = …"
std::vector<std::string> boxValues(); // Re-Min, Re-Max, Im-Min, Im-Max, width, height, draw and calc depth
// Colour numbers of window 1, rows from the top, as the renderer copies them out of video memory
// (empty while window 1 has another size than the picture's).
std::vector<std::uint8_t> shownPicture();
std::int64_t shownColour(int x, int y); // one of them; -1 while window 1 has another size
bool viewHasPictureSize();              // the picture view shows window 1 unscaled
// What the picture view paints when it is redrawn now: 0xRRGGBB per pixel, rows from the top.
std::vector<std::uint32_t> renderedPicture();

constexpr int PictureWidthPixels = 1280;
constexpr int PictureHeightPixels = 800;
