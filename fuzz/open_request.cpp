// Requests of a second launch: what is accepted is at most 64 absolute UTF-8 paths without zero
// bytes or line feeds, taken from the request as they stood.
#include "events/open_request.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view request = fuzzText(data, size);
    bool malformed = false;
    const std::vector<std::string> paths = parseOpenRequest(request, malformed);
    if (malformed) {
        fuzzCheck(paths.empty(), "a malformed request gives no paths");
        return 0;
    }
    fuzzCheck(paths.size() <= kOpenRequestLargestPaths, "at most 64 paths");
    std::size_t bytes = 0;
    for (const std::string& path : paths) {
        fuzzCheck(!path.empty() && path.front() == '/', "absolute paths");
        fuzzCheck(path.find('\n') == std::string::npos && path.find('\0') == std::string::npos,
                  "one line each");
        fuzzCheck(isValidUtf8(Bytes(path.begin(), path.end())), "UTF-8");
        fuzzCheck(request.find(path) != std::string_view::npos, "taken from the request");
        bytes += path.size() + 1;
    }
    fuzzCheck(bytes <= request.size() + 1, "no more than the request holds");
    return 0;
}
