// Numbered threads and their names, on pthreads; the hand-offs belong to each backend.
#include "platform/threads.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace {
// The user-interface thread is 1 and the first program thread 2, even when background tasks started
// before it (files opened at launch); every other thread the shell starts takes the next number.
std::atomic<std::int64_t> nextThreadNumber{3};
std::atomic<bool> programNumberTaken{false};
thread_local std::int64_t currentThreadNumber = 0;

struct ThreadStart {
    std::function<void()> entry;
    std::int64_t number = 0;
};

void* runThreadStart(void* argument) {
    ThreadStart* start = static_cast<ThreadStart*>(argument);
    currentThreadNumber = start->number;
    std::function<void()> entry = std::move(start->entry);
    delete start;
    entry();
    return nullptr;
}

bool startNumberedThread(std::function<void()> entry, std::size_t stackBytes, bool program) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (stackBytes > 0)
        pthread_attr_setstacksize(&attributes, std::max<std::size_t>(stackBytes, PTHREAD_STACK_MIN));
    const bool firstProgram = program && !programNumberTaken.exchange(true);
    auto* start = new ThreadStart{std::move(entry), firstProgram ? 2 : nextThreadNumber.fetch_add(1)};
    pthread_t thread;
    const int result = pthread_create(&thread, &attributes, runThreadStart, start);
    pthread_attr_destroy(&attributes);
    if (result != 0) {
        delete start;
        if (firstProgram) programNumberTaken.store(false); // a retry is still the program thread
        return false;
    }
    return true;
}
} // namespace

namespace platform {

void markUserInterfaceThread() {
    currentThreadNumber = 1;
}

void startBackgroundTask(std::function<void()> task) {
    startNumberedThread(std::move(task), 0, false);
}

bool startThread(std::function<void()> entry, std::size_t stackBytes) {
    return startNumberedThread(std::move(entry), stackBytes, true);
}

void setCurrentThreadName(std::string_view name) {
    // The system refuses names longer than 15 bytes, so they are cut.
    const std::string cut(name.substr(0, 15));
    pthread_setname_np(pthread_self(), cut.c_str());
}

std::string currentThreadDescription() {
    char name[64] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    std::string description = "{";
    if (currentThreadNumber != 0) description += "number = " + std::to_string(currentThreadNumber) + ", ";
    description += "name = ";
    description += name;
    description += "}";
    return description;
}

} // namespace platform
