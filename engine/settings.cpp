#include "engine/settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace qx {

void Settings::Load(const std::string& defaultsFile, const std::string& overrideFile) {
    for (const std::string& file : {defaultsFile, overrideFile}) {
        if (file.empty()) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        MergeJson(ss.str(), file);
    }
}

bool Settings::MergeJson(const std::string& text, const std::string& sourceName) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::Error("[Settings] '" + sourceName + "' is not a JSON object; ignored");
        return false;
    }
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
    return (end && *end == '\0' && end != it->second.c_str()) ? v : def;
}

bool Settings::GetBool(const std::string& name, bool def) const {
    auto it = values_.find(name);
    if (it == values_.end()) return def;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return def;
}

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

}  // namespace qx
