/*
 * Turns single-precision stats into whole numbers or short text and fills format strings; both
 * percent forms scale first and then pass the product to the plain form.
 */
#include "profile/ItemNumberText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace ItemNumberText {

int Truncated(float v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    // 2^31 is exact in float; anything at or beyond it (or below -2^31) would overflow.
    constexpr float kLimit = 2147483648.0f;
    if (v >= kLimit) return std::numeric_limits<int>::max();
    if (v < -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int TruncatedPercent(float v) {
    const float percent = v * 100.0f;
    return Truncated(percent);
}

std::string General7(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

std::string GeneralPercent(float v) {
    const float percent = v * 100.0f;
    return General7(percent);
}

std::string Fill(std::string text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder matches at every position, so the loop would never end.
    if (placeholder.empty()) return text;
    // Resuming behind the inserted value keeps a value that contains the placeholder from being
    // expanded again.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace ItemNumberText
