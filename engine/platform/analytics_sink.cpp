/*
 * Turns each analytics call into one JSON object and appends it as a line to the events file. All
 * writers go through append, which opens and closes the file for every line and reports failure by
 * its result and a single warning. Events are dropped until collection is enabled, while settings
 * and crash-report lines are written regardless. The dependency check is separate: it is stored,
 * then answered from Poll.
 */
#include "engine/platform/analytics_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace qx {

const char* AnalyticsStatusName(AnalyticsStatus s) {
    switch (s) {
        case AnalyticsStatus::Available: return "Available";
        case AnalyticsStatus::UnavailableMissing: return "UnavailableMissing";
        case AnalyticsStatus::UnavailableDisabled: return "UnavailableDisabled";
        case AnalyticsStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

void JsonLinesAnalytics::CheckDependencies(std::function<void(AnalyticsStatus)> done) {
    pending_ = std::move(done);
    due_ = -1.0;
}

void JsonLinesAnalytics::Poll(double now) {
    if (!pending_) return;
    // The delay starts at the first poll after the request: seen at 10.00 with a delay of 0.05, it
    // is answered from 10.05 on.
    if (due_ < 0.0) due_ = now + delay_;
    if (now + 1e-9 < due_) return;  // a tick's rounding does not put the answer a frame late
    // Taken out before the call, so the callback may ask for another check without having it wiped
    // afterwards.
    auto done = std::move(pending_);
    pending_ = nullptr;
    done(status_);
}

std::string JsonLinesAnalytics::PathIn(const std::string& dataFolder, const std::string& name) {
    bool plain = !name.empty() && name.size() <= 255 && name != "." && name != "..";
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) plain = false;
    if (!plain) {
        // Dumping the name as JSON escapes control characters, so it cannot break the log line; it
        // is also cut to 80 bytes.
        log::Warning("analytics: the file name " + nlohmann::json(name.substr(0, 80)).dump() +
                     " is not a plain file name in the data folder; " + kDefaultName + " is used");
        return dataFolder + "/" + kDefaultName;
    }
    return dataFolder + "/" + name;
}

bool JsonLinesAnalytics::append(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Without O_NONBLOCK, opening a pipe for writing waits for a reader.
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        // From here a pipe or device takes the same path as a failed open; errno is set by hand
        // because a successful fstat leaves no reason to report.
        fd = -1;
        errno = EINVAL;
    }
    if (fd < 0) {
        if (!warned_) log::Warning("analytics: cannot write " + path_ + ": " + std::strerror(errno));
        warned_ = true;
        return false;
    }
    // The newline goes out in the same write as the object, and O_APPEND places it at the current
    // end of the file.
    const std::string text = line + '\n';
    ssize_t n;
    do n = ::write(fd, text.data(), text.size());
    while (n < 0 && errno == EINTR);
    ::close(fd);
    return n == static_cast<ssize_t>(text.size());
}

void JsonLinesAnalytics::SetCollectionEnabled(bool on) {
    enabled_ = on;
    append(nlohmann::json{{"collection", on}}.dump());
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    append(nlohmann::json{{"user_property", name}, {"value", value}}.dump());
}

void JsonLinesAnalytics::SetSessionTimeout(int seconds) {
    append(nlohmann::json{{"session_timeout_s", seconds}}.dump());
}

void JsonLinesAnalytics::StartCrashReports() { append(nlohmann::json{{"crash_reports", "started"}}.dump()); }

bool JsonLinesAnalytics::LogEvent(const std::string& name, const std::string& parameter, const std::string& jsonValue) {
    if (!enabled_) return false;
    nlohmann::json j{{"event", name}};
    if (!parameter.empty()) {
        nlohmann::json v = nlohmann::json::parse(jsonValue, nullptr, false);
        // Text that does not parse is kept as a JSON string: 3 stays a number, while a bare abc
        // becomes "abc".
        if (v.is_discarded()) v = jsonValue;
        j["params"] = nlohmann::json{{parameter, v}};
    }
    return append(j.dump());
}

}  // namespace qx
