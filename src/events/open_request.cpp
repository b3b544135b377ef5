#include "events/open_request.h"

#include "tools/byte_strings.h"

std::vector<std::string> parseOpenRequest(std::string_view request, bool& malformed) {
    malformed = true;
    if (request.size() > kOpenRequestLargestBytes || request.find('\0') != std::string_view::npos) return {};
    if (!isValidUtf8(Bytes(request.begin(), request.end()))) return {};
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < request.size()) {
        std::size_t end = request.find('\n', start);
        if (end == std::string_view::npos) end = request.size();
        const std::string_view line = request.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        if (line.front() != '/' || paths.size() >= kOpenRequestLargestPaths) return {};
        paths.emplace_back(line);
    }
    malformed = false;
    return paths;
}
