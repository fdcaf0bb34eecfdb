// Real-world time for the few places that need it (cloud-save throttles, daily resets): the
// wall clock with the device's UTC offset, and a millisecond tick count since start. Play
// code never reads these; it runs on the scene clock.
#pragma once

#include <cstdint>

namespace qx {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double UtcSecondsSince1970() = 0;
    // Seconds east of UTC at the present moment (UTC+9 -> 32400).
    virtual int UtcOffsetSeconds() = 0;
    // The device's local date-time as seconds since 1970 (UTC seconds plus the offset).
    double LocalSecondsSince1970() { return UtcSecondsSince1970() + UtcOffsetSeconds(); }
};

class SystemWallClock final : public WallClock {
public:
    double UtcSecondsSince1970() override;
    int UtcOffsetSeconds() override;
};

class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(double utcSeconds = 0.0, int offsetSeconds = 0) : utc_(utcSeconds), offset_(offsetSeconds) {}
    double UtcSecondsSince1970() override { return utc_; }
    int UtcOffsetSeconds() override { return offset_; }
    void set(double utcSeconds) { utc_ = utcSeconds; }
    void advance(double seconds) { utc_ += seconds; }
    void setOffset(int seconds) { offset_ = seconds; }

private:
    double utc_;
    int offset_;
};

// Milliseconds since start as a signed 32-bit count; like the counters it stands in for it
// wraps after about 24.8 days instead of saturating.
class TickCount {
public:
    virtual ~TickCount() = default;
    virtual int32_t Milliseconds() = 0;
};

class SteadyTickCount final : public TickCount {
public:
    SteadyTickCount();
    int32_t Milliseconds() override;

private:
    int64_t startNanos_;
};

class FakeTickCount final : public TickCount {
public:
    explicit FakeTickCount(int32_t ms = 0) : ms_(ms) {}
    int32_t Milliseconds() override { return ms_; }
    void set(int32_t ms) { ms_ = ms; }
    void advance(int32_t ms) { ms_ = static_cast<int32_t>(static_cast<uint32_t>(ms_) + static_cast<uint32_t>(ms)); }

private:
    int32_t ms_;
};

// Wraps a millisecond count the way a 32-bit counter does.
inline int32_t WrapTicks(int64_t ms) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms))); }

}  // namespace qx
