#include <fcntl.h>
#include <unistd.h>

#include "fuzz_target.h"

void silenceStandardOutput() {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    std::fflush(stdout);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceStandardOutput();
    return 0;
}
