#pragma once
/// @file
/// Turning a window's graphic block into a picture for its view, and the auto-update routine.
#include <cstdint>
#include <memory>
#include <vector>

/// A window's picture as its view shows it.
struct WindowImage {
    std::int64_t width = 0;            ///< pixels
    std::int64_t height = 0;           ///< rows
    std::vector<std::uint32_t> pixels; ///< 0xFFRRGGBB, rows from the top, each from the left
};

std::shared_ptr<const WindowImage>
t_WindowImage(std::uint8_t window); ///< user-interface thread; none if hidden
/// True when image is the window's last image and its geometry and graphic block are unchanged since.
bool t_WindowImageIsCurrent(std::uint8_t window, const WindowImage* image);
std::shared_ptr<const WindowImage> t_WindowPicture(std::uint8_t window); ///< the same, none without a view
void t_WindowUpdate(std::uint8_t window, bool deferred);                 ///< deferred: next paint; else now
void t_WindowAutoUpdateProcess();                                        ///< runs for the life of the process

/// The longest pause of the auto-update routine when no window is due: a window that starts
/// auto-updating is marked within this time, one interval at the default refresh rate. Each wake-up
/// costs the idle process a little, so the routine wakes no more often than the windows are due.
constexpr std::int64_t IdleAutoUpdatePauseMs = 33;

/// The pixel conversion alone, for one block of the given depth; false for an unknown depth.
bool convertPixels(const std::uint8_t* block, std::int64_t width, std::int64_t height, std::int64_t bitDepth,
                   std::uint32_t* out);
