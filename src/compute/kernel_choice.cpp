// The straightforward loop, the kernels this machine can run, and the one computations use.
#include <cstdio>
#include <cstdlib>

#include "compute/compute.h"
#include "compute/kernels.h"

namespace {

using KernelFunction = bool (*)(const KernelTask&);

// Maps a kernel to its entry point; off x86-64 the vector cases are not compiled, so every kernel
// falls through to the portable entry.
KernelFunction kernelFunction(Kernel kernel) {
    switch (kernel) {
#if defined(__x86_64__)
    case Kernel::Avx512:
        return runAvx512Kernel;
    case Kernel::Avx2:
        return runAvx2Kernel;
#endif
    default:
        return runPortableKernel;
    }
}

// One line on standard output in a single write, like every other log line of the system.
void logKernelLine(const std::string& line) {
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
}

} // namespace

// The reference count the kernels must reproduce: z starts at c, and a depth below 1 is treated as
// 1, so the result always lies between 1 and the limit.
std::int64_t escapeCount(double cr, double ci, std::int64_t depth) {
    const std::int64_t limit = depth < 1 ? 1 : depth;
    double zr = cr;
    double zi = ci;
    std::int64_t n = 0;
    for (;;) {
        const double a = zr * zr;
        const double b = zi * zi;
        zi = ci + (2 * zr) * zi;
        zr = cr + (a - b);
        // The test uses a and b of the point before this update, so c = 4 (a + b = 16) returns 1
        // at n = 0, while c = 0 never exceeds 10 and returns the limit.
        if (n == limit - 1 || a + b > 10.0) return n + 1;
        ++n;
    }
}

std::string_view kernelName(Kernel kernel) {
    switch (kernel) {
    case Kernel::Avx512:
        return "avx512";
    case Kernel::Avx2:
        return "avx2";
    default:
        return "portable";
    }
}

bool kernelSupported(Kernel kernel) {
    switch (kernel) {
#if defined(__x86_64__)
    case Kernel::Avx512:
        return __builtin_cpu_supports("avx512f");
    case Kernel::Avx2:
        return __builtin_cpu_supports("avx2");
#endif
    case Kernel::Portable:
        return true;
    default:
        return false;
    }
}

Kernel fastestKernel() {
    for (Kernel kernel : {Kernel::Avx512, Kernel::Avx2})
        if (kernelSupported(kernel)) return kernel;
    return Kernel::Portable;
}

// A missing or empty setting gives the fastest kernel with no complaint; a known name this CPU
// cannot run, or an unknown name, also gives the fastest, with a complaint naming it.
Kernel kernelForSetting(const char* setting, std::string& complaint) {
    complaint.clear();
    const Kernel fastest = fastestKernel();
    if (!setting || !*setting) return fastest;
    for (Kernel kernel : {Kernel::Avx512, Kernel::Avx2, Kernel::Portable}) {
        if (kernelName(kernel) != setting) continue;
        if (kernelSupported(kernel)) return kernel;
        complaint = "activeKernel: KORVITANE_KERNEL=" + std::string(setting) +
                    " is not supported here; using " + std::string(kernelName(fastest)) + ".";
        return fastest;
    }
    complaint = "activeKernel: KORVITANE_KERNEL=" + std::string(setting) + " is unknown; using " +
                std::string(kernelName(fastest)) + ".";
    return fastest;
}

Kernel activeKernel() {
    // The environment is read once, on the first call, so later changes to KORVITANE_KERNEL have
    // no effect and the complaint is logged at most once.
    static const Kernel chosen = [] {
        std::string complaint;
        const Kernel kernel = kernelForSetting(std::getenv("KORVITANE_KERNEL"), complaint);
        if (!complaint.empty()) logKernelLine(complaint);
        return kernel;
    }();
    return chosen;
}

// A kernel this CPU cannot run is replaced by the portable one instead of failing.
bool runKernel(Kernel kernel, const KernelTask& task) {
    return kernelFunction(kernelSupported(kernel) ? kernel : Kernel::Portable)(task);
}
