#include "platform/process.h"

#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "tools/log.h"

std::atomic<bool> AppLaunched{false};
std::atomic<bool> AppActive{false};
std::atomic<std::int64_t> TitleBarHeight{0};
std::atomic<bool> ProgramStarting{false};
std::atomic<std::int64_t> ProgramStackSize{0};

namespace {
// Written by startprocess before ProgramStarting is released to the new thread, which reads it once.
ProgramRoutine programEntry;

// Replaced by the program thread, called on the user-interface thread at termination.
std::mutex terminateHandlerMutex;
ProgramRoutine terminateHandler;

void sleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void startprogramthread() {
    ProgramRoutine entry = std::move(programEntry);
    programEntry = nullptr;
    ProgramStarting.store(false, std::memory_order_release);
    if (entry) entry();
}
} // namespace

void setProgramTerminateHandler(ProgramRoutine handler) {
    std::lock_guard lock(terminateHandlerMutex);
    terminateHandler = std::move(handler);
}

void ProgramTerminateHandler() {
    ProgramRoutine handler;
    {
        std::lock_guard lock(terminateHandlerMutex);
        handler = terminateHandler;
    }
    if (handler) handler();
}

bool startprocess(ProgramRoutine entry, std::int64_t stackSize) {
    // A second start waits until the previous thread has taken its entry.
    bool expected = false;
    while (!ProgramStarting.compare_exchange_weak(expected, true, std::memory_order_acquire)) {
        expected = false;
        sleepMs(1);
    }
    ProgramStackSize.store(stackSize, std::memory_order_relaxed);
    programEntry = std::move(entry);
    sleepMs(10);
    // A refused stack (an address-space limit) is tried again with the smaller fallbacks.
    std::vector<std::int64_t> sizes = {stackSize};
    for (std::int64_t fallback : ProgramStackFallbacks)
        if (fallback < stackSize) sizes.push_back(fallback);
    bool started = false;
    platform::runOnMainThread([&] {
        for (std::int64_t size : sizes) {
            if (platform::startThread(startprogramthread, size > 0 ? static_cast<std::size_t>(size) : 0)) {
                ProgramStackSize.store(size, std::memory_order_relaxed);
                started = true;
                return;
            }
            logLine("startprocess",
                    "The thread could not be started with a stack of " + std::to_string(size) + " bytes.");
        }
        programEntry = nullptr;
        ProgramStarting.store(false);
    });
    return started;
}

void startasyncprocess(ProgramRoutine entry) {
    platform::startBackgroundTask(std::move(entry));
}

std::int64_t threadNumberFromDescription(const std::string_view description) {
    constexpr std::string_view marker = "number = ";
    const std::size_t start = description.find(marker);
    if (start == std::string_view::npos) return 0;
    const std::size_t end = description.find(',', start + marker.size());
    if (end == std::string_view::npos) return 0;
    std::string_view digits = description.substr(start + marker.size(), end - start - marker.size());
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    bool negative = false;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        if (value > (INT64_MAX - (c - '0')) / 10) break; // a number that large is no thread number
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::int64_t threadnumber() {
    return threadNumberFromDescription(platform::currentThreadDescription());
}
