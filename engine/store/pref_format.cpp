#include "engine/store/pref_format.h"

#include "engine/log.h"
#include "engine/store/pref_database.h"

namespace qx {

FormatOutcome ApplyFormat(PrefDatabase& db, const PrefFormat& format) {
    FormatOutcome out;
    out.current = format.current;
    PlainPrefs& plain = db.plain();
    const bool recorded = plain.HasKey(format.versionKey);
    out.stored = recorded ? plain.GetInt(format.versionKey, 0) : 1;
    if (out.stored < 1) {
        // Not a version this game or an older one ever wrote; read as the first form.
        log::Warning("Prefs: the save's format version " + std::to_string(out.stored) + " is not one; read as version 1");
        out.stored = 1;
    }

    if (out.stored > format.current) {
        out.kind = FormatOutcome::Kind::Newer;
        std::string why = "the save is of format " + std::to_string(out.stored) + ", newer than this game's " +
                          std::to_string(format.current);
        log::Warning("Prefs: " + why + "; it is read and never written, changes are kept in memory");
        db.SetReadOnly(PrefDatabase::ReadOnly::NewerSave, why);
        return out;
    }
    if (static_cast<int>(format.steps.size()) != format.current - 1) {
        out.kind = FormatOutcome::Kind::NotCarriedForward;
        out.why = "the game knows " + std::to_string(format.steps.size()) + " steps for " +
                  std::to_string(format.current) + " versions";
    }
    for (int v = out.stored; v < format.current && out.why.empty(); ++v) {
        const PrefFormat::Step& step = format.steps[static_cast<size_t>(v - 1)];
        std::string why;
        if (!step || !step(db, why))
            out.why = "the step from format " + std::to_string(v) + " to " + std::to_string(v + 1) + " failed" +
                      (why.empty() ? std::string() : ": " + why);
    }
    if (!out.why.empty()) {
        // What the steps changed so far stays in memory; the file keeps the old save whole.
        out.kind = FormatOutcome::Kind::NotCarriedForward;
        log::Error("Prefs: the save of format " + std::to_string(out.stored) + " could not be carried forward (" +
                   out.why + "); it is left as it was, changes are kept in memory");
        db.SetReadOnly(PrefDatabase::ReadOnly::NotCarriedForward, out.why);
        return out;
    }

    // Also mends a version key of a form that is not a version.
    if (!recorded || plain.GetInt(format.versionKey, 0) != format.current) plain.SetInt(format.versionKey, format.current);
    if (out.stored < format.current) {
        out.kind = FormatOutcome::Kind::CarriedForward;
        // One commit for the steps and the version: a crash before it leaves the old save.
        bool saved = db.Save();
        log::Plain("Prefs: the save was carried from format " + std::to_string(out.stored) + " to " +
                   std::to_string(format.current) + (saved ? "" : " (in memory; it is written when the file can be)"));
    }
    return out;
}

}  // namespace qx
