/*
 * Keeps the server's records in one SQLite connection, which Open must set up before any other
 * method is called. Each query goes through a short-lived Stmt that prepares, binds, steps and
 * finalises within one method, so no statement outlives its call. Callers first obtain an Account
 * from Find or FindOrCreate, then pass its id to the setters, counters and scores. Database errors
 * come back as false, nullopt, zero or an empty list instead of exceptions.
 */
#include "tools/devserver/dev_store.h"

#include <sqlite3.h>

#include <cstdio>

namespace devserver {
namespace {

// One prepared statement, finalised on scope exit.
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) {
        // A failed prepare leaves a null statement, on which bind does nothing and step reports
        // SQLITE_ERROR. Methods can therefore chain binds unchecked and test only the result of
        // step.
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
    }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool ok() const { return s_ != nullptr; }
    Stmt& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may die before step
        // runs. The explicit size keeps text with embedded NULs whole.
        if (s_) sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& bind(int i, int64_t v) {
        if (s_) sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    int step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
    // Valid only after step has returned SQLITE_ROW; unlike bind and step, the column readers
    // don't check for a null statement.
    int64_t integer(int col) { return sqlite3_column_int64(s_, col); }
    std::string text(int col) {
        // The text is fetched before its length because fetching may convert the value, and the
        // byte count must describe the converted form. An SQL NULL reads as an empty string.
        const auto* p = sqlite3_column_text(s_, col);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(s_, col)))
                 : std::string();
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// The literal text "null" counts as no id, just like an empty one.
bool HasId(const std::string& id) { return !id.empty() && id != "null"; }

}  // namespace

DevStore::~DevStore() {
    // sqlite3_close refuses while statements are open; this works because every Stmt is local to a
    // method.
    if (db_) sqlite3_close(db_);
}

bool DevStore::Exec(const char* sql, std::string* why) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK && why) *why = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

bool DevStore::Open(const std::string& path, std::string* why) {
    std::string reason;
    // Callers build the text before the handle is closed here, so sqlite3_errmsg is still
    // readable. A failed open can also leave a handle that needs closing.
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    };
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail("cannot open the database " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    // Waits up to two seconds for a lock held by another connection before giving up with a busy
    // error.
    sqlite3_busy_timeout(db_, 2000);
    // SQLite falls back to reading only when the file refuses writes; the server needs both.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail("the database " + path + " is read-only");
    // Each answer commits before it is sent; a crash of the program loses nothing, and the
    // write-ahead log needs no sync per commit for that.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", &reason) ||
        !Exec("CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, uid TEXT NOT NULL DEFAULT '',"
              " uid_gpgs TEXT NOT NULL DEFAULT '', login_key TEXT NOT NULL DEFAULT '',"
              " snapshot TEXT NOT NULL DEFAULT '', talent_level INTEGER NOT NULL DEFAULT 0,"
              " created INTEGER NOT NULL DEFAULT 0);"
              "CREATE INDEX IF NOT EXISTS accounts_uid ON accounts(uid);"
              "CREATE INDEX IF NOT EXISTS accounts_gpgs ON accounts(uid_gpgs);"
              "CREATE TABLE IF NOT EXISTS counters (account INTEGER, action TEXT, value TEXT, at INTEGER);"
              "CREATE TABLE IF NOT EXISTS scores (account INTEGER PRIMARY KEY, best INTEGER NOT NULL);",
              &reason) ||
        // A real write (the schema version), so that a database that only reads is found now
        // rather than at the first request.
        !Exec("PRAGMA user_version = 1;", &reason))
        return fail("the database " + path + " cannot be used: " + reason);
    return true;
}

std::optional<Account> DevStore::Find(const std::string& uid, const std::string& uidGpgs) {
    // A game-service id takes precedence, and uid is then not consulted even if nothing matches.
    // Neither column is unique, so the lowest row id decides among duplicates.
    const bool byGpgs = HasId(uidGpgs);
    Stmt q(db_, byGpgs ? "SELECT id, uid, uid_gpgs, login_key, snapshot, talent_level FROM accounts WHERE uid_gpgs = ?1"
                         " ORDER BY id LIMIT 1"
                       : "SELECT id, uid, uid_gpgs, login_key, snapshot, talent_level FROM accounts WHERE uid = ?1"
                         " ORDER BY id LIMIT 1");
    if (!q.ok()) return std::nullopt;
    q.bind(1, byGpgs ? uidGpgs : uid);
    if (q.step() != SQLITE_ROW) return std::nullopt;
    Account a;
    a.id = q.integer(0);
    a.uid = q.text(1);
    a.uidGpgs = q.text(2);
    a.loginKey = q.text(3);
    a.snapshot = q.text(4);
    a.talentLevel = static_cast<int>(q.integer(5));
    return a;
}

// The lookup and the insert are separate statements, so calls must be serialised or one player
// could get two rows.
std::optional<Account> DevStore::FindOrCreate(const std::string& uid, const std::string& uidGpgs, int64_t now) {
    if (auto a = Find(uid, uidGpgs)) return a;
    Stmt ins(db_, "INSERT INTO accounts (uid, uid_gpgs, created) VALUES (?1, ?2, ?3)");
    ins.bind(1, uid).bind(2, uidGpgs).bind(3, now);
    if (ins.step() != SQLITE_DONE) return std::nullopt;
    return Find(uid, uidGpgs);
}

bool DevStore::SetLoginKey(int64_t account, const std::string& key) {
    Stmt q(db_, "UPDATE accounts SET login_key = ?1 WHERE id = ?2");
    q.bind(1, key).bind(2, account);
    // True means the statement ran, even if no row has this id.
    return q.step() == SQLITE_DONE;
}

bool DevStore::SetSnapshot(int64_t account, const std::string& snapshot) {
    Stmt q(db_, "UPDATE accounts SET snapshot = ?1 WHERE id = ?2");
    q.bind(1, snapshot).bind(2, account);
    return q.step() == SQLITE_DONE;
}

bool DevStore::SetTalentLevel(int64_t account, int level) {
    Stmt q(db_, "UPDATE accounts SET talent_level = ?1 WHERE id = ?2");
    q.bind(1, static_cast<int64_t>(level)).bind(2, account);
    return q.step() == SQLITE_DONE;
}

bool DevStore::AddCounter(int64_t account, const std::string& action, const std::string& value, int64_t now) {
    Stmt q(db_, "INSERT INTO counters (account, action, value, at) VALUES (?1, ?2, ?3, ?4)");
    q.bind(1, account).bind(2, action).bind(3, value).bind(4, now);
    return q.step() == SQLITE_DONE;
}

int DevStore::CounterCount(const std::string& action) {
    Stmt q(db_, "SELECT COUNT(*) FROM counters WHERE action = ?1");
    q.bind(1, action);
    return q.step() == SQLITE_ROW ? static_cast<int>(q.integer(0)) : 0;
}

std::vector<std::string> DevStore::CounterValues(int64_t account, const std::string& action) {
    std::vector<std::string> out;
    Stmt q(db_, "SELECT value FROM counters WHERE account = ?1 AND action = ?2 ORDER BY rowid");
    q.bind(1, account).bind(2, action);
    while (q.step() == SQLITE_ROW) out.push_back(q.text(0));
    return out;
}

// A lower score is no error: with a best of 50, recording 30 keeps 50 and returns true, while 80
// replaces it.
bool DevStore::RecordScore(int64_t account, int64_t score) {
    Stmt q(db_, "INSERT INTO scores (account, best) VALUES (?1, ?2)"
                " ON CONFLICT(account) DO UPDATE SET best = MAX(best, excluded.best)");
    q.bind(1, account).bind(2, score);
    return q.step() == SQLITE_DONE;
}

// Ties share a rank: with bests 90, 70 and 70, a score of 70 ranks 2 and 60 ranks 4. An empty
// table gives 1, as does a failed query.
int64_t DevStore::RankOf(int64_t score) {
    Stmt q(db_, "SELECT COUNT(*) FROM scores WHERE best > ?1");
    q.bind(1, score);
    return q.step() == SQLITE_ROW ? q.integer(0) + 1 : 1;
}

int64_t DevStore::RankedCount() {
    Stmt q(db_, "SELECT COUNT(*) FROM scores");
    return q.step() == SQLITE_ROW ? q.integer(0) : 0;
}

}  // namespace devserver
