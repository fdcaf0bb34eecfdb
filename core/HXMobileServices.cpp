/*
 * Schedules local reminders for free boxes, attendance and action points, and shares text, links
 * and images. Awake registers the categories, reports reminders that came due earlier and starts
 * Init, which keeps trying to bring the notification service up. A reset cancels what is pending
 * and starts a long routine that plans the coming days, most of its reminders passing through
 * push. The counter generation_ ties these together: raising it makes any older planning routine
 * stop at its next check. The notification and share services are created on first use in slots
 * held by the platform layer.
 */
#include "core/HXMobileServices.h"

#include "core/HXAnalytics.h"
#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "engine/log.h"
#include "engine/platform/game_services.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "profile/DB_PlayerGameData.h"
#include "texts/TD.h"

namespace {
constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 604800;

// Ordinary progress goes to the error channel as well, so a line from here does not by itself mean
// a failure.
void MsLog(const std::string& text) {
    if (OS_Support::LOG_MOBILE_SERVICES) OS_Support::LogError("[ HXMobileServices ] " + text);
}

// Reads the profile without a null test, so the profile has to exist before any reminder code
// runs.
bool NotificationsOn() { return DB_PlayerGameData::Ins()->getUserGameSettingNotification(); }

// Without the text table the title stays empty, but the Prepare methods read their body text from
// that table directly and so need it to exist.
qx::NotificationContent Content(const std::string& body, int number, const char* category) {
    qx::NotificationContent c;
    TD* td = TD::Ins();
    c.title = td ? td->APP_NAME : std::string();
    c.body = body;
    c.categoryId = category;
    c.dataString = "OK";
    c.dataNumber = number;
    c.dataBool = true;
    return c;
}
}  // namespace

// Only looks the service up and does not create it, unlike the two sound managers, so callers have
// to allow for none.
HXMobileServices* HXMobileServices::Ins() { return qx::FindService<HXMobileServices>(); }

// Prefers the game's own clock and falls back to local wall time, cut to whole seconds. The
// profile's timers are subtracted from this value, so they must be on the same clock.
int64_t HXMobileServices::Now() {
    if (SCGlobal* g = SCGlobal::Ins()) return g->getTimeNowSec();
    return static_cast<int64_t>(qx::Platform::Ins().wallClock->LocalSecondsSince1970());
}

// The slot is taken by reference, so the service made here is shared with everyone who reads it,
// and one already installed is kept. Pending reminders live in PlayerPrefs as text, "[]" when none
// were saved, and so survive a restart. The slot keeps ownership of the returned pointer.
qx::NotificationService* HXMobileServices::service() {
    auto& slot = qx::GameServices::Of(scene()).notifications;
    if (!slot) {
        qx::NotificationStore store{[] { return PlayerPrefs::GetString(KEY_PENDING_REMINDERS, "[]"); },
                                    [](const std::string& text) { PlayerPrefs::SetString(KEY_PENDING_REMINDERS, text); }};
        slot = std::make_shared<qx::StoredNotifications>(std::move(store), qx::Platform::Of(scene()).wallClock);
    }
    return slot.get();
}

void HXMobileServices::Awake() {
    scene().setService(this);
    qx::NotificationService* s = service();
    s->RegisterCategory(CATEGORY_NORMALBOX, "Free treasure boxes");
    s->RegisterCategory(CATEGORY_DAILY, "Daily rewards");
    s->RegisterCategory(CATEGORY_ACTIONPOINT, "Action points");
    ReportDueReminders();
    StartRoutine(Init());
}

// Takes the manager out of the scene's registry, so that Ins does not hand out a destroyed object.
void HXMobileServices::OnDestroy() { scene().clearService(this); }

void HXMobileServices::ReportDueReminders() {
    auto* stored = dynamic_cast<qx::StoredNotifications*>(service());
    // Another kind of notification service fails the cast, and there is then nothing to report.
    if (!stored) return;
    auto& platform = qx::Platform::Of(scene());
    // UTC is used here, while Now can fall back to local time; the two values must not be mixed.
    double now = platform.wallClock ? platform.wallClock->UtcSecondsSince1970() : 0.0;
    for (const auto& n : stored->TakeDue(now))
        qx::log::Plain("[ Reminder ] came due while the game was closed: " + n.content.title + " - " + n.content.body);
}

qx::Routine HXMobileServices::Init() {
    isInitialized_Notification = false;
    if (!NotificationsOn()) {
        co_await qx::NextFrame();
        co_return;
    }
    // Each pass waits a second, asks whether the service is up and, if not, tries to initialise it
    // once analytics is ready. Success is seen on the following pass, which also parks the counter
    // far above 30. The counter is a member, so a later Init goes on from its old value, and after
    // a success it skips the loop.
    while (iLoopMax < 30) {
        ++iLoopMax;
        co_await qx::WaitSeconds(1.0f);
        if (isInitialized_Notification) {
            iLoopMax = 1000000;
            co_return;
        }
        isInitialized_Notification = service()->IsInitialized();
        if (isInitialized_Notification) continue;
        HXAnalytics* a = HXAnalytics::Ins();
        if (a && a->isAnalyticsInitialized()) {
            co_await qx::WaitSeconds(1.0f);
            std::string error;
            if (!service()->Initialize(error)) MsLog("initialise failed: " + error);
        } else {
            MsLog("analytics not ready");
        }
    }
}

qx::Routine HXMobileServices::OffNotifications() {
    // Raised before cancelling, so a planning routine that is asleep cannot add reminders again
    // when it wakes.
    ++generation_;
    service()->ClearDelivered();
    service()->CancelAll();
    co_await qx::NextFrame();
}

qx::Routine HXMobileServices::ResetNormalNotifications() {
    if (!isNormalNotificationsPushed && NotificationsOn()) {
        isNormalNotificationsPushed = true;
        service()->ClearDelivered();
        service()->CancelAll();
        // Any schedule still running from an earlier reset is outdated from here on.
        const uint64_t generation = ++generation_;
        co_await qx::WaitSeconds(1.0f);
        // Another reset or OffNotifications during the wait has raised the counter, and this call
        // then starts nothing.
        if (generation == generation_) StartRoutine(NotificationsPriority_Doing(generation));
    }
    isNormalNotificationsPushed = false;
}

// Plans W steps, one per day ahead. While the attendance count is still below W a step gives an
// attendance reminder; after that it gives a box reminder. With W at 7 and a count of 4, the first
// two steps are attendance and the other five are boxes. Every wait lets other code run, so the
// generation is checked again after each.
qx::Routine HXMobileServices::NotificationsPriority_Doing(uint64_t generation) {
    const int W = HXConfig::WEEK_DAY;
    co_await qx::WaitSeconds(2.0f);
    if (generation != generation_) co_return;
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    int c = p.getDailyAttendanceReward();
    for (int i = 0; i < W; ++i) {
        if (generation != generation_) co_return;
        ++c;
        const int64_t now = Now();
        if (c < W) {
            const int64_t A = p.getDailyAttendanceRewardTimer();
            // Counts from 24 hours after the last attendance, plus one day per step: a timer set 6
            // hours ago gives 18 hours for i = 0 and 42 hours for i = 1.
            if (now < A + kDay) PushLocalNotification_AttendaceCheck(static_cast<double>(A + kDay - now + kDay * i));
        } else {
            // The box that comes free first of those still to come: a timer never set (0 or
            // -1) or long past is no reminder, and the other box takes the slot.
            const float pDelay = static_cast<float>(p.getGachaPrimiumFreeTimer() - now);
            const float qDelay = static_cast<float>(p.getGachaNormalFreeTimer() - now + kDay * i);
            // With 7200 s for premium and 3600 s for normal, the normal box wins; if normal is at
            // -50 the premium box does. Equal times go to the normal box, and when neither is
            // positive the step schedules nothing.
            if (pDelay > 0 && (qDelay <= 0 || pDelay < qDelay)) PushLocalNotification_PremiumBox(pDelay);
            else if (qDelay > 0) PushLocalNotification_NormalBox(qDelay);
        }
        co_await qx::WaitSeconds(2.0f);
    }
    // Follow-ups one, two and three weeks after the premium timer. A timer that ran out 2 days ago
    // gives 5, 12 and 19 days from now, and a timer never set is skipped.
    for (int j = 1; j <= 3; ++j) {
        if (generation != generation_) co_return;
        const int64_t premium = p.getGachaPrimiumFreeTimer();
        if (premium > 0) PushLocalNotification_PremiumBox(static_cast<float>(premium + kWeek * j - Now()));
        co_await qx::WaitSeconds(2.0f);
    }
}

// Returns true only when the reminder was handed to the service, and the comparison on the delay
// turns NaN away too. The id from Schedule is not kept, so these reminders are cleared through
// CancelAll and not one by one.
bool HXMobileServices::push(const char* what, double delay, const qx::NotificationContent& content) {
    if (!NotificationsOn()) {
        MsLog(std::string(what) + ": notifications are off");
        return false;
    }
    // Only reminders still to come: one due now or in the past would never show in time.
    if (!(delay > 0.0)) {
        MsLog(std::string(what) + ": already due, not scheduled");
        return false;
    }
    MsLog(std::string(what) + " in " + std::to_string(static_cast<int64_t>(delay)) + " s");
    service()->Schedule(delay, content);
    return true;
}

void HXMobileServices::PushLocalNotification_NormalBox(double AFTER_SEC) {
    // The setting is tested before the content is built, so no text is looked up while reminders
    // are off; push tests it again for itself.
    if (NotificationsOn()) push("normal box", AFTER_SEC, PrepareNotificationContent_NormalBox());
    else MsLog("normal box: notifications are off");
}

void HXMobileServices::PushLocalNotification_PremiumBox(double AFTER_SEC) {
    if (NotificationsOn()) push("premium box", AFTER_SEC, PrepareNotificationContent_PremiumBox());
    else MsLog("premium box: notifications are off");
}

void HXMobileServices::PushLocalNotification_AttendaceCheck(double AFTER_SEC) {
    if (NotificationsOn()) push("attendance", AFTER_SEC, PrepareNotificationContent_AttendanceCheck());
    else MsLog("attendance: notifications are off");
}

void HXMobileServices::PushLocalNotification_ActionPointFull(double AFTER_SEC) {
    if (!NotificationsOn()) {
        MsLog("action points: notifications are off");
        return;
    }
    // Keeps a single action-point reminder pending. The previous one is cancelled by its saved id
    // before that id is overwritten below; in the other order the old reminder could no longer be
    // found. The id sits in PlayerPrefs, so this also works after a restart.
    service()->Cancel(PlayerPrefs::GetString(KEY_REQUEST_ID_TO_CANCEL, "null"));
    MsLog("action points in " + std::to_string(AFTER_SEC) + " s");
    std::string id = service()->Schedule(AFTER_SEC, PrepareNotificationContent_ActionPointFull());
    PlayerPrefs::SetString(KEY_REQUEST_ID_TO_CANCEL, id);
}

qx::NotificationContent HXMobileServices::PrepareNotificationContent_NormalBox() {
    return Content(TD::Ins()->NOTIFICATION_FREE_NORMAL_BOX, 1, CATEGORY_NORMALBOX);
}
qx::NotificationContent HXMobileServices::PrepareNotificationContent_PremiumBox() {
    // No category is registered for premium boxes, so they go out under the free-box one.
    return Content(TD::Ins()->NOTIFICATION_FREE_PREMIUM_BOX, 1, CATEGORY_NORMALBOX);
}
qx::NotificationContent HXMobileServices::PrepareNotificationContent_AttendanceCheck() {
    return Content(TD::Ins()->NOTIFICATION_ATTENDANCE_CHECK, 1, CATEGORY_DAILY);
}
qx::NotificationContent HXMobileServices::PrepareNotificationContent_ActionPointFull() {
    return Content(TD::Ins()->NOTIFICATION_FULL_ACTION_POINT, 2, CATEGORY_ACTIONPOINT);
}
qx::NotificationContent HXMobileServices::PrepareNotificationContent_JustDaily() {
    // The open chapter is used directly as an index, so the list needs an entry for every chapter
    // value the profile can hold.
    return Content(TD::Ins()->CHAPTER_PLANETS_INFOMATION[DB_PlayerGameData::Ins()->getOpenChapter()], 2, CATEGORY_DAILY);
}

qx::Routine HXMobileServices::PushLocalNotification_NormalBox_Doing() {
    co_await qx::WaitSeconds(2.0f);
    const int64_t d = DB_PlayerGameData::Ins()->getGachaNormalFreeTimer() - Now();
    // Zero passes this test but is turned down in push, which wants a delay above zero.
    if (d >= 0) PushLocalNotification_NormalBox(static_cast<float>(d));
}

qx::Routine HXMobileServices::PushLocalNotification_ActionPointFull_Doing() {
    co_await qx::WaitSeconds(2.0f);
    const int64_t missing = HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_MAX - DB_PlayerGameData::Ins()->getActionPoint();
    // Fewer than 4 missing points bring no reminder. Otherwise the delay is the full refill time:
    // 10 missing at 300 s each would give 3000 s.
    if (missing >= 4)
        PushLocalNotification_ActionPointFull(static_cast<double>(missing * HXConfig::USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER));
}

void HXMobileServices::Test_StartLocalNotification() {
    if (OS_Support::LOG_MOBILE_SERVICES) OS_Support::LogError("TEST LOCAL NOTIFICATION!!!");
    qx::NotificationService* s = service();
    // Goes straight to the service, past push and the player's setting, so the test reminders are
    // scheduled even with notifications off.
    for (double d : {3.0, 10.0, 15.0}) s->Schedule(d, PrepareNotificationContent_JustDaily());
    s->Schedule(20.0, PrepareNotificationContent_NormalBox());
    s->Schedule(25.0, PrepareNotificationContent_ActionPointFull());
}

// ---- sharing -------------------------------------------------------------------------------

namespace {
// Creates the desktop share service on first use and keeps it in the shared slot; without a data
// folder it works in the current directory.
qx::ShareService& Share(qx::Scene& scene) {
    auto& slot = qx::GameServices::Of(scene).share;
    if (!slot) {
        auto& platform = qx::Platform::Of(scene);
        slot = std::make_shared<qx::DesktopShare>(
            platform.clipboard, platform.dataFolder ? *platform.dataFolder : qx::DataFolder("."),
            [](const std::string& where) {
                // The result "copied" marks the clipboard; any other text is shown as the place
                // where a file was saved. The controller is looked up when the result arrives,
                // since there may be none by then.
                if (UI_Controller* ui = UI_Controller::Ins())
                    ui->ShowToast(where == "copied" ? std::string("Copied to the clipboard") : "Saved: " + where);
            });
    }
    return *slot;
}
}  // namespace

std::string HXMobileServices::GetStoreURL_Android() { return qx::Settings::Current().GetString("url.store.android"); }
std::string HXMobileServices::GetStoreURL_iOS() { return qx::Settings::Current().GetString("url.store.ios"); }

void HXMobileServices::SharingText_FriendRecommendation(int OS_TYPE) {
    // Only 1 selects the Android address; every other value gives the iOS one.
    std::string text = (OS_TYPE == 1 ? GetStoreURL_Android() : GetStoreURL_iOS()) + "\n" + TD::Ins()->NICKNAME + " : " +
                       OS_Support::identity().GPGS_NICKNAME;
    Share(scene()).ShareText(text, "");
}

qx::Routine HXMobileServices::SharingGame_URL() {
    co_await qx::WaitSeconds(0.1f);
    Share(scene()).ShareLink(GetStoreURL_Android(), "");
}

qx::Routine HXMobileServices::SharingGame_Image() {
    co_await qx::WaitSeconds(0.1f);
    auto& platform = qx::Platform::Of(scene());
    std::string file = qx::Settings::Current().GetString("share.image_file", "Resources/share_image.png");
    // The configured name is resolved inside the data folder when there is one, and otherwise used
    // as it stands.
    std::string path = platform.dataFolder ? platform.dataFolder->File(file) : file;
    Share(scene()).ShareImage(path, TD::Ins()->APP_NAME + " - " + qx::Settings::Current().GetString("share.other_game_url"), "");
}

// ---- lifecycle diagnostics -----------------------------------------------------------------

namespace {
// No log switch guards these lines, unlike MsLog, so they appear in every run.
void LifeLine(const std::string& text) { OS_Support::LogError("[ HXNotification ] " + text); }
}  // namespace

void HXLocalNotification::Start() { LifeLine("Start"); }
void HXLocalNotification::OnEnable() { LifeLine("OnEnable"); }
void HXLocalNotification::OnApplicationFocus(bool focused) { LifeLine(std::string("OnApplicationFocus ") + (focused ? "true" : "false")); }
void HXLocalNotification::OnApplicationPause(bool paused) {
    std::string line = std::string("OnApplicationPause ") + (paused ? "true" : "false") + " " + object()->name();
    // A root object has no parent, so its line ends with its own name.
    if (qx::Object* parent = object()->parent()) line += " / " + parent->name();
    LifeLine(line);
}
void HXLocalNotification::OnApplicationQuit() { LifeLine("OnApplicationQuit"); }
void HXLocalNotification::OnDisable() { LifeLine("OnDisable"); }
void HXLocalNotification::OnDestroy() { LifeLine("OnDestroy"); }
