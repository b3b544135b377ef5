#include "render/npy_file.h"

std::string npyHeader(std::int64_t rows, std::int64_t columns) {
    std::string dictionary = "{'descr': '<i8', 'fortran_order': False, 'shape': (" + std::to_string(rows) +
                             ", " + std::to_string(columns) + "), }";
    const std::size_t prefix = 10; // magic (6), version (2), header length (2)
    const std::size_t total = (prefix + dictionary.size() + 1 + 63) / 64 * 64;
    dictionary.append(total - prefix - dictionary.size() - 1, ' ');
    dictionary += '\n';
    const std::size_t length = dictionary.size();
    std::string header("\x93NUMPY\x01\x00", 8);
    header += static_cast<char>(length & 0xFF);
    header += static_cast<char>(length >> 8);
    return header + dictionary;
}

void appendLittleEndian(const std::int64_t* values, std::size_t count, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    out.resize(start + count * 8);
    std::uint8_t* at = out.data() + start;
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint64_t value = static_cast<std::uint64_t>(values[index]);
        for (int byte = 0; byte < 8; ++byte) *at++ = static_cast<std::uint8_t>(value >> (8 * byte));
    }
}
