#include "engine/random/tick_source.h"

#include "engine/random/random.h"

namespace qx {

int32_t MonotonicTickSource::Milliseconds() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    // Keep the low 32 bits: the same wrap a 32-bit device tick has.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

void ReseedFromTicks(Random& random, const TickSource& ticks) { random.Seed(ticks.Milliseconds()); }

}  // namespace qx
