// Millisecond tick count used to reseed a generator after seeded draws. Injected so headless
// runs and tests can supply their own ticks and stay fully deterministic.
#pragma once

#include <chrono>
#include <cstdint>

namespace qx {

class Random;

class TickSource {
public:
    virtual ~TickSource() = default;
    // Milliseconds since the source started; wraps around past INT32_MAX like a device tick.
    virtual int32_t Milliseconds() const = 0;
};

// Real ticks from the monotonic clock, counted from construction.
class MonotonicTickSource final : public TickSource {
public:
    MonotonicTickSource() : start_(std::chrono::steady_clock::now()) {}
    int32_t Milliseconds() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

// Ticks set by hand.
class FakeTickSource final : public TickSource {
public:
    explicit FakeTickSource(int32_t ms = 0) : ms_(ms) {}
    int32_t Milliseconds() const override { return ms_; }
    void set(int32_t ms) { ms_ = ms; }
    // Wraps like the real tick count instead of overflowing.
    void advance(int32_t ms) {
        ms_ = static_cast<int32_t>(static_cast<uint32_t>(ms_) + static_cast<uint32_t>(ms));
    }

private:
    int32_t ms_;
};

// Seeds the generator with the current tick, the reseed that follows a seeded draw.
void ReseedFromTicks(Random& random, const TickSource& ticks);

}  // namespace qx
