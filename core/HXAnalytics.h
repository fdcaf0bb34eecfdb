// The analytics wrapper: asks the platform to make the analytics and crash-report services
// ready when its object is created, and passes the game's events on once they are. The
// platform may answer on a thread of its own; that answer only queues the set-up, which runs
// here on the main thread and then raises the ready flag. Events before that are dropped.
// The service gets its turn from Update once a frame until it has answered (the desktop's
// stand-in answers there, on the game's clock).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/analytics_sink.h"
#include "engine/scene.h"

class HXAnalytics : public qx::Behaviour {
public:
    // The registered instance, else the one in the scene; never created.
    static HXAnalytics* Ins();

    // Read from any thread; only ever goes from false to true.
    bool isAnalyticsInitialized() const { return ready_.load(std::memory_order_acquire); }

    ~HXAnalytics() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void LogEvent(const std::string& NAME);
    void LogEvent(const std::string& NAME, const std::string& PARAMETER, int VALUE);
    void LogEvent(const std::string& NAME, const std::string& PARAMETER, const std::string& VALUE);
    void LogEvent(const std::string& NAME, const std::string& PARAMETER, double VALUE);
    void LogEvent(const std::string& NAME, const std::string& PARAMETER, int64_t VALUE);
    void LogEvent_Login();

    // The text of the sign-up-method user property (the platform's sign-in provider).
    static constexpr const char* kSignUpMethodProperty = "sign_up_method";
    static constexpr int kSessionTimeoutSeconds = 30 * 60;

private:
    void Initialize_Analytics();
    void Initialize_CrashReports();
    void send(const std::string& name, const std::string& parameter, const std::string& jsonValue);
    qx::AnalyticsSink* sink();

    std::atomic<bool> ready_{false};
    // The answer of the dependency check, handed from the platform's thread to Update.
    std::mutex answerMutex_;
    std::optional<qx::AnalyticsStatus> answer_;
    std::shared_ptr<qx::AnalyticsSink> sink_;  // kept alive while its thread may still answer
    struct Alive {
        std::mutex m;
        HXAnalytics* self = nullptr;
    };
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};
