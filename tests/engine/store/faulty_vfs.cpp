/*
 * Wraps SQLite's default file layer and, while full is set, refuses the calls that would need more
 * space. The constructor fills a table of functions and registers it; SQLite then calls Open,
 * which places the real layer's file object right behind its own and hands SQLite kMethods. From
 * then on a call on the file lands in a function here, which finds the real object and forwards to
 * it. Write, Truncate and ShmMap look at full first and count what they turn away in refused. Both
 * are static, so all files opened through the layer share them.
 */
#include "faulty_vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

namespace qxtest {

std::atomic<bool> FaultyVfs::full{false};
std::atomic<int> FaultyVfs::refused{0};

namespace {

// SQLite's pointer to base is cast straight to File, so base must stay the first member. real
// points into the same allocation, just past this struct, and is not freed on its own.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    char name[512];
};

// The wrapped layer travels in pAppData. Its functions must be given this pointer, not the
// wrapper's, because they work on their own sqlite3_vfs.
sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) {
    int rc = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return R(f)->pMethods->xRead(R(f), p, n, off); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    if (FaultyVfs::full) {
        sqlite3_int64 size = 0;
        // If the size cannot be learned, the write is refused too. In a file of 4096 bytes, 4096
        // bytes at offset 0 end at 4096 and pass; at offset 4096 they would end at 8192 and are
        // refused with nothing written.
        if (R(f)->pMethods->xFileSize(R(f), &size) != SQLITE_OK || off + n > size) {
            ++FaultyVfs::refused;
            return SQLITE_FULL;
        }
    }
    return R(f)->pMethods->xWrite(R(f), p, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (FaultyVfs::full) {
        sqlite3_int64 now = 0;
        // Only growth is refused: cutting 8192 bytes to 4096 passes, stretching 4096 to 8192 does
        // not.
        if (R(f)->pMethods->xFileSize(R(f), &now) != SQLITE_OK || size > now) {
            ++FaultyVfs::refused;
            return SQLITE_FULL;
        }
    }
    return R(f)->pMethods->xTruncate(R(f), size);
}
int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
int CheckReserved(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (FaultyVfs::full && extend) {
        // The index lives beside the database as NAME-shm; growing it needs space.
        const std::string shm = std::string(reinterpret_cast<File*>(f)->name) + "-shm";
        struct stat st {};
        // Regions count from 0, so region 1 with a size of 32768 needs a file of 65536 bytes. The
        // product is taken in long long to keep it from overflowing int.
        const long long need = static_cast<long long>(region + 1) * size;
        if (::stat(shm.c_str(), &st) != 0 || st.st_size < need) {
            ++FaultyVfs::refused;
            *out = nullptr;
            return SQLITE_IOERR_SHMSIZE;
        }
    }
    return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** pp) { return R(f)->pMethods->xFetch(R(f), off, n, pp); }
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return R(f)->pMethods->xUnfetch(R(f), off, p); }

// The initializers go by position and must follow the order of sqlite3_io_methods. Lock and Unlock
// have the same signature, so swapping them would still compile. The leading 3 is the interface
// version, which tells SQLite that xFetch and xUnfetch are present.
const sqlite3_io_methods kMethods = {3,         Close,    Read,        Write,      Truncate,      Sync,
                                     FileSize,  Lock,     Unlock,      CheckReserved, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->real, 0, static_cast<size_t>(Real(vfs)->szOsFile));
    file->name[0] = '\0';
    if (name) std::strncpy(file->name, name, sizeof file->name - 1);
    file->name[sizeof file->name - 1] = '\0';
    int rc = Real(vfs)->xOpen(Real(vfs), name, file->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper
    // mirrors whether the real file got its methods.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs* v, const char* n, int sync) { return Real(v)->xDelete(Real(v), n, sync); }
int Access(sqlite3_vfs* v, const char* n, int flags, int* out) { return Real(v)->xAccess(Real(v), n, flags, out); }
int FullPathname(sqlite3_vfs* v, const char* n, int size, char* out) {
    return Real(v)->xFullPathname(Real(v), n, size, out);
}
void* DlOpen(sqlite3_vfs* v, const char* n) { return Real(v)->xDlOpen(Real(v), n); }
void DlError(sqlite3_vfs* v, int n, char* out) { Real(v)->xDlError(Real(v), n, out); }
void (*DlSym(sqlite3_vfs* v, void* h, const char* s))(void) { return Real(v)->xDlSym(Real(v), h, s); }
void DlClose(sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); }
int Randomness(sqlite3_vfs* v, int n, char* out) { return Real(v)->xRandomness(Real(v), n, out); }
int Sleep(sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); }
int CurrentTime(sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); }
int LastError(sqlite3_vfs* v, int n, char* out) { return Real(v)->xGetLastError(Real(v), n, out); }
int CurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) { return Real(v)->xCurrentTimeInt64(Real(v), out); }

}  // namespace

FaultyVfs::FaultyVfs() : vfs_(new sqlite3_vfs{}) {
    sqlite3_initialize();
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    *vfs_ = sqlite3_vfs{};
    vfs_->iVersion = 2;
    vfs_->szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs_->mxPathname = real->mxPathname;
    vfs_->zName = "qx-faulty";
    vfs_->pAppData = real;
    vfs_->xOpen = Open;
    vfs_->xDelete = Delete;
    vfs_->xAccess = Access;
    vfs_->xFullPathname = FullPathname;
    vfs_->xDlOpen = DlOpen;
    vfs_->xDlError = DlError;
    vfs_->xDlSym = DlSym;
    vfs_->xDlClose = DlClose;
    vfs_->xRandomness = Randomness;
    vfs_->xSleep = Sleep;
    vfs_->xCurrentTime = CurrentTime;
    vfs_->xGetLastError = LastError;
    vfs_->xCurrentTimeInt64 = CurrentTimeInt64;
    full = false;
    refused = 0;
    // The 1 makes this the default layer. It must come after the lookup above, which would
    // otherwise find the wrapper itself and forward calls in a circle.
    sqlite3_vfs_register(vfs_, 1);
}

FaultyVfs::~FaultyVfs() {
    full = false;
    sqlite3_vfs_unregister(vfs_);
    delete vfs_;
}

}  // namespace qxtest
