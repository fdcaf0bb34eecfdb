/*
 * Reads the system clock for dates and the steady clock for elapsed ticks, so changing the
 * device's time does not disturb the tick count.
 */
#include "engine/platform/clocks.h"

#include <chrono>
#include <ctime>

namespace qx {
namespace {
int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

double SystemWallClock::UtcSecondsSince1970() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

int SystemWallClock::UtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

SteadyTickCount::SteadyTickCount() : startNanos_(SteadyNanos()) {}

// Wraps past the 32-bit limit: 2147483648 ms after the start reads as -2147483648.
int32_t SteadyTickCount::Milliseconds() { return WrapTicks((SteadyNanos() - startNanos_) / 1000000); }

}  // namespace qx
