// The plain kernel: the lane loop over single doubles, four orbits side by side.
#include "compute/lane_loop.h" // internal code only, built here for this instruction set

namespace {

struct Scalar {
    static constexpr int Width = 1;
    using D = double;
    using M = bool;
    static D broadcast(double x) { return x; }
    static void store(double* p, D v) { *p = v; }
    static D mul(D a, D b) { return a * b; }
    static D add(D a, D b) { return a + b; }
    static D sub(D a, D b) { return a - b; }
    static unsigned escapedBits(D s, D ten) { return s > ten ? 1u : 0u; }
    static unsigned nanBits(D v) { return v != v ? 1u : 0u; }
    static unsigned equalBits(D a, D b) { return a == b ? 1u : 0u; }
    static D laneNumbers() { return 0; }
    static D select(M m, D a, D b) { return m ? b : a; }
    static M notGreaterMask(D a, D b) { return a <= b; }
    static M escapedMask(D s, D ten) { return s > ten; }
    static M firstLanes(int n) { return n > 0; }
    static M andNot(M m, M e) { return m && !e; }
    static D addWhere(D v, M m, D x) { return m ? v + x : v; }
    static unsigned maskBits(M m) { return m ? 1u : 0u; }
    static void storeColours(std::int8_t* out, D k, D depth) {
        // only whether k is below the depth matters, and a depth as a double may not fit an int64_t
        const auto count = static_cast<std::int64_t>(k);
        *out = colourOfCount(count, k < depth ? count + 1 : count);
    }
    static D insert(D, int, double x) { return x; }
};

} // namespace

bool runPortableKernel(const KernelTask& task) {
    return runLanes<Scalar, 4, 2>(task);
}
