// The plain kernel: the lane loop over single doubles, four orbits side by side.
#include "compute/lane_loop.h"

namespace {

struct Scalar {
    static constexpr int Width = 1;
    using D = double;
    using I = std::int64_t;
    using M = bool;
    static D broadcast(double x) { return x; }
    static I broadcastCount(std::int64_t x) { return x; }
    static D mul(D a, D b) { return a * b; }
    static D add(D a, D b) { return a + b; }
    static D sub(D a, D b) { return a - b; }
    static M outside(D s, D ten) { return !(s <= ten); }
    static M equal(I a, I b) { return a == b; }
    static M orMask(M a, M b) { return a || b; }
    static I countUnless(I count, M done) { return done ? count : count + 1; }
    static unsigned bits(M m) { return m ? 1u : 0u; }
    static M maskOf(unsigned bits) { return bits != 0; }
    static D insert(D, int, double x) { return x; }
    static I insertCount(I, int, std::int64_t x) { return x; }
    static void storeCounts(std::int64_t* out, I v) { out[0] = v; }
    static void storeDoubles(double* out, D v) { out[0] = v; }
};

} // namespace

bool runPortableKernel(const KernelTask& task) {
    return runLanes<Scalar, 4>(task);
}
