#pragma once
// Replacing a file whole, without a log line; shared by the file writers and the picture converter.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace files_internal {

// Writes size bytes to a new file beside path, syncs it and renames it over path. Returns 0 or the
// system's error number; on failure the new file is gone and path is as it was.
int writeReplacing(const std::string& path, const std::uint8_t* data, std::size_t size);

// Tests only: a write fails with ENOSPC once this many bytes of it are written; -1 for no limit.
extern std::atomic<std::int64_t> WriteBytesLimit;

} // namespace files_internal
