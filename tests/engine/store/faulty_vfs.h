// A file layer for SQLite that acts like a full disk on demand: it passes everything to the
// default layer, and while `full` is set, a write that would grow a file fails with
// SQLITE_FULL and a shared-memory index that would have to grow fails with
// SQLITE_IOERR_SHMSIZE, as they do on a file system with no space left. Writes within a
// file's present size go through, as they do there. Installed as the default for its
// lifetime, so the store opens through it unchanged.
#pragma once

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace qxtest {

// An instance must outlive the connections opened while it is registered, since they keep using
// the sqlite3_vfs it owns. The switches and counters are static, so two instances alive at once
// would share them.
class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    // SQLite holds the pointer in vfs_; a copy would unregister and delete the same object twice.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Static because the functions SQLite calls receive no FaultyVfs object, and atomic because
    // those calls may come from a thread other than the one that sets the flag.
    static inline std::atomic<bool> full{false};
    // Writes and index growths refused since the last reset.
    static inline std::atomic<int> refused{0};
    // Waits for the disk: all of them, and those made on the thread watched (a test's own,
    // standing for the game's).
    static inline std::atomic<int> syncs{0};
    static inline std::atomic<int> syncsOnWatched{0};
    // The default id matches no running thread, so syncsOnWatched stays at 0 until a test stores a
    // thread's id here.
    static inline std::atomic<std::thread::id> watched{};

private:
    // Owned here and registered with SQLite by address, so it has to stay in place until it is
    // unregistered.
    sqlite3_vfs* vfs_;
};



namespace faulty_vfs_detail {

// These functions come after the class because they use its static members, and before the
// constructor because it takes their addresses. base must stay first for the cast in R to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    char name[512];
};

inline sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
inline sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int Close(sqlite3_file* f) {
    // A real file without methods was never opened, so there is nothing to close and the result is
    // SQLITE_OK.
    int rc = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
    return rc;
}
inline int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return R(f)->pMethods->xRead(R(f), p, n, off); }
inline int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    // The test is on where the write ends, not on how long it is: 100 bytes at offset 4000 of a
    // 4096-byte file end at 4100 and are refused as a whole, with no part written.
    if (FaultyVfs::full) {
        sqlite3_int64 size = 0;
        if (R(f)->pMethods->xFileSize(R(f), &size) != SQLITE_OK || off + n > size) {
            ++FaultyVfs::refused;
            return SQLITE_FULL;
        }
    }
    return R(f)->pMethods->xWrite(R(f), p, n, off);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (FaultyVfs::full) {
        sqlite3_int64 now = 0;
        // An equal or smaller size needs no space and goes on to the real layer; a failed size
        // query counts as a refusal.
        if (R(f)->pMethods->xFileSize(R(f), &now) != SQLITE_OK || size > now) {
            ++FaultyVfs::refused;
            return SQLITE_FULL;
        }
    }
    return R(f)->pMethods->xTruncate(R(f), size);
}
// Counts before forwarding, so a sync that then fails is counted as well. full plays no part here.
// A directory sync asked for through Delete does not pass this way and is not counted.
inline int Sync(sqlite3_file* f, int flags) {
    ++FaultyVfs::syncs;
    if (std::this_thread::get_id() == FaultyVfs::watched.load()) ++FaultyVfs::syncsOnWatched;
    return R(f)->pMethods->xSync(R(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
inline int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
inline int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
inline int CheckReserved(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
inline int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
inline int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
inline int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
inline int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Without extend the caller does not ask for the index to be made larger, so the call is
    // passed on even while full is set.
    if (FaultyVfs::full && extend) {
        // The index lives beside the database as NAME-shm; growing it needs space.
        const std::string shm = std::string(reinterpret_cast<File*>(f)->name) + "-shm";
        struct stat st {};
        const long long need = static_cast<long long>(region + 1) * size;
        // An index file that does not exist yet would have to be created and grown, so a failed
        // stat is refused like a short file. For region 0 of 32768 bytes, a file of 32768 bytes
        // passes and an empty one does not.
        if (::stat(shm.c_str(), &st) != 0 || st.st_size < need) {
            ++FaultyVfs::refused;
            *out = nullptr;
            return SQLITE_IOERR_SHMSIZE;
        }
    }
    return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); }
inline void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
inline int ShmUnmap(sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); }
inline int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** pp) { return R(f)->pMethods->xFetch(R(f), off, n, pp); }
inline int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return R(f)->pMethods->xUnfetch(R(f), off, p); }

// Filled by position in the order SQLite declares the members; a new entry or a swap must keep to
// that order. One table serves all files, as what differs between them is kept in File.
inline const sqlite3_io_methods kMethods = {3,         Close,    Read,        Write,      Truncate,      Sync,
                                     FileSize,  Lock,     Unlock,      CheckReserved, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

inline int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // The real file object starts right after File, in the space that szOsFile reserves for it.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Zeroed so that pMethods reads as null if the real open fails before setting it; Close and
    // the line that sets base.pMethods rely on that.
    std::memset(file->real, 0, static_cast<size_t>(Real(vfs)->szOsFile));
    file->name[0] = '\0';
    // SQLite passes a null name for a temporary file, which leaves the copy empty. At most 511
    // characters are copied, and the line below sets the final zero that strncpy omits when the
    // name fills the space.
    if (name) std::strncpy(file->name, name, sizeof file->name - 1);
    file->name[sizeof file->name - 1] = '\0';
    // The real layer gets the caller's own pointer, not the copy: SQLite keeps that string valid
    // until the file is closed and can look up URI parameters through it, and the copy may be cut
    // short.
    int rc = Real(vfs)->xOpen(Real(vfs), name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}
inline int Delete(sqlite3_vfs* v, const char* n, int sync) { return Real(v)->xDelete(Real(v), n, sync); }
inline int Access(sqlite3_vfs* v, const char* n, int flags, int* out) { return Real(v)->xAccess(Real(v), n, flags, out); }
inline int FullPathname(sqlite3_vfs* v, const char* n, int size, char* out) {
    return Real(v)->xFullPathname(Real(v), n, size, out);
}
inline void* DlOpen(sqlite3_vfs* v, const char* n) { return Real(v)->xDlOpen(Real(v), n); }
inline void DlError(sqlite3_vfs* v, int n, char* out) { Real(v)->xDlError(Real(v), n, out); }
// Takes the layer, a library handle and a symbol name, and returns a pointer to a function.
inline void (*DlSym(sqlite3_vfs* v, void* h, const char* s))(void) { return Real(v)->xDlSym(Real(v), h, s); }
inline void DlClose(sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); }
inline int Randomness(sqlite3_vfs* v, int n, char* out) { return Real(v)->xRandomness(Real(v), n, out); }
inline int Sleep(sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); }
inline int CurrentTime(sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); }
inline int LastError(sqlite3_vfs* v, int n, char* out) { return Real(v)->xGetLastError(Real(v), n, out); }
inline int CurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) { return Real(v)->xCurrentTimeInt64(Real(v), out); }

}  // namespace faulty_vfs_detail

inline FaultyVfs::FaultyVfs() : vfs_(new sqlite3_vfs{}) {
    sqlite3_initialize();
    // Looked up before registration, while the default is still the layer to be wrapped.
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    *vfs_ = sqlite3_vfs{};
    // Version 2 is the one that adds xCurrentTimeInt64; SQLite would not look at that member under
    // version 1.
    vfs_->iVersion = 2;
    // SQLite allocates this many bytes per file, so it must cover both objects. If File takes 528
    // bytes and the real layer asks for 120, the sum is 648.
    vfs_->szOsFile = static_cast<int>(sizeof(faulty_vfs_detail::File)) + real->szOsFile;
    vfs_->mxPathname = real->mxPathname;
    vfs_->zName = "qx-faulty";
    vfs_->pAppData = real;
    vfs_->xOpen = faulty_vfs_detail::Open;
    vfs_->xDelete = faulty_vfs_detail::Delete;
    vfs_->xAccess = faulty_vfs_detail::Access;
    vfs_->xFullPathname = faulty_vfs_detail::FullPathname;
    vfs_->xDlOpen = faulty_vfs_detail::DlOpen;
    vfs_->xDlError = faulty_vfs_detail::DlError;
    vfs_->xDlSym = faulty_vfs_detail::DlSym;
    vfs_->xDlClose = faulty_vfs_detail::DlClose;
    vfs_->xRandomness = faulty_vfs_detail::Randomness;
    vfs_->xSleep = faulty_vfs_detail::Sleep;
    vfs_->xCurrentTime = faulty_vfs_detail::CurrentTime;
    vfs_->xGetLastError = faulty_vfs_detail::LastError;
    vfs_->xCurrentTimeInt64 = faulty_vfs_detail::CurrentTimeInt64;
    // The static members keep their values between instances, so each new one clears them before
    // SQLite can reach the layer.
    full = false;
    refused = 0;
    syncs = syncsOnWatched = 0;
    watched = std::thread::id{};
    sqlite3_vfs_register(vfs_, 1);
}

inline FaultyVfs::~FaultyVfs() {
    // Cleared so that a test that ends with the disk still full does not leave the flag set after
    // it.
    full = false;
    // Must come before the delete, or SQLite's list of layers would point to freed memory. Taking
    // the wrapper out also makes the earlier default current again, provided no other layer was
    // made the default since.
    sqlite3_vfs_unregister(vfs_);
    delete vfs_;
}

}  // namespace qxtest
