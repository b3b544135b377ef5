#pragma once
// The application delegate: its outlets to the windows and views built at start, and the
// callbacks of the application and its windows. Everything here runs on the user-interface thread.
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "platform/process.h"

class DesktopWindow;
class GraphicView;
class QAction;
class QMenu;

class AppDelegate : public QObject {
    Q_OBJECT
  public:
    explicit AppDelegate(ProgramRoutine program);

    // ---- Outlets, filled by loadInterface --------------------------------------------------
    std::array<GraphicView*, 8> t_View{};          // t_View[0] is the view of window 0, and so on
    DesktopWindow* VirtualPrinterWindow = nullptr; // window 9
    QWidget* VirtualPrinterScrollView = nullptr;
    QPlainTextEdit* VirtualPrinterTextView = nullptr;
    QLabel* VirtualPrinterRuler = nullptr;
    DesktopWindow* SystemConsoleWindow = nullptr; // window 10
    QWidget* SystemConsoleScrollView = nullptr;
    QPlainTextEdit* SystemConsoleTextView = nullptr;
    QLabel* SystemConsoleRuler = nullptr;
    DesktopWindow* PasteboardWindow = nullptr; // window 8
    QWidget* PasteboardScrollView = nullptr;
    QPlainTextEdit* PasteboardTextView = nullptr;
    DesktopWindow* MainWindow = nullptr;        // window 12
    DesktopWindow* PreferencesWindow = nullptr; // window 11

    std::array<DesktopWindow*, 8> graphicWindows{}; // the windows that hold t_View
    std::vector<QMenu*> menus;                      // one menu model, shown in every window's menu bar
    std::vector<std::string> openedAtLaunch;        // paths given on the command line

    void loadInterface(); // builds every window hidden, the "interface description"

    // ---- Callbacks ---------------------------------------------------------------------------
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return false; }
    void applicationWillTerminate();
    bool windowShouldClose(DesktopWindow* window);
    void windowWillClose(DesktopWindow*) {}
    void windowDidResize(DesktopWindow* window);
    void MenuHandler(QAction* item);
    // A later launch: every graphic window the program made is shown and raised, hidden ones too,
    // the lowest-numbered one in front.
    void showProgramWindows();
    void ButtonHandler(QObject*) {}

  private:
    void measureTitleBar();
    void failToStart(); // the program thread could not be started: tell, release the lock, exit 1
    ProgramRoutine program_;
};

AppDelegate* appDelegate(); // the one delegate, or null before the application is built
