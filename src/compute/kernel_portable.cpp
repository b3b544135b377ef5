// The plain kernel: the lane loop over single doubles, four orbits side by side.
#include "compute/lane_loop.h"

namespace {

struct Scalar {
    static constexpr int Width = 1;
    using D = double;
    static D broadcast(double x) { return x; }
    static D mul(D a, D b) { return a * b; }
    static D add(D a, D b) { return a + b; }
    static D sub(D a, D b) { return a - b; }
    static unsigned escapedBits(D s, D ten) { return s > ten ? 1u : 0u; }
    static unsigned nanBits(D v) { return v != v ? 1u : 0u; }
    static D insert(D, int, double x) { return x; }
};

} // namespace

bool runPortableKernel(const KernelTask& task) {
    return runLanes<Scalar, 4, 2>(task);
}
