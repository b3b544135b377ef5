#pragma once
// The renderer's bar on the terminal: pixels done, their rate and the time left, and for a zoom
// sequence the frame. It appears once a picture has taken more than a second, only on a terminal.
#include <chrono>
#include <cstdint>
#include <string>

class ProgressBar {
  public:
    explicit ProgressBar(std::string command);
    // A new picture of this many pixels; frame 0 when it is not part of a sequence.
    void startPicture(std::int64_t pixels, std::int64_t frame = 0, std::int64_t frames = 0);
    void show(std::int64_t pixelsDone);
    void finish(); // ends the bar's line when one was shown

  private:
    std::string command_;
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point created_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastShown_;
    std::int64_t pixels_ = 1;
    std::int64_t frame_ = 0;
    std::int64_t frames_ = 0;
};

// "12.3 M" and the like: a count in thousands, millions or thousands of millions.
std::string shortCount(double count);
// "1:02:03", "2:03" or "3 s".
std::string shortDuration(double seconds);
