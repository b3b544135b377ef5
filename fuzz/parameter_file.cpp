// The reading steps of parameter files on any bytes: refused for its line count or its first line,
// or read, and only a file of eight lines is read.
#include "fuzz_target.h"
#include "program/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes = fuzzBytes(data, size);
    const ParameterFileValues values = readParameterText(bytes);
    const std::size_t lines = splitlines(Text{bytes}).size();
    fuzzCheck((values.Problem == ParameterFileProblem::WrongFormat) == (lines != 8),
              "refused for its line count");
    return 0;
}
