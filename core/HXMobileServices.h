// Local reminders and sharing. When the server's start check is done the reminder set is
// rebuilt from the profile (daily-attendance reminders, then free-box reminders, then three
// weekly premium-box reminders); switching notifications off clears and cancels everything.
// The share operations put text, links and images on the platform's share sheet.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/notifications.h"
#include "engine/routine.h"
#include "engine/scene.h"

class HXMobileServices : public qx::Behaviour {
public:
    static HXMobileServices* Ins();

    static constexpr const char* KEY_REQUEST_ID_TO_CANCEL = "REQUEST_ID_TO_CANCEL";
    // Where the desktop notification service keeps its pending reminders (plain store).
    static constexpr const char* KEY_PENDING_REMINDERS = "LOCAL_NOTIFICATIONS_PENDING";
    static constexpr const char* CATEGORY_NORMALBOX = "notification.category.normalbox";
    static constexpr const char* CATEGORY_DAILY = "notification.category.daily";
    static constexpr const char* CATEGORY_ACTIONPOINT = "notification.category.actionpoint";

    int iLoopMax = 0;
    bool isInitialized_Notification = false;
    bool isNormalNotificationsPushed = false;

    void Awake() override;
    void OnDestroy() override;

    qx::Routine Init();
    qx::Routine OffNotifications();
    qx::Routine ResetNormalNotifications();
    // The schedule of one reset; it stops as soon as a newer reset has begun.
    qx::Routine NotificationsPriority_Doing(uint64_t generation);

    void PushLocalNotification_NormalBox(double AFTER_SEC);
    void PushLocalNotification_PremiumBox(double AFTER_SEC);
    void PushLocalNotification_AttendaceCheck(double AFTER_SEC);
    void PushLocalNotification_ActionPointFull(double AFTER_SEC);

    qx::NotificationContent PrepareNotificationContent_NormalBox();
    qx::NotificationContent PrepareNotificationContent_PremiumBox();
    qx::NotificationContent PrepareNotificationContent_AttendanceCheck();
    qx::NotificationContent PrepareNotificationContent_ActionPointFull();
    qx::NotificationContent PrepareNotificationContent_JustDaily();

    qx::Routine PushLocalNotification_NormalBox_Doing();
    qx::Routine PushLocalNotification_ActionPointFull_Doing();
    void Test_StartLocalNotification();

    // Sharing.
    void SharingText_FriendRecommendation(int OS_TYPE);
    qx::Routine SharingGame_URL();
    qx::Routine SharingGame_Image();
    static std::string GetStoreURL_Android();
    static std::string GetStoreURL_iOS();
    static std::string GetStoreURL() { return GetStoreURL_Android(); }

    // Lists in the log the reminders that came due while the game was closed (desktop).
    void ReportDueReminders();

    qx::NotificationService* service();
    uint64_t generation() const { return generation_; }

private:
    bool push(const char* what, double delay, const qx::NotificationContent& content);
    static int64_t Now();
    uint64_t generation_ = 0;
};

// Writes a line at each lifecycle event of its object (diagnostics of the app's life cycle).
class HXLocalNotification : public qx::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class HXPushNotification : public qx::Behaviour {
public:
    void SetupLocalArlam() {}
};
