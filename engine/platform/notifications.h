// The platform's local-notification service: reminders scheduled with a delay, cancelled by
// id or all at once, and the tray of delivered ones. On this desktop the scheduled reminders
// are kept as text in a store the game hands over (the plain preference store), each with its
// due time, so the next start can tell which ones came due while the game was closed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/clocks.h"

namespace qx {

struct NotificationContent {
    std::string title;
    std::string body;
    std::string categoryId;
    // The three user-data entries the game sets: "string", "number" and "bool".
    std::string dataString;
    int dataNumber = 0;
    bool dataBool = false;
};

struct ScheduledNotification {
    std::string id;
    double dueTime = 0.0;  // wall-clock seconds since 1970
    NotificationContent content;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual bool IsInitialized() = 0;
    // False, with a message, when the service cannot be brought up.
    virtual bool Initialize(std::string& error) = 0;
    virtual void RegisterCategory(const std::string& id, const std::string& displayName) = 0;
    // Returns the reminder's id; empty when the reminder was not scheduled.
    virtual std::string Schedule(double delaySeconds, const NotificationContent& content) = 0;
    virtual void Cancel(const std::string& id) = 0;
    virtual void CancelAll() = 0;
    virtual void ClearDelivered() = 0;
};

// Where the desktop service keeps its list: one text value.
struct NotificationStore {
    std::function<std::string()> load;
    std::function<void(const std::string&)> save;
};

// The desktop service. A reminder with a delay of zero or less is dropped (nothing would
// show it in time), and its id is empty. Reminders whose due time has passed are moved to
// the tray by TakeDue.
class StoredNotifications final : public NotificationService {
public:
    StoredNotifications(NotificationStore store, std::shared_ptr<WallClock> clock)
        : store_(std::move(store)), clock_(std::move(clock)) {}

    bool IsInitialized() override { return initialized_; }
    bool Initialize(std::string& error) override;
    void RegisterCategory(const std::string& id, const std::string& displayName) override;
    std::string Schedule(double delaySeconds, const NotificationContent& content) override;
    void Cancel(const std::string& id) override;
    void CancelAll() override;
    void ClearDelivered() override { tray_.clear(); }

    // Pending reminders, read from the store.
    std::vector<ScheduledNotification> Pending() const;
    // Removes the reminders due at or before `now` from the store and puts them in the tray.
    std::vector<ScheduledNotification> TakeDue(double now);
    const std::vector<ScheduledNotification>& tray() const { return tray_; }
    const std::vector<std::string>& categories() const { return categories_; }
    int initializeFailures = 0;  // the next N Initialize calls fail

private:
    void write(const std::vector<ScheduledNotification>& list);
    NotificationStore store_;
    std::shared_ptr<WallClock> clock_;
    bool initialized_ = false;
    std::vector<std::string> categories_;
    std::vector<ScheduledNotification> tray_;
};

}  // namespace qx
