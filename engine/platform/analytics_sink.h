// The platform's analytics and crash-report services as the game's analytics wrapper sees
// them. A real service's dependency check may answer on another thread; this desktop's
// stand-in answers on the game's clock, and its events go to a file of JSON lines in the
// data folder.
#pragma once

#include <functional>
#include <mutex>
#include <string>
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
    // The service's turn on the main thread, once a frame, with the game's unscaled clock in
    // seconds: a check that is due may answer here.
    virtual void Poll(double /*nowSeconds*/) {}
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
// place is not written). The dependency check answers `status` at the first poll that comes
// `delaySeconds` of game time after the first poll that saw it, so the answer comes in the
// same frame of every run, however fast the machine, and no thread is left to wait for.
class JsonLinesAnalytics final : public AnalyticsSink {
public:
    static constexpr double kDefaultDelaySeconds = 0.05;  // three frames
    JsonLinesAnalytics(std::string path, AnalyticsStatus status = AnalyticsStatus::Available,
                       double delaySeconds = kDefaultDelaySeconds)
        : path_(std::move(path)), status_(status), delay_(delaySeconds) {}

    // The events file in the data folder: `name` (the analytics.file setting) is a plain file
    // name there. A name that would reach outside it (a path, "..", an absolute path) or is
    // empty is refused with a log line, and the default name is used.
    static constexpr const char* kDefaultName = "analytics.jsonl";
    static std::string PathIn(const std::string& dataFolder, const std::string& name);

    void CheckDependencies(std::function<void(AnalyticsStatus)> done) override;
    void Poll(double nowSeconds) override;
    bool answerPending() const { return static_cast<bool>(pending_); }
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
    double delay_;
    std::function<void(AnalyticsStatus)> pending_;
    double due_ = -1.0;  // game seconds of the answer; below 0 until the first poll sees the check
    bool enabled_ = false;
    bool warned_ = false;  // a file that cannot be written is logged once
    std::mutex mutex_;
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
