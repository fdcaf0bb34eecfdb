// The profile's stored form: the format version every save carries and the table of steps
// that carry an older save forward. When a value's stored form changes, the version goes up
// by one and a step that rewrites the old form joins the table.
#pragma once

#include "engine/store/pref_format.h"

namespace qx {
class PrefDatabase;
}

namespace ProfileFormat {

// Kept in the plain store, so it reads whatever key the encrypted store is sealed under.
inline constexpr const char* kVersionKey = "PROFILE_FORMAT_VERSION";
// Version 1 is the form the first saves were written in.
inline constexpr int kCurrent = 1;

// The version key, kCurrent and the steps (none yet: nothing has changed form since 1).
const qx::PrefFormat& Table();
// Brings the store's save to the current form at load (see qx::ApplyFormat).
qx::FormatOutcome Apply(qx::PrefDatabase& db);

}  // namespace ProfileFormat
