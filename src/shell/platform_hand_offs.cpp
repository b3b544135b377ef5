// Hand-offs to the user-interface thread through Qt's event loop.
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "platform/platform.h"

// Qt is not built with ThreadSanitizer, so its queues and semaphores order nothing the sanitizer
// can see: each hand-off tells it that the caller's writes come before the work and, for the
// blocking one, that the work's writes come before the caller goes on. The call object Qt builds,
// queues and destroys is Qt's own: the caller's accesses to it inside invokeMethod are not recorded.
#if defined(KORVI_TSAN)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#define KORVI_HAPPENS_BEFORE(address) __tsan_release(address)
#define KORVI_HAPPENS_AFTER(address) __tsan_acquire(address)
#define KORVI_IGNORE_BEGIN() __tsan_ignore_thread_begin()
#define KORVI_IGNORE_END() __tsan_ignore_thread_end()
#else
#define KORVI_HAPPENS_BEFORE(address) ((void)(address))
#define KORVI_HAPPENS_AFTER(address) ((void)(address))
#define KORVI_IGNORE_BEGIN() ((void)0)
#define KORVI_IGNORE_END() ((void)0)
#endif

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
    // One token for every blocking call: a token on the caller's stack would be reused by later
    // frames at the same address, which the sanitizer does not tell apart.
    static char blockingToken;
    void* const token = &blockingToken;
    KORVI_HAPPENS_BEFORE(token);
    KORVI_IGNORE_BEGIN();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&work, token] {
            KORVI_HAPPENS_AFTER(token);
            work();
            KORVI_HAPPENS_BEFORE(token);
        },
        Qt::BlockingQueuedConnection);
    KORVI_IGNORE_END();
    KORVI_HAPPENS_AFTER(token);
}

void postToMainThread(std::function<void()> work) {
    if (!QCoreApplication::instance()) return;
    // One token for every queued call: each is ordered after everything posted before it.
    static char queuedToken;
    KORVI_HAPPENS_BEFORE(&queuedToken);
    KORVI_IGNORE_BEGIN();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [work = std::move(work)] {
            KORVI_HAPPENS_AFTER(&queuedToken);
            work();
        },
        Qt::QueuedConnection);
    KORVI_IGNORE_END();
}

} // namespace platform
