#pragma once
// The run writer shared by the four run-length encoders; visible to the tests for runs of 2^32 units.
#include <cstdint>
#include <string_view>

#include "tools/byte_strings.h"

namespace run_length_internal {

// Appends count units of value (count >= 1) to out; routine names the log line of short marker runs
// (empty: silent). Runs longer than a 4-byte count holds are written as several runs.
void appendRun(Bytes& out, int unitBytes, std::uint32_t marker, std::uint32_t value, std::uint64_t count,
               std::string_view routine);

} // namespace run_length_internal
