#pragma once
// What a second launch may hand to the running Korvitane: UTF-8 lines of absolute paths, nothing else.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kOpenRequestLargestBytes = 16 * 1024; // a longer request is dropped whole
constexpr std::size_t kOpenRequestLargestPaths = 64;

// The paths of the request, one per line (empty lines skipped). Empty with malformed set when the
// request is not valid UTF-8, holds a zero byte, is too long, or has a line that is not an absolute path.
std::vector<std::string> parseOpenRequest(std::string_view request, bool& malformed);
