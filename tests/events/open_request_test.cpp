// The running Korvitane accepts from a second launch lines of absolute UTF-8 paths and nothing else.
#include <gtest/gtest.h>

#include "events/open_request.h"

namespace {

TEST(OpenRequest, AcceptsOnlyLinesOfAbsolutePathsInUtf8) {
    using namespace std::string_literals;
    const struct {
        std::string request;
        std::vector<std::string> paths;
        bool malformed;
    } cases[] = {
        {"/a/b.korviparam\n/c/Bäume 1.korviparam\n", {"/a/b.korviparam", "/c/Bäume 1.korviparam"}, false},
        {"\n\n/a\n\n", {"/a"}, false},
        {"/ohne/Zeilenende", {"/ohne/Zeilenende"}, false},
        {"", {}, false},
        {"relative/path\n", {}, true},
        {"/a\0/b\n"s, {}, true},
        {"/a/\xff\xfe\n", {}, true},
        {"/a/\xc0\xaf\n", {}, true},     // an overlong "/"
        {"/a/\xed\xa0\x80\n", {}, true}, // a surrogate
        {std::string(20000, '/'), {}, true},
        {std::string(kOpenRequestLargestBytes, '/'), {std::string(kOpenRequestLargestBytes, '/')}, false},
        {"rm -rf /\n", {}, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.request.substr(0, 40));
        // Seeds the flag with the opposite of the expected value, so the check below passes only
        // if parseOpenRequest writes the flag in every case.
        bool malformed = !item.malformed;
        // A malformed request yields no paths at all, and blank lines are skipped, so "\n\n/a\n\n"
        // gives only "/a".
        EXPECT_EQ(parseOpenRequest(item.request, malformed), item.paths);
        EXPECT_EQ(malformed, item.malformed);
    }
}

TEST(OpenRequest, AtMostSixtyFourPaths) {
    std::string request;
    for (std::size_t k = 0; k < kOpenRequestLargestPaths; ++k) request += "/p" + std::to_string(k) + "\n";
    // Starts true, so the check that follows proves the call clears the flag.
    bool malformed = true;
    EXPECT_EQ(parseOpenRequest(request, malformed).size(), kOpenRequestLargestPaths);
    EXPECT_FALSE(malformed);
    // One path past the limit makes the whole request malformed and returns no paths, not the
    // first kOpenRequestLargestPaths of them.
    EXPECT_TRUE(parseOpenRequest(request + "/one/more\n", malformed).empty());
    EXPECT_TRUE(malformed);
}

} // namespace
