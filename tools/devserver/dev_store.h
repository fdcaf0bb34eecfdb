// The stand-in server's records in SQLite: accounts with their login key, cloud snapshot and
// last approved talent level; counters; best scores. Every value is a bound parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace devserver {

struct Account {
    int64_t id = 0;
    std::string uid;
    std::string uidGpgs;
    std::string loginKey;
    std::string snapshot;  // the last cloud save as compact JSON; empty when none
    int talentLevel = 0;   // the last approved total talent level
};

class DevStore {
public:
    DevStore() = default;
    ~DevStore();
    DevStore(const DevStore&) = delete;
    DevStore& operator=(const DevStore&) = delete;

    // A file path, or ":memory:". The database must open, hold (or take) the schema and take
    // a write; otherwise false, with the reason in why.
    bool Open(const std::string& path, std::string* why = nullptr);

    // Finds the account by game-service id when one is given, else by user id; creates it
    // when there is none. nullopt only on a database fault.
    std::optional<Account> FindOrCreate(const std::string& uid, const std::string& uidGpgs, int64_t now);
    std::optional<Account> Find(const std::string& uid, const std::string& uidGpgs);
    bool SetLoginKey(int64_t account, const std::string& key);
    bool SetSnapshot(int64_t account, const std::string& snapshot);
    bool SetTalentLevel(int64_t account, int level);
    bool AddCounter(int64_t account, const std::string& action, const std::string& value, int64_t now);
    int CounterCount(const std::string& action);
    // The values an account's counter rows of an action hold, oldest first.
    std::vector<std::string> CounterValues(int64_t account, const std::string& action);
    // Stores the score when it beats the account's best.
    bool RecordScore(int64_t account, int64_t score);
    // 1 + the number of accounts whose best beats the score; and how many have a best.
    int64_t RankOf(int64_t score);
    int64_t RankedCount();

private:
    bool Exec(const char* sql, std::string* why = nullptr);
    sqlite3* db_ = nullptr;
};

}  // namespace devserver
