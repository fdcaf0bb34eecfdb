// The platform's analytics and crash-report services as the game's analytics wrapper sees
// them. The dependency check answers on another thread, like the real services do; on this
// desktop the events go to a file of JSON lines in the data folder.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qx {

enum class AnalyticsStatus { Available = 0, UnavailableMissing = 1, UnavailableDisabled = 2, UnavailableOther = 3 };
const char* AnalyticsStatusName(AnalyticsStatus s);

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Answers once, possibly on another thread.
    virtual void CheckDependencies(std::function<void(AnalyticsStatus)> done) = 0;
    virtual void SetCollectionEnabled(bool on) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetSessionTimeout(int seconds) = 0;
    virtual void StartCrashReports() = 0;
    // An event with at most one parameter; the value is kept in its JSON form ("3", "\"x\"").
    // False when the event could not be written.
    virtual bool LogEvent(const std::string& name, const std::string& parameter = {},
                          const std::string& jsonValue = {}) = 0;
};

// Appends one JSON object per line to a file (only a regular file: a pipe or a device in its
// place is not written). The dependency check runs on a worker thread and answers `status`
// after `delayMs`.
class JsonLinesAnalytics final : public AnalyticsSink {
public:
    JsonLinesAnalytics(std::string path, AnalyticsStatus status = AnalyticsStatus::Available, int delayMs = 50)
        : path_(std::move(path)), status_(status), delayMs_(delayMs) {}
    ~JsonLinesAnalytics() override;

    // The events file in the data folder: `name` (the analytics.file setting) is a plain file
    // name there. A name that would reach outside it (a path, "..", an absolute path) or is
    // empty is refused with a log line, and the default name is used.
    static constexpr const char* kDefaultName = "analytics.jsonl";
    static std::string PathIn(const std::string& dataFolder, const std::string& name);

    void CheckDependencies(std::function<void(AnalyticsStatus)> done) override;
    void SetCollectionEnabled(bool on) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSessionTimeout(int seconds) override;
    void StartCrashReports() override;
    bool LogEvent(const std::string& name, const std::string& parameter, const std::string& jsonValue) override;
    const std::string& path() const { return path_; }

private:
    bool append(const std::string& line);
    std::string path_;
    AnalyticsStatus status_;
    int delayMs_;
    bool enabled_ = false;
    bool warned_ = false;  // a file that cannot be written is logged once
    std::mutex mutex_;
    std::thread worker_;
};

// Keeps everything in memory. The check's answer is held until Answer() is called, from any
// thread the test likes.
class RecordingAnalytics final : public AnalyticsSink {
public:
    struct Entry {
        std::string name, parameter, value;
    };
    void CheckDependencies(std::function<void(AnalyticsStatus)> done) override {
        ++checks;
        pending_ = std::move(done);
    }
    void Answer(AnalyticsStatus s) {
        auto d = std::move(pending_);
        pending_ = nullptr;
        if (d) d(s);
    }
    bool answerPending() const { return static_cast<bool>(pending_); }
    void SetCollectionEnabled(bool on) override { collection = on; }
    void SetUserProperty(const std::string& n, const std::string& v) override { userProperty = {n, v}; }
    void SetSessionTimeout(int s) override { sessionTimeout = s; }
    void StartCrashReports() override { ++crashReportStarts; }
    bool LogEvent(const std::string& n, const std::string& p, const std::string& v) override {
        if (failSends) return false;
        events.push_back({n, p, v});
        return true;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.name);
        return out;
    }

    int checks = 0, crashReportStarts = 0, sessionTimeout = 0;
    bool collection = false, failSends = false;
    std::pair<std::string, std::string> userProperty;
    std::vector<Entry> events;

private:
    std::function<void(AnalyticsStatus)> pending_;
};

}  // namespace qx
