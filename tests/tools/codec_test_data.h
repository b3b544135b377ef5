#pragma once
// Byte arrays for the codec tests: hexadecimal literals and reproducible pseudo-random data.
#include <cstdint>
#include <random>
#include <string_view>

#include "tools/byte_strings.h"

// "09 20 90" -> {0x09, 0x20, 0x90}; spaces are ignored.
inline Bytes hexBytes(std::string_view hex) {
    Bytes bytes;
    int high = -1;
    for (const char c : hex) {
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
        if (value < 0) continue;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    return bytes;
}

inline Bytes randomBytes(std::size_t count, std::uint32_t seed, int distinctValues = 256) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> value(0, distinctValues - 1);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(value(generator));
    return bytes;
}

inline void appendRepeated(Bytes& out, std::size_t count, std::initializer_list<std::uint8_t> unit) {
    for (std::size_t k = 0; k < count; ++k) out.insert(out.end(), unit.begin(), unit.end());
}
