// The suite's set-up around all tests: it starts once launching has finished, so that no launch line
// reaches a test's log capture, and it hides every window at the end, since a quit is refused while
// a shown window refuses to close (a finished test process would keep running).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/desktop_window.h"

namespace {

class WindowSuiteEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        while (!AppLaunched) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        platform::runOnMainThread([] {
            AppDelegate* delegate = appDelegate();
            if (!delegate) return;
            for (DesktopWindow* window : delegate->graphicWindows) window->hide();
            for (DesktopWindow* window :
                 {delegate->PasteboardWindow, delegate->VirtualPrinterWindow, delegate->SystemConsoleWindow,
                  delegate->PreferencesWindow, delegate->MainWindow})
                if (window) window->hide();
        });
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new WindowSuiteEnvironment);

} // namespace
