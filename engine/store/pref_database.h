// The preference file: one SQLite database holding the plain and the encrypted store as two
// namespaces of one table. Values live in memory, where every read finds them; changes go to
// the file in one transaction per hand-over, written by a thread of the store's own (the
// writer), so no write and no wait for the disk happens on the game's thread. The end of each
// frame (EndOfFrame) hands that frame's changes over, and first waits, should the writer be
// that far behind, until what was handed over before the previous frame's end and at least
// 12 ms ago is written: in play at its pace (60 frames a second) a kill loses at most the
// writes of the last frame that ended and of the one under way; a headless run, many frames
// to a frame's time, loses at most those of the last 12 ms. Save hands everything over and waits until it is
// on the disk. The writer keeps the order of the changes; a commit that fails keeps them, and
// the next one writes them with the newer ones.
// A damaged file is moved aside and the stores start empty; a file that cannot be opened for
// writing (a full disk, an I/O error: no damage) is read and left as it is. Encrypted entries that do not
// open (another key, altered bytes) are kept in the file as they are, with a copy of the file
// set aside. A file in a folder that cannot be written is read and never written, and so is
// a save of a newer version of the game. Nothing here throws.
#pragma once

#include "engine/store/prefs.h"
#include "engine/store/sealer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qx {

// int64 for the integer family (int, long, bool), double for float and double, or text.
using PrefValue = std::variant<int64_t, double, std::string>;

class PrefDatabase {
public:
    static constexpr const char* kFileName = "prefs.db";
    // The preference file inside a data folder.
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder) {
        return dataFolder / kFileName;
    }

    // Kept: a player's file, written as described above. Scratch: a file that is thrown away
    // when the program ends (the fresh folder of a bot's or a replayed run): the same writes in
    // the same order, but nothing ever waits for the disk, not even a save. A kill of the game
    // loses no more than with a kept file; only a crash of the machine, which such a file does
    // not outlive anyway, may lose more.
    enum class Durability : uint8_t { Kept, Scratch };

    // Opens or creates the file (and its missing parent folders). The key seals the
    // encrypted namespace; entries sealed under another key read as absent, and stay in the
    // file as they were until the game writes a value of its own over one (see put()).
    PrefDatabase(std::filesystem::path file, const PrefKey& key, Durability durability = Durability::Kept);
    // Commits what is still pending, durably, and closes the file.
    ~PrefDatabase();
    // What the destructor does, now: for a program that ends without tearing its scene down.
    // The values stay readable in memory; nothing more reaches the file.
    void Close();
    Durability durability() const { return durability_; }
    PrefDatabase(const PrefDatabase&) = delete;
    PrefDatabase& operator=(const PrefDatabase&) = delete;

    PlainPrefs& plain() { return plain_; }
    EncryptedPrefs& encrypted() { return encrypted_; }

    // Writes every pending change now and waits for it to reach the disk. Called on an
    // explicit save, focus loss and quit. False when the write failed.
    bool Save();
    // Hands the changes made since the last hand-over to the writer, which commits them in one
    // transaction, and returns at once. False when they cannot reach the file now: it is
    // read-only or missing, or writes are failing (as the writer last found).
    bool CommitIfDirty();
    // The end-of-frame commit (registered with Scene::addEndOfFrame): CommitIfDirty, after
    // waiting, if the writer is behind, until what was handed over before the previous
    // frame's end and 12 ms ago or more is written (or has failed).
    void EndOfFrame();
    // Waits until the writer has done what it can do now with what was handed over: true
    // when all of it is in the file. While writes fail it waits for no retry (the retry
    // interval still holds). For tests and tools that read the file behind the store.
    bool Flush();
    // Changes not in the file yet: pending in memory, or handed over and not yet written.
    bool dirty() const;
    // Keys changed in memory since the last hand-over, and the hand-overs that carried
    // changes so far (what the tests of the callers' write patterns look at).
    size_t pendingChanges() const { return plain_table_.pending.size() + sealed_table_.pending.size(); }
    uint64_t handOvers() const;

    // Status for the log and the screen. recovered(): the file was damaged or unreadable at
    // open, was moved aside (movedAsideTo()) and the stores started empty. problem(): what
    // went wrong at open, empty when nothing did. persistent(): changes reach a file; false
    // when none could be used, or it is read-only, so changes live in memory only.
    bool recovered() const { return recovered_; }
    const std::string& problem() const { return problem_; }
    const std::filesystem::path& movedAsideTo() const { return movedAside_; }
    bool persistent() const { return db_ != nullptr && readOnly_ == ReadOnly::No; }

    // Encrypted entries that did not open at load, and where the copy of the file taken
    // before anything was written is kept (empty when every entry opened).
    int unopenedEntries() const { return unopenedAtOpen_; }
    const std::filesystem::path& unopenedCopy() const { return unopenedCopy_; }
    // True while the entry under this key is one that did not open and the game has written
    // nothing of its own over it.
    bool unopened(std::string_view key) const { return unopened_.find(key) != unopened_.end(); }

    // Why nothing is written to the file, when nothing is: it or its folder cannot be
    // written, or it is a save of a newer version of the game than this one (its layout, or
    // its format as the game's ApplyFormat finds it), or an older save could not be carried
    // forward, or it could be read but not opened for writing (OpenFault: a full disk, an
    // I/O error at open; the file is left as it is). Reads work as usual; changes live in
    // memory.
    enum class ReadOnly : uint8_t { No, NotWritable, NewerSave, NotCarriedForward, OpenFault };
    ReadOnly readOnly() const { return readOnly_; }
    const std::string& readOnlyReason() const { return readOnlyReason_; }
    // Stops all writes from now on; what is pending stays in memory.
    void SetReadOnly(ReadOnly why, std::string reason);
    // True while commits fail (a full disk, an I/O fault): the pending changes are kept in
    // memory, and the frame-end commits try again once per retry interval, not every frame;
    // Save always tries. The game tells the player while it lasts.
    bool writeFailing() const;
    static constexpr std::chrono::milliseconds kRetryInterval{2000};
    void SetRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }
    const std::filesystem::path& file() const { return file_; }

    // Namespaces as stored in the file's ns column.
    enum class Space : uint8_t { Plain = 0, Sealed = 1 };

private:
    friend class PlainPrefs;
    friend class EncryptedPrefs;

    // Hashes std::string and std::string_view alike, so lookups by view allocate nothing.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Table {
        std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values;
        std::unordered_set<std::string, KeyHash, std::equal_to<>> pending;  // to write or, when absent, delete
    };

    const PrefValue* find(Space space, std::string_view key) const;
    // A read of the encrypted namespace. When the key is an entry that did not open, the
    // read answers the caller's default, and that default (makeDefault, as it would be
    // stored) is noted, so a write of the same value back is seen for what it is.
    template <class MakeDefault>
    const PrefValue* findSealed(std::string_view key, MakeDefault makeDefault) const {
        const PrefValue* v = find(Space::Sealed, key);
        if (!v && !unopened_.empty())
            if (auto u = unopened_.find(key); u != unopened_.end()) u->second.answered = makeDefault();
        return v;
    }
    // A write over an entry that did not open leaves the stored entry alone while the value
    // written is what the entry already reads as (the default a read of it answered, written
    // back): under this key nothing changes, and under the key that opens it the entry comes
    // back whole. Any other value is the game's own and replaces the entry.
    void put(Space space, std::string_view key, PrefValue value);
    void erase(Space space, std::string_view key);
    Table& table(Space space) { return space == Space::Plain ? plain_table_ : sealed_table_; }
    const Table& table(Space space) const { return space == Space::Plain ? plain_table_ : sealed_table_; }

    // One change handed to the writer: a value to store, or none to delete.
    struct Change {
        Space space;
        std::string key;
        std::optional<PrefValue> value;
    };
    class Writer;

    enum class OpenResult { Ok, Damaged, Unavailable, Newer, Empty };
    bool writable(std::string& why) const;
    OpenResult openFile(std::string& why);
    OpenResult quickCheck(std::string& why);
    bool holdsData() const;
    void openReadOnly(ReadOnly cause, const std::string& notWritable);
    void reportUnopened() const;
    OpenResult prepareSchema(bool create, std::string& why);
    OpenResult loadRows(std::string& why);
    bool prepareStatements(std::string& why);
    void closeFile();
    bool moveAside();
    bool keepCopy(std::string& why);
    bool copyHoldsUnopened(const std::filesystem::path& copy) const;
    // The writer's side: the changes in one transaction (a durable one waits for the disk),
    // or, with none, the disk sync of what earlier commits left unsynced.
    bool writeChanges(const std::vector<Change>& changes, bool durable, std::string& why);
    bool writeChange(const Change& c, std::string& why);
    bool exec(const char* sql, std::string& why);
    // The connections' synchronous setting between saves: NORMAL, or OFF for a scratch file.
    const char* everydaySync() const {
        return durability_ == Durability::Scratch ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL";
    }
    // The game's side.
    void startWriter();
    // With no writer (read-only, or no file) nothing reaches a file: what a commit answers.
    std::optional<bool> withoutWriter();
    uint64_t handOver(bool attempt, bool durable);
    void takeBack(std::vector<Change>& changes);
    void reportWriter();
    void reportWriteFailure(const std::string& why);

    std::filesystem::path file_;
    Durability durability_ = Durability::Kept;
    Sealer sealer_;
    PlainPrefs plain_{*this};
    EncryptedPrefs encrypted_{*this};
    Table plain_table_;
    Table sealed_table_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool recovered_ = false;
    bool writeFailing_ = false;  // with no file to write to: nothing reaches a file
    std::chrono::milliseconds retryInterval_ = kRetryInterval;
    int lastRc_ = 0;  // the result of the last statement that failed
    ReadOnly readOnly_ = ReadOnly::No;
    std::string readOnlyReason_;
    // A sealed entry that did not open: its row as stored, and the default its last read
    // answered.
    struct Unopened {
        int64_t type = 0;
        std::string stored;
        std::optional<PrefValue> answered;
    };
    mutable std::unordered_map<std::string, Unopened, KeyHash, std::equal_to<>> unopened_;
    int unopenedAtOpen_ = 0;
    int unknownAtOpen_ = 0;
    std::filesystem::path unopenedCopy_;
    // The writer's own: the connection's synchronous setting, and whether commits have not
    // waited for the disk since the last durable one.
    bool fullSync_ = false;
    bool unsynced_ = false;
    std::string problem_;
    std::filesystem::path movedAside_;
    std::string scratchPlain_, scratchSealed_, scratchExtra_;
    // Started once the file is open for writing; from then on only it uses the connection.
    std::unique_ptr<Writer> writer_;
};

}  // namespace qx
