// What the boss templates' readers share: a number read within its range, with a warning that
// names the template when it is not.
#pragma once

#include <string>

#include "stage/PrefabReaders.h"

namespace bosses {
// The longest time a template may author, in seconds.
constexpr float kLongest = 3600.0f;
void Warn(const std::string& who, const std::string& what);
// Reads `key` into `out` when it is a number in [lo, hi]; false (and a warning) when it is not.
bool NumberIn(const prefabs::Json& f, const char* key, float& out, float lo, float hi, const std::string& who);
}  // namespace bosses
