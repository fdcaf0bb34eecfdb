#include "engine/platform/analytics_sink.h"

#include <chrono>
#include <fstream>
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

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (worker_.joinable()) worker_.join();
}

void JsonLinesAnalytics::CheckDependencies(std::function<void(AnalyticsStatus)> done) {
    if (worker_.joinable()) worker_.join();
    AnalyticsStatus status = status_;
    int delay = delayMs_;
    worker_ = std::thread([done = std::move(done), status, delay] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        if (done) done(status);
    });
}

bool JsonLinesAnalytics::append(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::ofstream out(path_, std::ios::app);
    if (!out) {
        log::Warning("analytics: cannot write " + path_);
        return false;
    }
    out << line << '\n';
    return static_cast<bool>(out);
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
        if (v.is_discarded()) v = jsonValue;
        j["params"] = nlohmann::json{{parameter, v}};
    }
    return append(j.dump());
}

}  // namespace qx
