/*
 * Builds one map of names to text from JSON files and answers typed questions about it. Load
 * passes each file it could read to MergeJson, which stores non-null values as text, so a later
 * file replaces single names and leaves the others alone. The number and bool getters parse that
 * text again at each call and give the caller's default when the name is absent or the text does
 * not fit.
 */
#include "engine/settings.h"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/file_read.h"
#include "engine/log.h"

namespace qx {

namespace {

// Settings are one flat object; a little nesting inside a value is kept as its JSON text.
// Anything deeper is not a settings file, and refusing it keeps the parse and the dump of
// its values from recursing without bound.
constexpr int kMaxDepth = 32;

}  // namespace

void Settings::Load(const std::string& defaultsFile, const std::string& overrideFile) {
    // The override comes second because a later merge wins: a name in both files ends with the
    // override's value.
    for (const std::string& file : {defaultsFile, overrideFile}) {
        if (file.empty()) continue;
        std::string text, why;
        switch (ReadRegularFile(file, kMaxFileBytes, text, why)) {
            case FileRead::Missing:
                continue;
            case FileRead::Failed:
                log::Error("[Settings] '" + file + "' cannot be read (" + why + "); ignored");
                continue;
            case FileRead::Ok:
                MergeJson(text, file);
                break;
        }
    }
}

bool Settings::MergeJson(const std::string& text, const std::string& sourceName) {
    bool tooDeep = false;
    auto j = nlohmann::json::parse(
        text,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxDepth) tooDeep = true;
            return !tooDeep;  // once too deep, nothing more is kept
        },
        false);
    // Tested before the shape check: a callback that returns false discards values, so the log
    // could otherwise blame a missing object.
    if (tooDeep) {
        log::Error("[Settings] '" + sourceName + "' is nested more than " + std::to_string(kMaxDepth) +
                   " levels deep; ignored");
        return false;
    }
    if (j.is_discarded() || !j.is_object()) {
        log::Error("[Settings] '" + sourceName + "' is not a JSON object; ignored");
        return false;
    }
    // A null is skipped, so it keeps an earlier value instead of clearing it. A string is stored
    // without its quotes, 5 as "5", and a nested [1,2] as the text "[1,2]".
    for (auto& [k, v] : j.items()) {
        if (v.is_string()) values_[k] = v.get<std::string>();
        else if (v.is_boolean()) values_[k] = v.get<bool>() ? "true" : "false";
        else if (v.is_number()) values_[k] = v.dump();
        else if (!v.is_null()) values_[k] = v.dump();
    }
    return true;
}

std::string Settings::GetString(const std::string& name, const std::string& def) const {
    auto it = values_.find(name);
    return it == values_.end() ? def : it->second;
}

double Settings::GetNumber(const std::string& name, double def) const {
    auto it = values_.find(name);
    if (it == values_.end()) return def;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // The whole text must be consumed: "12px" stops at the p and an empty string consumes nothing,
    // so both give the default.
    return (end && *end == '\0' && end != it->second.c_str()) ? v : def;
}

namespace {
// Whole numbers print without a fraction, 5000.0 as 5000, where the JSON dump gives 5000.0. The
// 1e15 bound keeps the cast within long long.
std::string NumberText(double v) {
    if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    return nlohmann::json(v).dump();
}
}  // namespace

double Settings::GetNumberInRange(const std::string& name, double min, double max, double def) const {
    auto it = values_.find(name);
    if (it == values_.end()) return def;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    const bool number = end && *end == '\0' && end != it->second.c_str();
    if (number && std::isfinite(v) && v >= min && v <= max) return v;
    // The pair is the key, so a name whose value changes to another bad one is logged again.
    if (refused_.insert(name + "=" + it->second).second)
        log::Warning("[Settings] '" + name + "' is " + nlohmann::json(it->second.substr(0, 40)).dump() +
                     ", not a number from " + NumberText(min) + " to " + NumberText(max) + "; the default " +
                     NumberText(def) + " is used");
    return def;
}

bool Settings::GetBool(const std::string& name, bool def) const {
    auto it = values_.find(name);
    if (it == values_.end()) return def;
    // A JSON 1 is stored as "1" and reads as true, while 1.0 is stored as "1.0" and gives the
    // default, as "yes" does.
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return def;
}

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

}  // namespace qx
