#pragma once
// A private folder for the targets that read files: made once per process and removed at its end,
// its files rewritten for every input.
#include <cstddef>
#include <cstdint>
#include <string>

const std::string& fuzzFolder();
// Writes bytes to the named file in the folder and returns its path.
std::string fuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size);
