/*
 * Turns the platform's answer about readiness into set-up on the main thread, then forwards game
 * events to the sink. Awake registers the object and Init requests the check; the answer waits in
 * answer_ under a mutex until Update takes it and runs both initialisers. The LogEvent overloads
 * turn their values into JSON text and go through send, which drops events until ready_ is true.
 * The shared Alive record tells a late answer whether this object still exists.
 */
#include "core/HXAnalytics.h"

#include <nlohmann/json.hpp>

#include "base/OS_Support.h"
#include "engine/platform/game_services.h"
#include "engine/settings.h"

HXAnalytics* HXAnalytics::Ins() { return qx::FindService<HXAnalytics>(); }

qx::AnalyticsSink* HXAnalytics::sink() {
    if (!sink_) sink_ = qx::GameServices::Of(scene()).analytics;
    return sink_.get();
}

// Taking the mutex waits for an answer that is just being written, so answerMutex_ and answer_
// outlive that write. It also covers an object destroyed without OnDestroy.
HXAnalytics::~HXAnalytics() {
    std::lock_guard<std::mutex> lock(alive_->m);
    alive_->self = nullptr;
}

void HXAnalytics::Awake() {
    scene().setService(this);
    Init();
}

void HXAnalytics::OnDestroy() {
    std::lock_guard<std::mutex> lock(alive_->m);
    alive_->self = nullptr;
    scene().clearService(this);
}

void HXAnalytics::Init() {
    if (OS_Support::LOG_NATIVE)
        for (int i = 0; i < 3; ++i) OS_Support::LogPlain("[ HXAnalytics ] Init start");
    qx::AnalyticsSink* s = sink();
    if (!s) {
        if (OS_Support::LOG_NATIVE) OS_Support::LogPlain("[ HXAnalytics ] no analytics service");
        return;
    }
    {
        // The lock ends with this block, before the check is requested: the callback takes the
        // same mutex, so an answer given on the spot would otherwise deadlock.
        std::lock_guard<std::mutex> lock(alive_->m);
        alive_->self = this;
    }
    // The continuation may run on the platform's thread: it only records the status.
    std::shared_ptr<Alive> alive = alive_;
    s->CheckDependencies([alive](qx::AnalyticsStatus status) {
        std::lock_guard<std::mutex> lock(alive->m);
        if (!alive->self) return;
        std::lock_guard<std::mutex> inner(alive->self->answerMutex_);
        alive->self->answer_ = status;
    });
}

void HXAnalytics::Update() {
    // The service's turn: a stand-in that answers on the game's clock answers here.
    if (sink_ && !isAnalyticsInitialized())
        sink_->Poll(static_cast<double>(scene().clock().unscaledTicks()) / qx::Clock::kTicksPerSecond);
    std::optional<qx::AnalyticsStatus> status;
    {
        // Swapping with an empty optional takes the answer out, so one answer runs the set-up
        // once, and the lock is already released by then.
        std::lock_guard<std::mutex> lock(answerMutex_);
        status.swap(answer_);
    }
    if (!status) return;
    if (*status != qx::AnalyticsStatus::Available) {
        if (OS_Support::LOG_NATIVE)
            OS_Support::LogError(std::string("[ HXAnalytics ] dependencies unavailable: ") + qx::AnalyticsStatusName(*status));
        return;
    }
    Initialize_Analytics();
    Initialize_CrashReports();
    ready_.store(true, std::memory_order_release);
}

void HXAnalytics::Initialize_Analytics() {
    qx::AnalyticsSink* s = sink();
    s->SetCollectionEnabled(true);
    s->SetUserProperty(kSignUpMethodProperty,
                       qx::Settings::Current().GetString("analytics.sign_up_method", "desktop-game-service"));
    s->SetSessionTimeout(kSessionTimeoutSeconds);
    ready_.store(true, std::memory_order_release);
}

void HXAnalytics::Initialize_CrashReports() {
    sink()->StartCrashReports();
    ready_.store(true, std::memory_order_release);
}

void HXAnalytics::send(const std::string& name, const std::string& parameter, const std::string& jsonValue) {
    if (!isAnalyticsInitialized()) return;
    if (!sink()->LogEvent(name, parameter, jsonValue) && OS_Support::LOG_NATIVE)
        OS_Support::LogError("[ HXAnalytics ] event not sent: " + name);
}

void HXAnalytics::LogEvent(const std::string& NAME) {
    if (OS_Support::LOG_NATIVE)
        OS_Support::LogPlain("[ HXAnalytics ] LogEvent " + NAME + " ready " + (isAnalyticsInitialized() ? "1" : "0"));
    send(NAME, {}, {});
}

void HXAnalytics::LogEvent(const std::string& NAME, const std::string& PARAMETER, int VALUE) {
    send(NAME, PARAMETER, std::to_string(VALUE));
}

void HXAnalytics::LogEvent(const std::string& NAME, const std::string& PARAMETER, const std::string& VALUE) {
    // The sink is given JSON, so dump adds the quotes and escapes: the text gold is passed as
    // "gold", quotes included.
    send(NAME, PARAMETER, nlohmann::json(VALUE).dump());
}

void HXAnalytics::LogEvent(const std::string& NAME, const std::string& PARAMETER, double VALUE) {
    // A whole number keeps its fraction here, 2.0 giving 2.0 where the int overload gives 2; NaN
    // and infinity become null.
    send(NAME, PARAMETER, nlohmann::json(VALUE).dump());
}

void HXAnalytics::LogEvent(const std::string& NAME, const std::string& PARAMETER, int64_t VALUE) {
    send(NAME, PARAMETER, std::to_string(VALUE));
}

void HXAnalytics::LogEvent_Login() {
    if (OS_Support::LOG_NATIVE)
        OS_Support::LogPlain(std::string("[ HXAnalytics ] LogEvent_Login ready ") + (isAnalyticsInitialized() ? "1" : "0"));
    send("login", {}, {});
}
