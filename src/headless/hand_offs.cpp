// The headless backend's threads: the thread that started the process is the user-interface
// thread, and every hand-off runs inline on the calling thread, as there is no event loop to serve it.
#include <atomic>
#include <thread>

#include "platform/platform.h"
#include "platform/threads.h"

namespace {
// Static initialisation runs on the thread that starts the process, before main.
const std::thread::id mainThread = [] {
    platform::markUserInterfaceThread();
    return std::this_thread::get_id();
}();
std::atomic<bool> quitting{false};
} // namespace

namespace platform {

bool isMainThread() {
    return std::this_thread::get_id() == mainThread;
}

void runOnMainThread(const std::function<void()>& work) {
    work();
}

void postToMainThread(std::function<void()> work) {
    work();
}

void quitApplication(int) {
    quitting.store(true);
}

bool isQuitting() {
    return quitting.load();
}

} // namespace platform
