#include "app/save_notice.h"

#include "engine/store/pref_database.h"

namespace qx::app {

std::string SaveNotice(const PrefDatabase& db) {
    std::string out;
    auto paragraph = [&out](const std::string& headline, const std::string& detail) {
        if (!out.empty()) out += "\n";
        out += "[ff6666]" + headline + "[-]";
        if (!detail.empty()) out += "\n" + detail;
    };
    if (db.recovered()) paragraph("Your saved data could not be read and was set aside.", db.problem());
    if (int n = db.unopenedEntries(); n > 0)
        paragraph(std::to_string(n) + (n == 1 ? " saved value" : " saved values") +
                      " could not be opened (has the store key setting changed?). " +
                      (n == 1 ? "It is kept as it was" : "They are kept as they were") +
                      (db.unopenedCopy().empty() ? "." : ", and a copy of the save was set aside:"),
                  db.unopenedCopy().string());
    const std::string notSaved = "Progress will not be saved.";
    switch (db.readOnly()) {
        case PrefDatabase::ReadOnly::NotWritable:
            paragraph("Your saved data cannot be written. " + notSaved,
                      db.readOnlyReason() + (db.problem().empty() ? std::string() : "\n" + db.problem()));
            break;
        case PrefDatabase::ReadOnly::NewerSave:
            paragraph("This save comes from a newer version of the game and is left as it is. " + notSaved,
                      db.readOnlyReason());
            break;
        case PrefDatabase::ReadOnly::NotCarriedForward:
            paragraph("Your saved data could not be brought up to date and is left as it is. " + notSaved,
                      db.readOnlyReason());
            break;
        case PrefDatabase::ReadOnly::No:
            if (!db.persistent())
                paragraph("No save file could be used. " + notSaved, db.recovered() ? std::string() : db.problem());
            break;
    }
    return out;
}

}  // namespace qx::app
