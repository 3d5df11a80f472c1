/*
 * Puts a thin layer between SQLite and its real file system and adds up the time the main thread
 * spends in file calls, syncs and lock waits. countWaits() registers the layer as the default;
 * from then on vfsOpen gives each file a method table whose entries forward to the real file, some
 * of them through timed(). A lock wait spans several calls, so xLock keeps it in globals until
 * endWait() books it. Those globals have no mutex: only the thread that called countWaits()
 * changes the counters, and waitTimesSoFar() belongs on that thread too. A stretch is measured as
 * the difference of two snapshots.
 */
#include "WaitTimes.h"

#include "Measure.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace bench {

namespace {

sqlite3_vfs *realVfs = nullptr;
// Until countWaits() sets it, this id equals that of no running thread, so nothing is counted.
std::thread::id mainThread;
WaitTimes counted;

// The lock wait under way: the file whose lock was refused, the lock's
// level, since when. SQLite may let go of the file's lower locks between
// its tries (a transaction's beginning does): the wait ends only when the
// lock refused is taken.
sqlite3_file *waitingFile = nullptr;
// Means something only while waitingFile is set; it keeps its old value after a wait ends.
int waitingLevel = 0;
double waitStartMs = 0, waitStartCpuMs = 0;

// The steady clock never jumps when the system time is changed, so differences cannot turn
// negative.
double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool counting() { return std::this_thread::get_id() == mainThread; }

struct CountedFile {
    // Must stay the first member: SQLite holds a pointer to it, which real() casts back to the
    // whole struct.
    sqlite3_file base;
    sqlite3_file *real;   // follows this struct in the same allocation
};

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<CountedFile *>(f)->real; }

// Times `call` into `ms` and `calls` (main thread only).
template <class Call>
int timed(double &ms, int &calls, Call call)
{
    // Other threads get the plain call, which keeps them off the unguarded counters. On the main
    // thread failed calls count as well, and the result code passes through unchanged.
    if (!counting())
        return call();
    const double start = nowMs();
    const int rc = call();
    ms += nowMs() - start;
    ++calls;
    return rc;
}

void endWait(sqlite3_file *f)
{
    // A lock taken on another file, or with no wait under way, changes nothing.
    if (waitingFile != f)
        return;
    counted.lockWaitMs += nowMs() - waitStartMs;
    counted.lockWaitCpuMs += threadCpuMs() - waitStartCpuMs;
    ++counted.lockWaits;
    waitingFile = nullptr;
}

int xClose(sqlite3_file *f)
{
    // A wait that was given up ends here at the latest. Otherwise waitingFile would point to
    // released memory, and a new file at the same address could be taken for the waiting one.
    if (counting())
        endWait(f);
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 at)
{
    return timed(counted.fileMs, counted.fileCalls, [&] { return real(f)->pMethods->xRead(real(f), buf, n, at); });
}
int xWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 at)
{
    return timed(counted.fileMs, counted.fileCalls, [&] { return real(f)->pMethods->xWrite(real(f), buf, n, at); });
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return timed(counted.fileMs, counted.fileCalls, [&] { return real(f)->pMethods->xTruncate(real(f), size); });
}
int xSync(sqlite3_file *f, int flags)
{
    // Syncs have their own counters, so the cost of a commit reaching the disk stays apart from
    // fileMs.
    return timed(counted.syncMs, counted.syncs, [&] { return real(f)->pMethods->xSync(real(f), flags); });
}
// Forwarded without timing, as are the other calls below that do not use timed(); their time shows
// in no counter.
int xFileSize(sqlite3_file *f, sqlite3_int64 *size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file *f, int level)
{
    const int rc = real(f)->pMethods->xLock(real(f), level);
    if (!counting())
        return rc;
    // Only the first refusal starts the clock. Refused at 100 ms, refused again at 105 and taken
    // at 112 gives one wait of 12 ms. If RESERVED (2) was refused, taking SHARED (1) leaves the
    // wait running.
    if (rc == SQLITE_BUSY && !waitingFile) {
        waitingFile = f;
        waitingLevel = level;
        waitStartMs = nowMs();
        waitStartCpuMs = threadCpuMs();
    } else if (rc == SQLITE_OK && level >= waitingLevel) {
        endWait(f);
    }
    return rc;
}
int xUnlock(sqlite3_file *f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file *f, int op, void *arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file *f, int page, int size, int extend, void volatile **p)
{
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
}
// Locks of the write-ahead log's shared memory pass here, so a refusal of one starts no lock wait.
int xShmLock(sqlite3_file *f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void xShmBarrier(sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file *f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file *f, sqlite3_int64 at, int n, void **p) { return real(f)->pMethods->xFetch(real(f), at, n, p); }
int xUnfetch(sqlite3_file *f, sqlite3_int64 at, void *p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

// The entries are matched by position. Version 3 tells SQLite that the shared memory and fetch
// methods are present, so none may be left out.
const sqlite3_io_methods countedMethods = {
    3,           xClose,      xRead,         xWrite,   xTruncate, xSync,   xFileSize,
    xLock,       xUnlock,     xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
    xShmMap,     xShmLock,    xShmBarrier,   xShmUnmap, xFetch,   xUnfetch,
};

int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *file = reinterpret_cast<CountedFile *>(f);
    // The real file's object starts right behind this struct, in the room countWaits() reserves
    // through the size it registers.
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    file->base.pMethods = nullptr;
    const int rc = timed(counted.fileMs, counted.fileCalls,
                         [&] { return realVfs->xOpen(realVfs, name, file->real, flags, outFlags); });
    // SQLite calls xClose whenever the method table is set, even after a failed open. Following
    // the real file here, and not rc, gets that file closed exactly when it needs to be.
    if (file->real->pMethods)
        file->base.pMethods = &countedMethods;
    return rc;
}
int vfsDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    // The real file system is handed its own object, not the wrapper SQLite passed in, because its
    // functions may read their private data from it.
    return timed(counted.fileMs, counted.fileCalls, [&] { return realVfs->xDelete(realVfs, name, syncDir); });
}
int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return timed(counted.fileMs, counted.fileCalls, [&] { return realVfs->xAccess(realVfs, name, flags, out); });
}
int vfsFullPathname(sqlite3_vfs *, const char *name, int n, char *out) { return realVfs->xFullPathname(realVfs, name, n, out); }
void *vfsDlOpen(sqlite3_vfs *, const char *name) { return realVfs->xDlOpen(realVfs, name); }
void vfsDlError(sqlite3_vfs *, int n, char *out) { realVfs->xDlError(realVfs, n, out); }
void (*vfsDlSym(sqlite3_vfs *, void *h, const char *symbol))(void) { return realVfs->xDlSym(realVfs, h, symbol); }
void vfsDlClose(sqlite3_vfs *, void *h) { realVfs->xDlClose(realVfs, h); }
int vfsRandomness(sqlite3_vfs *, int n, char *out) { return realVfs->xRandomness(realVfs, n, out); }
// Not timed: a sleep between two tries for a lock already lies inside the lock wait under way.
int vfsSleep(sqlite3_vfs *, int us) { return realVfs->xSleep(realVfs, us); }
int vfsCurrentTime(sqlite3_vfs *, double *t) { return realVfs->xCurrentTime(realVfs, t); }
int vfsGetLastError(sqlite3_vfs *, int n, char *out) { return realVfs->xGetLastError(realVfs, n, out); }
int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *t) { return realVfs->xCurrentTimeInt64(realVfs, t); }
int vfsSetSystemCall(sqlite3_vfs *, const char *name, sqlite3_syscall_ptr p) { return realVfs->xSetSystemCall(realVfs, name, p); }
sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs *, const char *name) { return realVfs->xGetSystemCall(realVfs, name); }
const char *vfsNextSystemCall(sqlite3_vfs *, const char *name) { return realVfs->xNextSystemCall(realVfs, name); }

// SQLite keeps a pointer to this after registration, so it must live as long as the process uses
// SQLite.
sqlite3_vfs countedVfs;

} // namespace

void countWaits()
{
    // A second call would find the counting layer as the default and make it forward to itself
    // without end.
    if (realVfs)
        return;
    sqlite3_initialize();
    realVfs = sqlite3_vfs_find(nullptr);
    // Older versions lack some of the functions forwarded above. Nothing is registered then, and
    // all counters stay zero.
    if (!realVfs || realVfs->iVersion < 3)
        return;
    // Whichever thread calls this is the one measured.
    mainThread = std::this_thread::get_id();
    countedVfs = sqlite3_vfs{3,
                             int(sizeof(CountedFile)) + realVfs->szOsFile,
                             realVfs->mxPathname,
                             nullptr,
                             "bench-counted",
                             nullptr,
                             vfsOpen,
                             vfsDelete,
                             vfsAccess,
                             vfsFullPathname,
                             vfsDlOpen,
                             vfsDlError,
                             vfsDlSym,
                             vfsDlClose,
                             vfsRandomness,
                             vfsSleep,
                             vfsCurrentTime,
                             vfsGetLastError,
                             vfsCurrentTimeInt64,
                             vfsSetSystemCall,
                             vfsGetSystemCall,
                             vfsNextSystemCall};
    // The 1 makes it the default. Connections already open keep the file system they were opened
    // with.
    sqlite3_vfs_register(&countedVfs, 1);
}

WaitTimes waitTimesSoFar()
{
    // The running wait is added to the copy only, since endWait() later books it whole. For a wait
    // from 100 to 112 ms, a snapshot at 106 shows 6 ms and one after the end 12, so their
    // difference is the remaining 6. lockWaits rises only at the end.
    WaitTimes now = counted;
    if (waitingFile) {   // a wait under way counts up to now
        now.lockWaitMs += nowMs() - waitStartMs;
        now.lockWaitCpuMs += threadCpuMs() - waitStartCpuMs;
    }
    return now;
}

} // namespace bench
