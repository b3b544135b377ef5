#pragma once
// NumPy's .npy format, version 1.0, for a two-dimensional array of little-endian 64-bit integers
// ('<i8'), row after row.
#include <cstdint>
#include <string>
#include <vector>

// The magic, version, header length and the header dictionary, padded with spaces to a multiple of
// 64 bytes and ended by a newline.
std::string npyHeader(std::int64_t rows, std::int64_t columns);
// The values as little-endian bytes, appended to out.
void appendLittleEndian(const std::int64_t* values, std::size_t count, std::vector<std::uint8_t>& out);
