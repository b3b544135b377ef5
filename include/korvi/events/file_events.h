#pragma once
/// @file
/// Files opened from the desktop reach the program as file-open events.
#include <cstdint>
#include <string>

void t_PostFileEvent(const std::string& path, std::int64_t index); ///< queues it and runs the file hook
