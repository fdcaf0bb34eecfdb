// A file layer for SQLite that acts like a full disk on demand: it passes everything to the
// default layer, and while `full` is set, a write that would grow a file fails with
// SQLITE_FULL and a shared-memory index that would have to grow fails with
// SQLITE_IOERR_SHMSIZE, as they do on a file system with no space left. Writes within a
// file's present size go through, as they do there. Installed as the default for its
// lifetime, so the store opens through it unchanged.
#pragma once

#include <atomic>

struct sqlite3_vfs;

namespace qxtest {

class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    static std::atomic<bool> full;
    // Writes and index growths refused since the last reset.
    static std::atomic<int> refused;

private:
    sqlite3_vfs* vfs_;
};

}  // namespace qxtest
