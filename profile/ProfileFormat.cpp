#include "profile/ProfileFormat.h"

#include "engine/store/pref_database.h"

namespace ProfileFormat {

const qx::PrefFormat& Table() {
    static const qx::PrefFormat table = [] {
        qx::PrefFormat f;
        f.versionKey = kVersionKey;
        f.current = kCurrent;
        // f.steps[v - 1] takes a save from version v to v + 1.
        return f;
    }();
    return table;
}

qx::FormatOutcome Apply(qx::PrefDatabase& db) { return qx::ApplyFormat(db, Table()); }

}  // namespace ProfileFormat
