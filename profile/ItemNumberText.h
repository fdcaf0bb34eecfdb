// How item screens print numbers: percentages of single-precision stats, either truncated to
// a whole number (the option block) or in the short general form of up to seven significant
// digits (the special-option block), and the {0}/{1} placeholders of the text object's formats.
#pragma once

#include <string>
#include <string_view>

namespace ItemNumberText {

// v × 100 in single precision, truncated toward zero. The multiplication stays in float on
// purpose: 1.05f × 100 is 104.99999 and the screens have always shown 104. A value beyond the
// int range saturates (NaN reads 0) instead of overflowing the conversion.
int TruncatedPercent(float v);
// v truncated toward zero, saturating like TruncatedPercent.
int Truncated(float v);

// v × 100 in single precision, printed with at most seven significant digits and no trailing
// zeros or point: 0.125 → "12.5", -0.1 → "-10", 0.05 → "5".
std::string GeneralPercent(float v);
// The same printing without the × 100.
std::string General7(float v);

// Every occurrence of the placeholder replaced by the value.
std::string Fill(std::string text, std::string_view placeholder, std::string_view value);

}  // namespace ItemNumberText
