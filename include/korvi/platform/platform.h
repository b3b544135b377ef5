#pragma once
/// @file
/// What the library needs of the desktop toolkit, without naming it. The Qt implementation lives in
/// src/shell/; the core reaches the toolkit only through these functions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// @name Threads
/// @{
bool isMainThread();                                     ///< true on the user-interface thread
void runOnMainThread(const std::function<void()>& work); ///< blocking hand-off; runs directly on it
void postToMainThread(std::function<void()> work);       ///< queued hand-off, returns at once
void startBackgroundTask(std::function<void()> task);    ///< runs at once on a detached thread
bool startThread(std::function<void()> entry, std::size_t stackBytes); ///< detached; the first is number 2
void setCurrentThreadName(std::string_view name);                      ///< names longer than 15 bytes are cut
std::string currentThreadDescription(); ///< "{number = N, name = …}"; no number on foreign threads

/// @}

/// @name Time
/// @{
double absoluteTimeSeconds(); ///< seconds since 2001-01-01 00:00:00 UTC

/// A moment of the local calendar.
struct LocalDateTime {
    int year = 0;   ///< four digits
    int month = 0;  ///< 1..12
    int day = 0;    ///< 1..31
    int hour = 0;   ///< 0..23
    int minute = 0; ///< 0..59
    int second = 0; ///< 0..60
};
LocalDateTime localDateTime(); ///< now, in the user's calendar and time zone

/// @}

/// @name Application
/// @{
std::string bundleName();           ///< the program's name and ".app"
std::string resourceFolder();       ///< folder of the fonts and the sound, without a trailing "/"
void quitApplication(int exitCode); ///< ends the event loop; the process exits right after
bool isQuitting();                  ///< true once quitting has begun: hand-offs are no longer served

/// @}

/// @name Windows and views (user-interface thread only)
/// @{

/// Geometry is in points with the origin at the lower left of the screen and y upward; a window's
/// frame is its whole area with the title bar (our menu bar inside the window included).
struct NativeWindow;   ///< a top-level window, opaque to the core
struct NativeView;     ///< the view of a graphic window
struct NativeTextView; ///< the text view of an auxiliary window

/// A rectangle in points, origin at its lower left.
struct Frame {
    double x = 0;      ///< left edge
    double y = 0;      ///< bottom edge
    double width = 0;  ///< points across
    double height = 0; ///< points up
};

NativeView* graphicView(int number);           ///< View00 ... View07; null for other numbers
NativeWindow* windowOfView(NativeView* view);  ///< null when the view is in no window
NativeWindow* auxiliaryWindow(int number);     ///< 8 pasteboard ... 12 main window
NativeWindow* mainWindow();                    ///< the active window of the application, or null
NativeTextView* auxiliaryTextView(int number); ///< 8, 9, 10; null otherwise

Frame windowFrame(NativeWindow* window);                       ///< the window's frame on the screen
Frame screenFrame(NativeWindow* window);                       ///< the screen the window is on
void setWindowFrame(NativeWindow* window, const Frame& frame); ///< moves and sizes the window
void setViewFrame(NativeView* view, const Frame& frame); ///< inside the window's content, origin lower left
bool isWindowVisible(NativeWindow* window);              ///< shown on the screen
void orderFront(NativeWindow* window);                   ///< show and raise without activating
void makeKeyAndOrderFront(NativeWindow* window);         ///< show, raise and activate
void orderOut(NativeWindow* window);                     ///< hide
void centerWindow(NativeWindow* window);                 ///< centres it on its screen
void setWindowTitle(NativeWindow* window, const std::string& title); ///< UTF-8
void setTitleBarVisible(NativeWindow* window, bool visible);         ///< hidden: borderless, no menu bar
/// The colour around the view.
void setWindowBackground(NativeWindow* window, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
void setNeedsDisplay(NativeView* view); ///< redraw in the next paint pass
void displayNow(NativeView* view);      ///< redraw before returning
void refreshNeedsDisplay(
    NativeView* view); ///< the auto-update mark: a view showing its window's current picture stays

Frame scrollViewFrame(NativeTextView* textView); ///< the scroll view around the text view
void setScrollViewSize(NativeTextView* textView, double width, double height); ///< in points
void setTextViewText(NativeTextView* textView, const std::string& text); ///< replaces the whole text; UTF-8
void setTextViewNeedsDisplay(NativeTextView* textView);                  ///< redraw in the next paint pass
std::string textViewText(NativeTextView* textView);                      ///< the whole text, UTF-8
void setTextViewMonospaced(NativeTextView* textView, int pointSize);     ///< and no automatic text changes
/// The pasteboard is used on the user-interface thread; these hand over from any other thread.
std::string clipboardText();                    ///< the general pasteboard's plain text, "" if it holds none
void setClipboardText(const std::string& text); ///< replaces what the pasteboard holds
void setClipboardImage(std::int64_t width, std::int64_t height,
                       const std::uint32_t* pixels); ///< 0xFFRRGGBB rows

/// @}

/// @name The menu bar (user-interface thread only)
/// @{
struct NativeMenu;                              ///< a top-level menu of the one menu model
NativeMenu* findMenu(const std::string& title); ///< null when there is none
std::int64_t menuItemCount(NativeMenu* menu);   ///< separators count
std::string menuItemTitle(NativeMenu* menu, std::int64_t position); ///< "" for a separator
void deleteMenuItem(NativeMenu* menu, std::int64_t position);       ///< the item at position, from 0

/// @}

/// @name File panels (user-interface thread only)
/// @{

/// What an open or save panel shows and allows.
struct FilePanelRequest {
    bool save = false;              ///< a save panel, else an open panel
    std::string prompt;             ///< the accept button's text
    std::string title;              ///< the panel's title
    std::string message;            ///< a line of text above the file list
    std::string defaultName;        ///< save panels: the name field's start
    std::vector<std::string> types; ///< extensions without dots; empty allows every type
    bool otherTypesAllowed = false; ///< save panels: the user may type another extension
    bool chooseFiles = true;        ///< open panels
    bool chooseDirectories = false; ///< open panels
};
std::string runFilePanel(const FilePanelRequest& request); ///< modal; the chosen path or "" when cancelled

/// @}

/// @name Sound
/// @{
struct Sound;                                              ///< a decoded sound, opaque to the core
std::shared_ptr<Sound> loadSound(const std::string& path); ///< null if the file cannot be decoded
bool isSoundPlaying(const Sound& sound);                   ///< true while it plays
void playSound(const std::shared_ptr<Sound>& sound);       ///< returns at once; alert beep if no sound server
void alertBeep();                                          ///< the toolkit's standard alert

/// @}

} // namespace platform
