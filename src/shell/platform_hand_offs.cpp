// Hand-offs to the user-interface thread through Qt's event loop.
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "platform/platform.h"

namespace platform {

bool isMainThread() {
    QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void runOnMainThread(const std::function<void()>& work) {
    if (isMainThread()) {
        work();
        return;
    }
    // After the event loop has ended a blocking hand-off would never come back.
    if (isQuitting() || !QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&work] { work(); }, Qt::BlockingQueuedConnection);
}

void postToMainThread(std::function<void()> work) {
    if (!QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

} // namespace platform
