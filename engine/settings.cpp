#include "engine/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace qx {

namespace {

enum class ReadResult { Ok, Missing, Failed };

// The whole file, or why it could not be read. A file that does not exist is no fault: each
// of the two files may be missing. One that exists and cannot be read is.
ReadResult ReadWholeFile(const std::string& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        why = "it is a folder";
        return ReadResult::Failed;
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            why = std::strerror(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

// Settings are one flat object; a little nesting inside a value is kept as its JSON text.
// Anything deeper is not a settings file, and refusing it keeps the parse and the dump of
// its values from recursing without bound.
constexpr int kMaxDepth = 32;

}  // namespace

void Settings::Load(const std::string& defaultsFile, const std::string& overrideFile) {
    for (const std::string& file : {defaultsFile, overrideFile}) {
        if (file.empty()) continue;
        std::string text, why;
        switch (ReadWholeFile(file, text, why)) {
            case ReadResult::Missing:
                continue;
            case ReadResult::Failed:
                log::Error("[Settings] '" + file + "' cannot be read (" + why + "); ignored");
                continue;
            case ReadResult::Ok:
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
    if (tooDeep) {
        log::Error("[Settings] '" + sourceName + "' is nested more than " + std::to_string(kMaxDepth) +
                   " levels deep; ignored");
        return false;
    }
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
