// Settings: the game's configuration as one flat JSON object of named values. The shipped
// defaults live in content/config/settings.json; a settings.json in the player's data folder
// overrides any of them. Secrets such as cipher keys are settings, never literals in code.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace qx {

class Settings {
public:
    // A settings file larger than this is refused (one is a few kilobytes).
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // Loads the defaults and then the override file. Either may be missing; one that exists
    // but cannot be read (a folder in its place, no permission, an I/O error) is logged and
    // skipped, as a malformed one is.
    void Load(const std::string& defaultsFile, const std::string& overrideFile);
    // Parses one JSON object of name -> string/number/bool and merges it over what is held.
    // Text that is not a JSON object, or is nested more than a few dozen levels deep, is
    // refused whole with a log line and changes nothing.
    bool MergeJson(const std::string& text, const std::string& sourceName);

    std::string GetString(const std::string& name, const std::string& def = "") const;
    double GetNumber(const std::string& name, double def = 0) const;
    // A number that must lie within [min, max] (a time-out, a size): a value that is not a
    // finite number in that range ("nan", "inf", -1, 1e308) gives the default, with a log line
    // (once for each name and value, however often it is read).
    double GetNumberInRange(const std::string& name, double min, double max, double def) const;
    bool GetBool(const std::string& name, bool def = false) const;
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    void Set(const std::string& name, std::string value) { values_[name] = std::move(value); }

    // The settings the app loaded at start; tests may replace them.
    static Settings& Current();

private:
    std::map<std::string, std::string> values_;
    mutable std::set<std::string> refused_;  // name=value pairs already logged
};

}  // namespace qx
