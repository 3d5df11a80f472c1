#pragma once

// Where a stretch's wall time goes besides the processor. The kernel says
// how long the thread waited for a processor (Measure.h); the rest of the
// time off the processor is the thread blocked, and these counters say on
// what, from the database's own file calls: the waits for another
// workstation's lock (from the lock refused to the lock taken: SQLite's busy
// handler sleeping or painting between its tries) and the disk (each file's
// sync at a commit, and the reads, writes, opens and deletes of its files
// and journals). Installed as SQLite's default file system before the first
// connection opens; counted on the main thread only.

namespace bench {

struct WaitTimes {
    double lockWaitMs = 0;      // wall time from a lock refused to the lock taken
    double lockWaitCpuMs = 0;   // ... of it on the processor (the busy handler's own work)
    int lockWaits = 0;
    double syncMs = 0;          // in the files' syncs
    int syncs = 0;
    double fileMs = 0;          // in the other file calls (read, write, open, delete, truncate)
    int fileCalls = 0;

    WaitTimes operator-(const WaitTimes &o) const
    {
        return {lockWaitMs - o.lockWaitMs, lockWaitCpuMs - o.lockWaitCpuMs, lockWaits - o.lockWaits,
                syncMs - o.syncMs,         syncs - o.syncs,                 fileMs - o.fileMs,
                fileCalls - o.fileCalls};
    }
};

// Makes the counting file system SQLite's default (once, before any connection opens).
void countWaits();
// The main thread's counters so far.
WaitTimes waitTimesSoFar();

} // namespace bench
