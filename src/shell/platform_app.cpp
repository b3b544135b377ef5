// Quitting the application through Qt's event loop.
#include <QCoreApplication>
#include <QMetaObject>

#include "platform/platform.h"
#include "shell/shell_state.h"

namespace shell {
// Atomics because other threads read them: runOnMainThread checks isQuitting before a blocking
// hand-off.
std::atomic<bool> quitting{false};
std::atomic<int> exitCode{0};
} // namespace shell

namespace platform {

// The status is kept for the process's end. The loop is asked to exit with 0 through a queued
// call, so any thread can call this.
void quitApplication(int code) {
    shell::exitCode.store(code);
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(
        application, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool isQuitting() {
    return shell::quitting.load();
}

} // namespace platform
