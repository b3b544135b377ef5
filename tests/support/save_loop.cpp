// The kill test's child: saves one kind of file over and over, versions first, first + 1, …, and
// reports each on descriptor 3 once it is saved, until it is killed (standard output
// carries the log).
//   korvi_save_loop parameters|graphic|png PATH FIRST
#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstring>
#include <string>

#include "support/save_versions.h"
#include "tools/toolbox.h"

constexpr int ReportDescriptor = 3;

int main(int argc, char** argv) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the test
    if (argc != 4) return 2;
    const std::string kindName = argv[1];
    const SaveKind kind = kindName == "parameters" ? SaveKind::Parameters
                          : kindName == "graphic"  ? SaveKind::Graphic
                                                   : SaveKind::Png;
    std::int64_t first = 0;
    const char* end = argv[3] + std::strlen(argv[3]);
    if (std::from_chars(argv[3], end, first).ptr != end) return 2;
    initqxtools();
    // Bounded, so that a test that stopped killing cannot leave it saving for ever.
    for (std::int64_t version = first; version < first + 100000; ++version) {
        if (saveVersion(kind, argv[2], version) != 0) return 1;
        const std::string line = std::to_string(version) + "\n";
        if (::write(ReportDescriptor, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 1;
    }
    return 0;
}
