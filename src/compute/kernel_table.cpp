// The table of kernels, the straightforward loop, and the choice of the kernel computations use.
// A new kernel is one file with its entry point, one row here and its name in enum Kernel.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "compute/compute.h"
#include "compute/kernels.h"

bool runPortableKernel(const KernelTask& task);
#if defined(__x86_64__)
bool runAvx2Kernel(const KernelTask& task);
bool runAvx512Kernel(const KernelTask& task);
// Expands to two fields of a row: the support test and the entry point.
#define X86_KERNEL(feature, entry) [] { return __builtin_cpu_supports(feature) != 0; }, entry
#else
// Here the vector rows stay in the table but report unsupported, so runKernel never calls their
// null entry.
#define X86_KERNEL(feature, entry) [] { return false; }, nullptr // not built for this machine
#endif

namespace {

// Order matters: fastestKernel and kernelForSetting scan top to bottom, and rowOf falls back to
// the last row, so Portable, which is always supported, must stay last.
const KernelRow Kernels[] = {
    {Kernel::Avx512, "avx512", X86_KERNEL("avx512f", runAvx512Kernel)},
    {Kernel::Avx2, "avx2", X86_KERNEL("avx2", runAvx2Kernel)},
    {Kernel::Portable, "portable", [] { return true; }, runPortableKernel}, // runs everywhere: last
};

const KernelRow& rowOf(Kernel kernel) {
    for (const KernelRow& row : Kernels)
        if (row.kernel == kernel) return row;
    // A kernel with no row of its own gets the portable row.
    return Kernels[std::size(Kernels) - 1];
}

// Atomic, so setEngineLog may store a function while another thread logs.
std::atomic<EngineLog> engineLog{nullptr};

void logKernelLine(const std::string& line) {
    // A set log function receives the line as it is, without the newline the standard-output path
    // appends.
    if (const EngineLog log = engineLog.load()) return log(line);
    const std::string whole = line + "\n"; // one write, so that lines of two threads never interleave
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
}

} // namespace

const KernelRow* kernelTable(int& rows) {
    rows = static_cast<int>(std::size(Kernels));
    return Kernels;
}

// Same rule as the reference loop: z starts at c, the test sees a + b before the update, and with
// depth 3 and c = 0 the loop returns 3 at n = 2.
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
        if (n == limit - 1 || a + b > 10.0) return n + 1;
        ++n;
    }
}

std::vector<Kernel> knownKernels() {
    std::vector<Kernel> kernels;
    for (const KernelRow& row : Kernels) kernels.push_back(row.kernel);
    return kernels;
}

std::string_view kernelName(Kernel kernel) {
    return rowOf(kernel).name;
}

bool kernelSupported(Kernel kernel) {
    return rowOf(kernel).supported();
}

Kernel fastestKernel() {
    for (const KernelRow& row : Kernels)
        if (row.supported()) return row.kernel;
    return Kernel::Portable;
}

Kernel kernelForSetting(const char* setting, std::string& complaint) {
    complaint.clear();
    const Kernel fastest = fastestKernel();
    if (!setting || !*setting) return fastest;
    // Names are matched in table order, and the first row with a matching name decides.
    for (Kernel kernel : knownKernels()) {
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

void setEngineLog(EngineLog log) {
    engineLog.store(log);
}

Kernel activeKernel() {
    // Initialised once, on the first call, so the setting is read and any complaint logged at most
    // once.
    static const Kernel chosen = [] {
        std::string complaint;
        const Kernel kernel = kernelForSetting(std::getenv("KORVITANE_KERNEL"), complaint);
        if (!complaint.empty()) logKernelLine(complaint);
        return kernel;
    }();
    return chosen;
}

bool runKernel(Kernel kernel, const KernelTask& task) {
    // An unsupported row's entry is never called; the portable row runs the task in its place.
    return (kernelSupported(kernel) ? rowOf(kernel) : rowOf(Kernel::Portable)).run(task);
}
