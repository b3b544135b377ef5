#pragma once
// What every fuzz target shares: the entry points libFuzzer and the replay main call, a check that
// stops with a message, and the input as the library's byte types.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/byte_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

// A broken property is a finding: report it and abort, so libFuzzer keeps the input.
inline void fuzzCheck(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", property);
    std::abort();
}

inline Bytes fuzzBytes(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? Bytes() : Bytes(data, data + size);
}

inline std::string_view fuzzText(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// The codecs log progress lines on standard output; libFuzzer reports on standard error.
void silenceStandardOutput();
