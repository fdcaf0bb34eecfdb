#include "engine/store/pref_database.h"

#include "engine/log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstring>
#include <system_error>

namespace qx {

namespace {

// Written into the file header so a database of some other program is not taken for ours.
constexpr int32_t kApplicationId = 0x51785066;  // "QxPf"
constexpr int kSchemaVersion = 1;
// How long a step may wait for another program holding the file: at open a while, since
// that happens once; during play a frame must not stall long, and a commit that gives up
// is kept and retried.
constexpr int kOpenBusyMs = 3000;
constexpr int kFrameBusyMs = 100;
// The log is copied into the file once it holds this many pages (SQLite's own default).
constexpr int kCheckpointFrames = 1000;
constexpr std::chrono::seconds kCheckpointSpacing{1};
// How far behind the game's frame ends the writer may be: less than a frame of play at 60
// frames a second (16.7 ms), so in play at its pace the previous frame is always due.
constexpr std::chrono::milliseconds kFramePeriod{12};

// The type column: the family a value belongs to.
enum TypeCode : int { kTypeInteger = 1, kTypeReal = 2, kTypeText = 3 };

int TypeOf(const PrefValue& v) {
    switch (v.index()) {
        case 0: return kTypeInteger;
        case 1: return kTypeReal;
        default: return kTypeText;
    }
}

// Sealed payloads: integers and reals as 8 little-endian bytes, text as its bytes.
void PutU64(std::string& out, uint64_t v) {
    out.clear();
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

uint64_t GetU64(std::string_view in) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return v;
}

void EncodePayload(const PrefValue& v, std::string& out) {
    if (const int64_t* i = std::get_if<int64_t>(&v)) {
        PutU64(out, static_cast<uint64_t>(*i));
    } else if (const double* d = std::get_if<double>(&v)) {
        PutU64(out, std::bit_cast<uint64_t>(*d));
    } else {
        out = std::get<std::string>(v);
    }
}

bool DecodePayload(int type, std::string_view in, PrefValue& out) {
    switch (type) {
        case kTypeInteger:
            if (in.size() != 8) return false;
            out = static_cast<int64_t>(GetU64(in));
            return true;
        case kTypeReal:
            if (in.size() != 8) return false;
            out = std::bit_cast<double>(GetU64(in));
            return true;
        case kTypeText:
            out = std::string(in);
            return true;
        default:
            return false;
    }
}

// Authenticated with every sealed value, so a value copied under another key, another
// namespace or another type no longer opens.
void BuildExtra(PrefDatabase::Space space, int type, std::string_view key, std::string& out) {
    out.clear();
    out.push_back(static_cast<char>(space));
    out.push_back(static_cast<char>(type));
    out.append(key);
}

std::string_view ColumnBytes(sqlite3_stmt* st, int col) {
    const void* p = sqlite3_column_type(st, col) == SQLITE_BLOB ? sqlite3_column_blob(st, col)
                                                                 : static_cast<const void*>(sqlite3_column_text(st, col));
    int n = sqlite3_column_bytes(st, col);
    if (!p || n <= 0) return {};
    return {static_cast<const char*>(p), static_cast<size_t>(n)};
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

// Damage of the file itself: SQLite read it and found it is not what it should be. A file
// that is merely in use, or that cannot be read or grown right now (a full disk, a quota, a
// failing device: the I/O and open errors), is not damaged, and is never set aside for it.
bool IsDamage(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

// A path as a file: URI, for the open options only a URI can carry.
std::string UriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c <= 0x20 || c >= 0x7F) {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

}  // namespace

// ---- the writer ----------------------------------------------------------------------------
// Two threads of the store's own. The writer takes what the game hands over, in order, and
// commits it; a commit that fails keeps its changes, and they go with the next attempt. The
// checkpointer copies the log into the file on a connection of its own once the log has grown,
// so its waits for the disk hold up no commit. Everything the game's thread and the writer
// share sits under `m`; `carry` is the writer's while it is busy.
class PrefDatabase::Writer {
public:
    explicit Writer(PrefDatabase& db) : db_(db) {
        sqlite3_wal_hook(db_.db_, &Writer::OnCommit, this);
        thread_ = std::thread([this] { Run(); });
        checkpointer_ = std::thread([this] { RunCheckpoints(); });
    }
    ~Writer() {
        {
            std::lock_guard lk(m);
            stop = true;
        }
        work.notify_all();
        thread_.join();
        {
            std::lock_guard lk(cm_);
            cstop_ = true;
        }
        cwork_.notify_all();
        checkpointer_.join();
        sqlite3_wal_hook(db_.db_, nullptr, nullptr);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    struct Event {
        bool failed;  // else: writing works again
        std::string why;
    };

    std::mutex m;
    std::condition_variable work;  // to the writer
    std::condition_variable done;  // to the game
    std::vector<Change> queue;     // handed over, not taken yet
    uint64_t handed = 0;           // hand-overs that carried changes
    uint64_t written = 0;          // of those, how many are in the file
    bool attemptWanted = false;    // try now, even while writes fail
    uint64_t durableWanted = 0, durableDone = 0;
    bool durableOk = false;
    bool busy = false;
    bool halt = false;  // read-only from now on: nothing more is written
    bool stop = false;
    std::chrono::steady_clock::time_point failedAt{};
    std::atomic<bool> failing{false};
    std::atomic<bool> hasEvents{false};
    std::vector<Event> events;  // for the game's log, which is the game thread's
    std::vector<Change> carry;  // taken and not yet written
    // The game's: what had been handed over at each recent frame end, and when.
    struct Mark {
        uint64_t handed;
        std::chrono::steady_clock::time_point at;
    };
    std::deque<Mark> marks;
    uint64_t handedByGame = 0;  // the game's copy of `handed`, read without the lock
    uint64_t marked = 0;        // the last hand-over a mark was made for
    std::mutex checkpointing;   // one checkpoint at a time: the checkpointer's, or a save's sync

private:
    // The log's length after each commit of the writer's connection.
    static int OnCommit(void* self, sqlite3*, const char*, int frames) {
        if (frames >= kCheckpointFrames) {
            auto* w = static_cast<Writer*>(self);
            {
                std::lock_guard lk(w->cm_);
                w->cwanted_ = true;
            }
            w->cwork_.notify_one();
        }
        return SQLITE_OK;
    }

    void Run() {
        std::unique_lock lk(m);
        for (;;) {
            work.wait(lk, [&] {
                return stop || (!halt && (!queue.empty() || attemptWanted || durableWanted > durableDone));
            });
            if (stop) break;
            std::vector<Change> taken;
            taken.swap(queue);
            const uint64_t seq = handed;
            const bool durable = durableWanted > durableDone;
            const uint64_t durableId = durableWanted;
            const bool attempt = durable || attemptWanted || !failing.load();
            attemptWanted = false;
            busy = true;
            lk.unlock();

            if (carry.empty()) {
                carry.swap(taken);
            } else {
                carry.insert(carry.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
            }
            // A writer that fell behind finds the same keys several times over: the last counts.
            if (carry.size() > 64) Compact(carry);
            std::string why;
            const bool ok = !attempt || db_.writeChanges(carry, durable, why);
            if (attempt && ok) carry.clear();

            lk.lock();
            busy = false;
            if (attempt && ok) {
                written = seq;
                if (failing.exchange(false)) events.push_back({false, {}});
            } else if (attempt) {
                if (!failing.exchange(true)) events.push_back({true, why});
                failedAt = std::chrono::steady_clock::now();
            }
            if (!events.empty()) hasEvents = true;
            if (durable) {
                durableDone = durableId;
                durableOk = ok;
            }
            done.notify_all();
        }
    }

    // Keeps the last change of each key, in the order of those last changes.
    static void Compact(std::vector<Change>& changes) {
        std::unordered_set<std::string> seen[2];
        std::vector<Change> kept;
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            if (seen[static_cast<int>(it->space)].insert(it->key).second) kept.push_back(std::move(*it));
        std::reverse(kept.begin(), kept.end());
        changes.swap(kept);
    }

    void RunCheckpoints() {
        sqlite3* conn = nullptr;
        auto last = std::chrono::steady_clock::time_point{};
        std::unique_lock lk(cm_);
        for (;;) {
            cwork_.wait(lk, [&] { return cstop_ || cwanted_; });
            if (cstop_) break;
            // At most one a second: while the game writes, a log that stays long asks each time.
            if (cwork_.wait_until(lk, last + kCheckpointSpacing, [&] { return cstop_; })) break;
            cwanted_ = false;
            lk.unlock();
            if (!conn) {
                // A connection finds the log only once it has read: one read makes it see it.
                bool ok = sqlite3_open_v2(db_.file_.c_str(), &conn, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
                if (ok) sqlite3_busy_timeout(conn, kFrameBusyMs);
                // A checkpoint syncs unless the connection is told not to (a scratch file).
                ok = ok && (db_.durability_ == Durability::Kept ||
                            sqlite3_exec(conn, db_.everydaySync(), nullptr, nullptr, nullptr) == SQLITE_OK);
                ok = ok && sqlite3_exec(conn, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK;
                if (!ok) {
                    sqlite3_close_v2(conn);
                    conn = nullptr;
                }
            }
            if (conn) {
                // A checkpoint that cannot be made now (a full disk) loses nothing: the log
                // holds every commit, and the next one tries again.
                std::lock_guard one(checkpointing);
                sqlite3_wal_checkpoint_v2(conn, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            }
            last = std::chrono::steady_clock::now();
            lk.lock();
        }
        lk.unlock();
        if (conn) sqlite3_close_v2(conn);
    }

    PrefDatabase& db_;
    std::thread thread_;
    std::thread checkpointer_;
    std::mutex cm_;
    std::condition_variable cwork_;
    bool cwanted_ = false;
    bool cstop_ = false;
};

PrefDatabase::PrefDatabase(std::filesystem::path file, const PrefKey& key, Durability durability)
    : file_(std::move(file)), durability_(durability), sealer_(key) {
    std::error_code ec;
    std::filesystem::path parent = file_.parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
        problem_ = "cannot create the data folder " + parent.string() + ": " + ec.message();
        log::Error("Prefs: " + problem_ + "; preferences are kept in memory only");
        return;
    }

    std::string why;
    if (!writable(why)) {
        openReadOnly(ReadOnly::NotWritable, why);
        return;
    }
    OpenResult result = openFile(why);
    if (result == OpenResult::Newer) {
        // Not ours to change: whatever a newer game keeps there stays as it is.
        log::Warning("Prefs: " + file_.string() + ": " + why + "; it is read and never written, changes are kept in memory");
        SetReadOnly(ReadOnly::NewerSave, why);
        if (loadRows(why) != OpenResult::Ok) {
            plain_table_ = {};
            sealed_table_ = {};
            unopened_.clear();
            problem_ = why;
        }
        closeFile();
        return;
    }
    if (result == OpenResult::Ok) {
        reportUnopened();
        startWriter();
        return;
    }
    if (result == OpenResult::Unavailable && holdsData()) {
        // Not damage: the file is there and may hold the player's progress, but it cannot be
        // used for writing now (a full disk, an I/O fault, a lock held too long). It is read
        // as it stands, never moved, and nothing is written to it this session.
        openReadOnly(ReadOnly::OpenFault, file_.string() + " cannot be written now: " + why);
        return;
    }
    problem_ = why;
    if (result == OpenResult::Damaged) {
        if (moveAside()) {
            recovered_ = true;
            log::Error("Prefs: " + file_.string() + " is unreadable (" + why + "); moved aside to " +
                       movedAside_.string() + ", starting with defaults");
            std::string again;
            if (openFile(again) == OpenResult::Ok) {
                startWriter();
                return;
            }
            problem_ += "; a fresh file could not be created: " + again;
        } else {
            problem_ += "; the file could not be moved aside";
        }
    }
    log::Error("Prefs: " + file_.string() + ": " + problem_ + "; preferences are kept in memory only");
}

PrefDatabase::~PrefDatabase() { Close(); }

void PrefDatabase::Close() {
    if (writer_) {
        Save();
        writer_.reset();
    }
    closeFile();
}

bool PrefDatabase::writable(std::string& why) const {
    // Asked of the file system itself rather than of the permission bits: the super-user
    // passes every permission check, yet a read-only mount stops it all the same.
    auto refused = [](int err) { return err == EACCES || err == EPERM || err == EROFS; };
    const std::string base = file_.string();
    for (const char* side : {"", "-wal", "-shm"}) {
        std::string path = base + side;
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
        } else if (refused(errno)) {
            why = path + " cannot be written: " + std::strerror(errno);
            return false;
        }
    }
    // The log and its index are made beside the file, so the folder must take new files.
    std::filesystem::path folder = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
    std::string probe = (folder / (".prefs-probe-" + std::to_string(::getpid()))).string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (!refused(errno)) return true;  // a full disk and the like: commits report and retry
        why = "the folder " + folder.string() + " cannot be written: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool PrefDatabase::holdsData() const {
    std::error_code ec;
    const std::string base = file_.string();
    auto size = std::filesystem::file_size(file_, ec);
    if (!ec && size > 0) return true;
    ec.clear();
    return std::filesystem::exists(base + "-wal", ec);
}

void PrefDatabase::openReadOnly(ReadOnly cause, const std::string& notWritable) {
    SetReadOnly(cause, notWritable);
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        log::Warning("Prefs: " + notWritable + "; nothing is saved yet, changes are kept in memory");
        return;
    }
    // A log left by a crash is read through with a plain read-only open, which works while
    // the log's index beside it can be used. Where the index cannot be made or grown (a full
    // disk) but the file can be opened for writing, the log is read with its index kept in
    // memory: exclusive locking (this copy of the game holds its folder anyway), which needs
    // a writable handle, so the connection is made to write nothing, not even the log's
    // copy into the file at its close. Failing both, and for a file closed cleanly, which has
    // no log beside it and none can be made here, the file is opened as immutable.
    std::string why;
    const std::string base = file_.string();
    // An empty log (one a reader made and nothing wrote to) holds no changes.
    auto logSize = std::filesystem::file_size(base + "-wal", ec);
    bool hasLog = !ec && logSize > 0;
    enum class Way { Plain, IndexInMemory, Immutable };
    for (Way way : {Way::Plain, Way::IndexInMemory, Way::Immutable}) {
        const bool immutable = way == Way::Immutable;
        if (way == Way::IndexInMemory && (!hasLog || cause != ReadOnly::OpenFault)) continue;
        if (immutable && hasLog)
            log::Warning("Prefs: the write-ahead log beside " + base +
                         " cannot be read here; its latest changes are not seen");
        std::string name = immutable ? "file:" + UriPath(base) + "?immutable=1" : base;
        int flags = way == Way::IndexInMemory ? SQLITE_OPEN_READWRITE
                                              : SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        OpenResult r = OpenResult::Unavailable;
        if (rc == SQLITE_OK && way == Way::IndexInMemory) {
            std::string failed;
            if (sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK ||
                !exec("PRAGMA query_only=1", failed) || !exec("PRAGMA locking_mode=EXCLUSIVE", failed))
                rc = SQLITE_CANTOPEN;
        }
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, kOpenBusyMs);
            r = quickCheck(why);
            if (r == OpenResult::Ok) r = prepareSchema(false, why);
            if (r == OpenResult::Ok || r == OpenResult::Newer) r = loadRows(why);
        } else {
            why = "cannot open: " + Describe(db_, rc);
        }
        closeFile();
        if (r == OpenResult::Ok || r == OpenResult::Empty) {
            log::Warning("Prefs: " + notWritable + "; the saved data is loaded read-only and changes are kept in memory");
            reportUnopened();
            return;
        }
        if (r == OpenResult::Damaged) break;  // no other way of opening reads it better
    }
    plain_table_ = {};
    sealed_table_ = {};
    unopened_.clear();
    unopenedAtOpen_ = 0;
    problem_ = why;
    log::Error("Prefs: " + base + " cannot be read (" + why + ") and " + notWritable +
               "; preferences are kept in memory only");
}

PrefDatabase::OpenResult PrefDatabase::quickCheck(std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    std::string check = rc == SQLITE_ROW ? std::string(ColumnBytes(st, 0)) : std::string();
    sqlite3_finalize(st);
    if (rc == SQLITE_ROW && check == "ok") return OpenResult::Ok;
    why = rc != SQLITE_ROW ? Describe(db_, rc) : "integrity check failed: " + check;
    return rc != SQLITE_ROW && !IsDamage(rc) ? OpenResult::Unavailable : OpenResult::Damaged;
}

PrefDatabase::OpenResult PrefDatabase::openFile(std::string& why) {
    plain_table_ = {};
    sealed_table_ = {};
    unopened_.clear();
    unopenedAtOpen_ = unknownAtOpen_ = 0;
    std::error_code ec;
    if (std::filesystem::exists(file_, ec) && !std::filesystem::is_regular_file(file_, ec)) {
        why = "something other than a file (a folder, a device) stands in its place";
        return OpenResult::Damaged;
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // Opening reads nothing of the file yet: whatever else stops it is no sign of damage.
        why = "cannot open: " + Describe(db_, rc);
        closeFile();
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Opening may wait a while for another program holding the file; a frame, later, may not.
    sqlite3_busy_timeout(db_, kOpenBusyMs);
    // A scratch file is made without a sync as well: the layout and the log's switch below.
    if (durability_ == Durability::Scratch && !exec(everydaySync(), why)) {
        closeFile();
        return OpenResult::Unavailable;
    }

    // Checked before anything is written, so a file that is not ours is moved aside as it was.
    OpenResult r = quickCheck(why);
    if (r == OpenResult::Ok) r = prepareSchema(true, why);
    if (r != OpenResult::Ok) {
        // A newer layout is read as it stands, by the caller, before the file is closed.
        if (r != OpenResult::Newer) closeFile();
        return r;
    }

    // Write-ahead log: a commit appends to the log and is safe from a crash of the game the
    // moment COMMIT returns, and a torn write at power loss is rolled back, never half
    // applied. With synchronous=NORMAL a commit does not wait for the disk, which keeps the
    // frame-end commit cheap; Save switches to FULL for its commit so an explicit save (and
    // everything committed before it) is on the disk when it returns.
    // The switch from the journal a fresh file starts with needs the file to itself for a
    // moment and does not wait for it, so it is tried again while other copies read.
    std::string mode;
    for (int waited = 0;; waited += 10) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        mode = rc == SQLITE_ROW ? std::string(ColumnBytes(st, 0)) : std::string();
        sqlite3_finalize(st);
        if ((rc & 0xFF) != SQLITE_BUSY || waited >= kOpenBusyMs) break;
        ::usleep(10'000);
    }
    if (rc != SQLITE_ROW) {
        why = Describe(db_, rc);
        r = IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
        closeFile();
        return r;
    }
    if (mode != "wal") log::Warning("Prefs: write-ahead log unavailable, journal mode is " + mode);
    if (!exec(everydaySync(), why)) {
        closeFile();
        return OpenResult::Unavailable;
    }
    fullSync_ = false;

    r = loadRows(why);
    if (r == OpenResult::Ok && !prepareStatements(why)) r = OpenResult::Damaged;
    // Before anything is written over the file: entries that did not open are kept as they
    // are by the writes, and the copy keeps them from the player's own writes too.
    if (r == OpenResult::Ok && !unopened_.empty() && !keepCopy(why)) {
        log::Error("Prefs: no copy of " + file_.string() + " could be set aside (" + why +
                   "); nothing is written to it, changes are kept in memory");
        SetReadOnly(ReadOnly::NotWritable, "no copy of the saved data could be set aside (" + why + ")");
        why.clear();
    }
    if (r != OpenResult::Ok) {
        closeFile();
        plain_table_ = {};
        sealed_table_ = {};
        unopened_.clear();
        unopenedAtOpen_ = unknownAtOpen_ = 0;
    }
    if (r == OpenResult::Ok) sqlite3_busy_timeout(db_, kFrameBusyMs);
    return r;
}

PrefDatabase::OpenResult PrefDatabase::prepareSchema(bool create, std::string& why) {
    auto queryInt = [&](const char* sql, int64_t& out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) {
            why = Describe(db_, rc);
            lastRc_ = rc;
        }
        return rc == SQLITE_ROW;
    };
    int64_t version = 0, appId = 0, objects = 0;
    auto read = [&] {
        return queryInt("PRAGMA user_version", version) && queryInt("PRAGMA application_id", appId) &&
               queryInt("SELECT count(*) FROM sqlite_master", objects);
    };
    // The three reads are one look at the file: another copy of the game may be making it
    // in between them.
    auto look = [&] {
        std::string ignored;
        if (!exec("BEGIN", why)) return false;
        bool ok = read();
        const int failed = lastRc_;
        exec(ok ? "COMMIT" : "ROLLBACK", ignored);
        lastRc_ = failed;
        return ok;
    };
    if (!look()) return IsDamage(lastRc_) ? OpenResult::Damaged : OpenResult::Unavailable;

    if (version == 0 && appId == 0 && objects == 0) {
        if (!create) return OpenResult::Empty;
        // Another copy of the game may be making the same fresh file at this moment: the
        // write lock is taken first and the file looked at again under it, so exactly one of
        // them makes the table and the others find it made.
        if (!exec("BEGIN IMMEDIATE", why)) return OpenResult::Unavailable;
        bool ok = read();
        if (ok && version == 0 && appId == 0 && objects == 0) {
            std::string sql =
                "CREATE TABLE IF NOT EXISTS prefs(ns INTEGER NOT NULL, key TEXT NOT NULL, type INTEGER NOT NULL,"
                " value, PRIMARY KEY(ns, key)) WITHOUT ROWID;"
                "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
                "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
            ok = exec(sql.c_str(), why);
            version = kSchemaVersion;
            appId = kApplicationId;
        }
        if (!ok || !exec("COMMIT", why)) {
            std::string ignored;
            exec("ROLLBACK", ignored);
            return OpenResult::Unavailable;
        }
    }
    if (appId == kApplicationId && version > kSchemaVersion) {
        why = "the file was written by a newer version of the game (layout " + std::to_string(version) +
              "; this one knows " + std::to_string(kSchemaVersion) + ")";
        return OpenResult::Newer;
    }
    if (appId != kApplicationId || version != kSchemaVersion) {
        why = "not a preference file of this game (application id " + std::to_string(appId) + ", version " +
              std::to_string(version) + ")";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

PrefDatabase::OpenResult PrefDatabase::loadRows(std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT ns, key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        why = "unexpected table layout: " + Describe(db_, rc);
        return OpenResult::Damaged;
    }
    int unknown = 0;
    std::string extra, plain;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        int64_t ns = sqlite3_column_int64(st, 0);
        std::string_view key = ColumnBytes(st, 1);
        int64_t type = sqlite3_column_int64(st, 2);
        int storage = sqlite3_column_type(st, 3);
        if (ns == static_cast<int64_t>(Space::Plain)) {
            PrefValue v;
            if (type == kTypeInteger && storage == SQLITE_INTEGER) {
                v = static_cast<int64_t>(sqlite3_column_int64(st, 3));
            } else if (type == kTypeReal && storage == SQLITE_FLOAT) {
                v = sqlite3_column_double(st, 3);
            } else if (type == kTypeReal && storage == SQLITE_NULL) {
                v = std::nan("");  // SQLite keeps a NaN real as NULL
            } else if (type == kTypeText && storage == SQLITE_TEXT) {
                v = std::string(ColumnBytes(st, 3));
            } else {
                ++unknown;
                continue;
            }
            plain_table_.values.emplace(std::string(key), std::move(v));
        } else if (ns == static_cast<int64_t>(Space::Sealed)) {
            PrefValue v;
            BuildExtra(Space::Sealed, static_cast<int>(type), key, extra);
            if (storage != SQLITE_BLOB || type < kTypeInteger || type > kTypeText ||
                !sealer_.Open(extra, ColumnBytes(st, 3), plain) || !DecodePayload(static_cast<int>(type), plain, v)) {
                unopened_.emplace(std::string(key), Unopened{type, std::string(ColumnBytes(st, 3)), std::nullopt});
                continue;
            }
            sealed_table_.values.emplace(std::string(key), std::move(v));
        } else {
            ++unknown;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        why = Describe(db_, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    unopenedAtOpen_ = static_cast<int>(unopened_.size());
    unknownAtOpen_ = unknown;
    return OpenResult::Ok;
}

void PrefDatabase::reportUnopened() const {
    // Counts and paths only: the keys and values of sealed entries never go to the log.
    if (unopenedAtOpen_ > 0) {
        std::string kept = unopenedCopy_.empty() ? std::string("nothing is written over them")
                                                 : "a copy of the file was kept as " + unopenedCopy_.string();
        log::Warning("Prefs: " + std::to_string(unopenedAtOpen_) +
                     " encrypted entries could not be opened (altered, or sealed under another key); they read as "
                     "absent and stay in the file as they are until the game writes its own value over them; " +
                     kept);
    }
    if (unknownAtOpen_ > 0) log::Warning("Prefs: ignored " + std::to_string(unknownAtOpen_) + " entries of an unknown form");
}

bool PrefDatabase::keepCopy(std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path latest, target;
    for (int n = 1; n < 10000 && target.empty(); ++n) {
        fs::path candidate = file_.string() + ".unopened-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(candidate, ec)))
            latest = candidate;
        else
            target = candidate;
    }
    // The same entries failing again at every start (a key changed once, and never back)
    // would otherwise leave a new copy each time: the last copy serves while it holds them.
    if (!latest.empty() && copyHoldsUnopened(latest)) {
        unopenedCopy_ = latest;
        return true;
    }
    if (target.empty()) {
        why = "no free name for the copy";
        return false;
    }
    // A consistent copy of everything committed, the log included, made by SQLite itself.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const std::string path = target.string();
        sqlite3_bind_text(st, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        why = "copying to " + target.string() + ": " + Describe(db_, rc);
        fs::remove(target, ec);
        return false;
    }
    unopenedCopy_ = target;
    return true;
}

bool PrefDatabase::copyHoldsUnopened(const std::filesystem::path& copy) const {
    sqlite3* other = nullptr;
    bool holds = sqlite3_open_v2(copy.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    holds = holds && sqlite3_prepare_v2(other, "SELECT type, value FROM prefs WHERE ns = 1 AND key = ?1", -1, &st,
                                        nullptr) == SQLITE_OK;
    for (auto it = unopened_.begin(); holds && it != unopened_.end(); ++it) {
        sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        holds = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) == it->second.type &&
                ColumnBytes(st, 1) == it->second.stored;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(other);
    return holds;
}

void PrefDatabase::SetReadOnly(ReadOnly why, std::string reason) {
    if (why == ReadOnly::No || readOnly_ != ReadOnly::No) return;  // the first cause is the one reported
    readOnly_ = why;
    readOnlyReason_ = std::move(reason);
    if (!writer_) return;
    // The writer finishes the commit it is in and writes nothing more; what it had not
    // written is pending in memory again.
    std::vector<Change> back;
    {
        Writer& w = *writer_;
        std::unique_lock lk(w.m);
        w.halt = true;
        w.done.wait(lk, [&] { return !w.busy; });
        back.swap(w.carry);
        back.insert(back.end(), std::make_move_iterator(w.queue.begin()), std::make_move_iterator(w.queue.end()));
        w.queue.clear();
        w.written = w.handed;
    }
    writer_->done.notify_all();
    takeBack(back);
}

bool PrefDatabase::prepareStatements(std::string& why) {
    const char* upsert = "INSERT OR REPLACE INTO prefs(ns, key, type, value) VALUES(?1, ?2, ?3, ?4)";
    const char* del = "DELETE FROM prefs WHERE ns = ?1 AND key = ?2";
    int rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, del, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr);
    if (rc != SQLITE_OK) why = Describe(db_, rc);
    return rc == SQLITE_OK;
}

void PrefDatabase::closeFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefDatabase::moveAside() {
    namespace fs = std::filesystem;
    closeFile();
    std::error_code ec;
    std::string base = file_.string();
    fs::path target;
    for (int n = 1; n < 10000; ++n) {
        fs::path candidate = base + ".damaged-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(candidate, ec)) && !fs::exists(fs::symlink_status(candidate.string() + "-wal", ec))) {
            target = candidate;
            break;
        }
    }
    if (target.empty()) return false;
    fs::rename(file_, target, ec);
    if (ec) {
        log::Error("Prefs: cannot move " + base + " aside: " + ec.message());
        return false;
    }
    movedAside_ = target;
    // The damaged file's log and journal belong with it; the shared-memory index is rebuilt.
    for (const char* side : {"-wal", "-journal"}) {
        fs::path p = base + side;
        if (fs::exists(fs::symlink_status(p, ec))) fs::rename(p, target.string() + side, ec);
    }
    fs::remove(base + "-shm", ec);
    return true;
}

bool PrefDatabase::exec(const char* sql, std::string& why) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        why = err ? err : sqlite3_errstr(rc);
        lastRc_ = rc;
    }
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

void PrefDatabase::startWriter() {
    if (db_ && readOnly_ == ReadOnly::No && !writer_) writer_ = std::make_unique<Writer>(*this);
}

bool PrefDatabase::dirty() const {
    if (!plain_table_.pending.empty() || !sealed_table_.pending.empty()) return true;
    if (!writer_) return false;
    std::lock_guard lk(writer_->m);
    return writer_->written < writer_->handed;
}

uint64_t PrefDatabase::handOvers() const {
    if (!writer_) return 0;
    std::lock_guard lk(writer_->m);
    return writer_->handed;
}

bool PrefDatabase::writeFailing() const { return writeFailing_ || (writer_ && writer_->failing.load()); }

uint64_t PrefDatabase::handOver(bool attempt, bool durable) {
    std::vector<Change> changes;
    for (Space space : {Space::Plain, Space::Sealed}) {
        Table& t = table(space);
        for (const std::string& key : t.pending) {
            auto it = t.values.find(key);
            changes.push_back(Change{space, key, it == t.values.end() ? std::nullopt : std::optional<PrefValue>(it->second)});
        }
        t.pending.clear();
    }
    uint64_t id = 0;
    {
        std::lock_guard lk(writer_->m);
        Writer& w = *writer_;
        if (!changes.empty()) {
            if (w.queue.empty()) {
                w.queue.swap(changes);
            } else {
                w.queue.insert(w.queue.end(), std::make_move_iterator(changes.begin()), std::make_move_iterator(changes.end()));
            }
            w.handedByGame = ++w.handed;
        }
        if (attempt) w.attemptWanted = true;
        if (durable) id = ++w.durableWanted;
    }
    writer_->work.notify_one();
    return id;
}

void PrefDatabase::takeBack(std::vector<Change>& changes) {
    // What the file does not hold yet is pending again; memory already has the latest values.
    for (const Change& c : changes) table(c.space).pending.insert(c.key);
    changes.clear();
}

void PrefDatabase::reportWriter() {
    if (!writer_ || !writer_->hasEvents.load()) return;
    std::vector<Writer::Event> events;
    {
        std::lock_guard lk(writer_->m);
        events.swap(writer_->events);
        writer_->hasEvents = false;
    }
    for (const Writer::Event& e : events) {
        if (e.failed)
            log::Error("Prefs: writing " + file_.string() + " failed: " + e.why +
                       "; changes are kept in memory and tried again every " + std::to_string(retryInterval_.count()) +
                       " ms");
        else
            log::Plain("Prefs: writing " + file_.string() + " works again");
    }
}

std::optional<bool> PrefDatabase::withoutWriter() {
    const bool pending = pendingChanges() > 0;
    // Reported once, when it began; the changes wait in memory.
    if (readOnly_ != ReadOnly::No) return !pending;
    if (!writer_) {
        if (pending) reportWriteFailure("no preference file is open");
        return !pending;
    }
    return std::nullopt;
}

bool PrefDatabase::CommitIfDirty() {
    if (std::optional<bool> answer = withoutWriter()) return *answer;
    const bool pending = pendingChanges() > 0;
    const bool failing = writer_->failing.load();
    if (!pending && !failing) {
        reportWriter();
        return true;
    }
    // While writes fail (a full disk), the frame-end commits wait out the retry interval
    // rather than going to the disk every frame; the changes meanwhile join the writer's.
    bool retry = false;
    if (failing) {
        std::lock_guard lk(writer_->m);
        retry = std::chrono::steady_clock::now() >= writer_->failedAt + retryInterval_;
    }
    handOver(!failing || retry, false);
    reportWriter();
    return !failing;
}

void PrefDatabase::EndOfFrame() {
    CommitIfDirty();
    if (!writer_ || readOnly_ != ReadOnly::No) return;
    Writer& w = *writer_;
    const bool handedSinceMark = w.handedByGame > w.marked;
    if (w.marks.empty() && !handedSinceMark) return;  // nothing is outstanding
    const auto now = std::chrono::steady_clock::now();
    // What was handed over before the previous frame's end, and at least kFramePeriod ago,
    // must be in the file now. In play at its pace that is the previous frame; a headless run,
    // many frames to a frame's time, does not wait on the writer's thread being scheduled.
    uint64_t due = 0;
    while (!w.marks.empty() && w.marks.front().at + kFramePeriod <= now) {
        due = w.marks.front().handed;
        w.marks.pop_front();
    }
    if (due > 0) {
        std::unique_lock lk(w.m);
        w.done.wait(lk, [&] {
            return w.halt || w.written >= due || (w.failing.load() && !w.busy && w.queue.empty() && !w.attemptWanted);
        });
    }
    if (handedSinceMark) {
        w.marks.push_back({w.handedByGame, now});
        w.marked = w.handedByGame;
    }
    reportWriter();
}

bool PrefDatabase::Flush() {
    if (!writer_ || readOnly_ != ReadOnly::No) return true;
    Writer& w = *writer_;
    bool all = false;
    {
        std::unique_lock lk(w.m);
        w.done.wait(lk, [&] {
            return w.halt || w.written >= w.handed || (w.failing.load() && !w.busy && w.queue.empty() && !w.attemptWanted);
        });
        all = w.written >= w.handed;
    }
    reportWriter();
    return all;
}

bool PrefDatabase::Save() {
    if (std::optional<bool> answer = withoutWriter()) return *answer;
    // A save always tries, whatever the retry interval says.
    const uint64_t id = handOver(true, true);
    bool ok = false;
    {
        Writer& w = *writer_;
        std::unique_lock lk(w.m);
        w.done.wait(lk, [&] { return w.halt || w.durableDone >= id; });
        ok = !w.halt && w.durableOk;
    }
    reportWriter();
    return ok;
}

bool PrefDatabase::writeChanges(const std::vector<Change>& changes, bool durable, std::string& why) {
    if (changes.empty() && !(durable && unsynced_)) return true;
    if (changes.empty()) {
        // Nothing new, but earlier commits have not waited for the disk: a checkpoint syncs
        // the log before it copies it into the database.
        std::lock_guard one(writer_->checkpointing);
        if (!exec("PRAGMA wal_checkpoint(PASSIVE)", why)) return false;
        unsynced_ = false;
        return true;
    }
    // A durable commit waits for the disk, and with it everything committed before; on a
    // scratch file nothing does.
    const bool full = durable && durability_ == Durability::Kept;
    if (full != fullSync_) {
        if (!exec(full ? "PRAGMA synchronous=FULL" : everydaySync(), why)) return false;
        fullSync_ = full;
    }
    bool ok = exec("BEGIN IMMEDIATE", why);
    for (size_t i = 0; ok && i < changes.size(); ++i) ok = writeChange(changes[i], why);
    ok = ok && exec("COMMIT", why);
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) {
            std::string ignored;
            exec("ROLLBACK", ignored);
        }
        return false;
    }
    unsynced_ = durability_ == Durability::Kept && !durable;
    return true;
}

bool PrefDatabase::writeChange(const Change& c, std::string& why) {
    const int ns = static_cast<int>(c.space);
    sqlite3_stmt* st = c.value ? upsert_ : delete_;
    sqlite3_bind_int(st, 1, ns);
    sqlite3_bind_text(st, 2, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
    if (c.value) {
        const PrefValue& v = *c.value;
        int type = TypeOf(v);
        sqlite3_bind_int(st, 3, type);
        if (c.space == Space::Sealed) {
            EncodePayload(v, scratchPlain_);
            BuildExtra(c.space, type, c.key, scratchExtra_);
            if (!sealer_.Seal(scratchExtra_, scratchPlain_, scratchSealed_)) {
                sqlite3_clear_bindings(st);
                why = "sealing a value failed";
                return false;
            }
            sqlite3_bind_blob(st, 4, scratchSealed_.data(), static_cast<int>(scratchSealed_.size()), SQLITE_STATIC);
        } else if (const int64_t* i = std::get_if<int64_t>(&v)) {
            sqlite3_bind_int64(st, 4, *i);
        } else if (const double* d = std::get_if<double>(&v)) {
            sqlite3_bind_double(st, 4, *d);
        } else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_text(st, 4, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) {
        why = Describe(db_, rc);
        return false;
    }
    return true;
}

void PrefDatabase::reportWriteFailure(const std::string& why) {
    // Without a file (none could be opened) nothing is ever tried again.
    if (!writeFailing_) log::Error("Prefs: writing " + file_.string() + " failed: " + why + "; changes are kept in memory");
    writeFailing_ = true;
}

const PrefValue* PrefDatabase::find(Space space, std::string_view key) const {
    const Table& t = table(space);
    auto it = t.values.find(key);
    return it == t.values.end() ? nullptr : &it->second;
}

namespace {
// Bit for bit, so a NaN written back matches the NaN that was read.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const double* d = std::get_if<double>(&a)) return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(std::get<double>(b));
    return a == b;
}
}  // namespace

void PrefDatabase::put(Space space, std::string_view key, PrefValue value) {
    Table& t = table(space);
    auto it = t.values.find(key);
    if (space == Space::Sealed && !unopened_.empty()) {
        if (auto u = unopened_.find(key); u != unopened_.end()) {
            const PrefValue* readsAs =
                it != t.values.end() ? &it->second : u->second.answered ? &*u->second.answered : nullptr;
            if (readsAs && SameValue(*readsAs, value)) {
                if (it == t.values.end()) t.values.emplace(std::string(key), std::move(value));
                return;
            }
            unopened_.erase(u);
        }
    }
    if (it == t.values.end()) {
        t.values.emplace(std::string(key), std::move(value));
    } else {
        // The same value again changes nothing: a key not pending holds in memory what the
        // file holds (or what the writer is writing there).
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    if (t.pending.find(key) == t.pending.end()) t.pending.emplace(key);
}

void PrefDatabase::erase(Space space, std::string_view key) {
    Table& t = table(space);
    auto it = t.values.find(key);
    if (it != t.values.end()) t.values.erase(it);
    // A delete is the game's own change, like a value of its own: an entry that did not open
    // goes too (the copy set aside at open still has it).
    if (space == Space::Sealed && !unopened_.empty())
        if (auto u = unopened_.find(key); u != unopened_.end()) unopened_.erase(u);
    // Queued even when absent from memory: the file may still hold an entry that did not open.
    if (t.pending.find(key) == t.pending.end()) t.pending.emplace(key);
}

}  // namespace qx
