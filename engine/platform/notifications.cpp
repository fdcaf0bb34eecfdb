/*
 * Keeps scheduled reminders as a JSON array in the store's single text value. Schedule, Cancel and
 * TakeDue each read the whole list through Pending, change it and write it back, so no copy of the
 * pending list is held in memory. The tray and the categories live only in this object.
 */
#include "engine/platform/notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace qx {

namespace {
// The keys must stay the same as those Pending reads; a key that is absent there falls back to its
// default.
nlohmann::json ToJson(const ScheduledNotification& n) {
    return {{"id", n.id},
            {"due", n.dueTime},
            {"title", n.content.title},
            {"body", n.content.body},
            {"category", n.content.categoryId},
            {"string", n.content.dataString},
            {"number", n.content.dataNumber},
            {"bool", n.content.dataBool}};
}
}  // namespace

bool StoredNotifications::Initialize(std::string& error) {
    // Each forced failure uses up one count: with 2 set, two calls fail and the third succeeds.
    if (initializeFailures > 0) {
        --initializeFailures;
        error = "notification service not ready";
        return false;
    }
    initialized_ = true;
    return true;
}

void StoredNotifications::RegisterCategory(const std::string& id, const std::string& /*displayName*/) {
    if (std::find(categories_.begin(), categories_.end(), id) == categories_.end()) categories_.push_back(id);
}

std::vector<ScheduledNotification> StoredNotifications::Pending() const {
    std::vector<ScheduledNotification> out;
    if (!store_.load) return out;
    // Parsing with exceptions off turns bad or empty text into a discarded value, which is not an
    // array, so it reads as no reminders.
    auto j = nlohmann::json::parse(store_.load(), nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        ScheduledNotification n;
        n.id = e.value("id", "");
        n.dueTime = e.value("due", 0.0);
        n.content.title = e.value("title", "");
        n.content.body = e.value("body", "");
        n.content.categoryId = e.value("category", "");
        n.content.dataString = e.value("string", "");
        n.content.dataNumber = e.value("number", 0);
        n.content.dataBool = e.value("bool", false);
        // An entry without an id could not be cancelled by one, so it is dropped.
        if (!n.id.empty()) out.push_back(std::move(n));
    }
    return out;
}

void StoredNotifications::write(const std::vector<ScheduledNotification>& list) {
    if (!store_.save) return;
    nlohmann::json j = nlohmann::json::array();
    for (const auto& n : list) j.push_back(ToJson(n));
    store_.save(j.dump());
}

std::string StoredNotifications::Schedule(double delaySeconds, const NotificationContent& content) {
    // Written as a negated comparison so that NaN is refused along with zero and negative delays.
    if (!(delaySeconds > 0.0)) return {};
    auto list = Pending();
    long long next = 1;
    for (const auto& n : list) {
        try {
            // The new id is one above the highest pending number: "3" and "7" give "8", and an
            // empty list gives "1". Ids that stoll rejects are skipped.
            next = std::max(next, std::stoll(n.id) + 1);
        } catch (...) {
        }
    }
    ScheduledNotification n;
    n.id = std::to_string(next);
    // Without a clock the due time is just the delay, counted from 1970.
    n.dueTime = (clock_ ? clock_->UtcSecondsSince1970() : 0.0) + delaySeconds;
    n.content = content;
    list.push_back(n);
    write(list);
    return n.id;
}

void StoredNotifications::Cancel(const std::string& id) {
    auto list = Pending();
    auto it = std::remove_if(list.begin(), list.end(), [&](const ScheduledNotification& n) { return n.id == id; });
    // An unknown id leaves the store unwritten.
    if (it == list.end()) return;
    list.erase(it, list.end());
    write(list);
}

void StoredNotifications::CancelAll() { write({}); }

std::vector<ScheduledNotification> StoredNotifications::TakeDue(double now) {
    auto list = Pending();
    std::vector<ScheduledNotification> due, keep;
    // A reminder due exactly at `now` counts as due; both lists keep the stored order.
    for (auto& n : list) (n.dueTime <= now ? due : keep).push_back(std::move(n));
    if (!due.empty()) {
        write(keep);
        // Copied rather than moved, because the same reminders are also returned.
        tray_.insert(tray_.end(), due.begin(), due.end());
    }
    return due;
}

}  // namespace qx
