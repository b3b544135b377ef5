#pragma once
// Read-back and waiting shared by the suites that create windows: a pixel's bytes, a window's
// graphic block, log lines without the auto-update routine's, and a polling wait.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/platform.h"
#include "support/log_capture.h"
#include "window/window.h"

namespace test_support {

// Runs work on the user-interface thread and gives back its result, if it has one.
template <typename Work>
auto onUserInterface(Work work) {
    if constexpr (std::is_void_v<decltype(work())>) {
        platform::runOnMainThread(work);
    } else {
        decltype(work()) result{};
        platform::runOnMainThread([&] { result = work(); });
        return result;
    }
}

// The bytes of pixel (x, y) at depths 8 to 32.
inline std::vector<std::uint8_t> pixelBytes(std::uint8_t window, std::int64_t x, std::int64_t y) {
    const t_Window& w = WindowTable[window];
    const std::int64_t size = w.BitDepth / 8;
    const std::int64_t at = w.MemoryStart + size * (y * w.Width + x);
    return {VideoMemory.begin() + at, VideoMemory.begin() + at + size};
}

// The whole graphic block without its alignment slack.
inline std::vector<std::uint8_t> blockBytes(std::uint8_t window) {
    const t_Window& w = WindowTable[window];
    const std::int64_t length = w.Width * w.Height * w.BitDepth / 8;
    return {VideoMemory.begin() + w.MemoryStart, VideoMemory.begin() + w.MemoryStart + length};
}

inline bool isAutoUpdateLine(const std::string& line) {
    return line.rfind("t_WindowAutoUpdateProcess: ", 0) == 0;
}

// The lines without the auto-update routine's, which starts on its own thread with the first window
// and may log at any moment.
inline std::vector<std::string> withoutAutoUpdateLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (!isAutoUpdateLine(line)) kept.push_back(line);
    return kept;
}
inline std::vector<std::string> withoutAutoUpdateLines(const LogCapture& log) {
    return withoutAutoUpdateLines(log.lines());
}

// Polls the condition until it holds or the time is up; the result is the condition's last answer.
template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

} // namespace test_support
