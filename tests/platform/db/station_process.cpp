// A workstation in a process of its own, started by the tests that need
// several processes on one data folder or a process that dies mid-save.
//
//   db_station_process <scripts> <data> save <tag> <hold ms>
//       opens the folder, prints "started", then in one transaction adds 1 to
//       STATION..tbCounter, writes a note and a patient named <tag> (holding
//       the transaction <hold ms> long), commits and prints "saved".
//   db_station_process <scripts> <data> crash <tag> <point>
//       writes a note and a patient named <tag> in one transaction and kills
//       itself (SIGKILL) at <point>: "statement" (after the note, before the
//       patient), "write:<file>" (the first write into <file> while
//       committing) or "delete:<file>" (when the commit deletes <file>).
//   db_station_process <scripts> <data> hold <tag> <statement>
//       opens the folder, takes the write lock (BEGIN IMMEDIATE), runs
//       <statement> with <tag> bound to its `?`, prints "holding" and keeps
//       the lock until a line comes on its input: "commit" commits and
//       prints "saved", anything else (or the input's end) rolls back.

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace {

// A VFS over the default one that kills the process at a chosen file
// operation, so that a commit can be cut between two of its file writes.
struct KillPoint {
    bool afterFirstStatement = false;
    bool armed = false;     // while committing
    QByteArray writeInto;   // file name suffix, e.g. "/PATIENT_DATA.db"
    QByteArray deleting;
};
KillPoint killPoint;
sqlite3_vfs *realVfs = nullptr;
sqlite3_vfs killVfs;
sqlite3_io_methods killMethods;

struct KillFile {
    sqlite3_file base;
    sqlite3_file *real;
    char name[512];
};

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<KillFile *>(f)->real; }

bool endsWith(const char *name, const QByteArray &suffix)
{
    return !suffix.isEmpty() && name && QByteArray(name).endsWith(suffix);
}

int killClose(sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); }
int killRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int killWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    if (killPoint.armed && endsWith(reinterpret_cast<KillFile *>(f)->name, killPoint.writeInto))
        std::raise(SIGKILL);
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int killTruncate(sqlite3_file *f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int killSync(sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int killFileSize(sqlite3_file *f, sqlite3_int64 *s) { return real(f)->pMethods->xFileSize(real(f), s); }
int killLock(sqlite3_file *f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int killUnlock(sqlite3_file *f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int killCheckReserved(sqlite3_file *f, int *r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int killFileControl(sqlite3_file *f, int op, void *a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int killSectorSize(sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); }
int killDeviceCharacteristics(sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int killOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *file = reinterpret_cast<KillFile *>(f);
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    std::strncpy(file->name, name ? name : "", sizeof file->name - 1);
    file->name[sizeof file->name - 1] = 0;
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK ? &killMethods : nullptr;
    return rc;
}

int killDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    if (killPoint.armed && endsWith(name, killPoint.deleting))
        std::raise(SIGKILL);
    return realVfs->xDelete(realVfs, name, syncDir);
}

void installKillVfs()
{
    realVfs = sqlite3_vfs_find(nullptr);
    killVfs = *realVfs;
    killVfs.zName = "kill_point";
    killVfs.szOsFile = int(sizeof(KillFile)) + realVfs->szOsFile;
    killVfs.xOpen = killOpen;
    killVfs.xDelete = killDelete;
    killMethods = {};
    killMethods.iVersion = 1;   // no shared memory or memory maps: the databases keep a rollback journal
    killMethods.xClose = killClose;
    killMethods.xRead = killRead;
    killMethods.xWrite = killWrite;
    killMethods.xTruncate = killTruncate;
    killMethods.xSync = killSync;
    killMethods.xFileSize = killFileSize;
    killMethods.xLock = killLock;
    killMethods.xUnlock = killUnlock;
    killMethods.xCheckReservedLock = killCheckReserved;
    killMethods.xFileControl = killFileControl;
    killMethods.xSectorSize = killSectorSize;
    killMethods.xDeviceCharacteristics = killDeviceCharacteristics;
    sqlite3_vfs_register(&killVfs, 1);
}

void writeNoteAndPatient(db::Connection &c, const QString &tag)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Body) VALUES (?, ?)"), {tag, QStringLiteral("saved")});
    if (killPoint.afterFirstStatement)
        std::raise(SIGKILL);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, LastName) VALUES (?, ?)"), {tag, tag});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        QTextStream(stderr) << "usage: db_station_process <scripts> <data> save|crash|hold <tag> <hold ms|point|statement>\n";
        return 2;
    }
    const QString mode = args.at(3), tag = args.at(4), last = args.at(5);
    try {
        if (mode == QLatin1String("crash")) {
            if (last.startsWith(QLatin1String("write:")))
                killPoint.writeInto = "/" + last.mid(6).toUtf8();
            else if (last.startsWith(QLatin1String("delete:")))
                killPoint.deleting = "/" + last.mid(7).toUtf8();
            else
                killPoint.afterFirstStatement = last == QLatin1String("statement");
            installKillVfs();
            auto c = db::Connection::openEmbedded(args.at(2), args.at(1));
            db::Transaction t(*c);
            writeNoteAndPatient(*c, tag);
            killPoint.armed = true;
            t.commit();
            out << "committed without being killed\n";
            return 3;
        }
        if (mode == QLatin1String("hold")) {
            auto c = db::Connection::openEmbedded(args.at(2), args.at(1));
            db::Transaction t(*c);
            c->execute(last, {tag});
            out << "holding" << Qt::endl;
            if (QTextStream(stdin).readLine().trimmed() == QLatin1String("commit")) {
                t.commit();
                out << "saved" << Qt::endl;
            }
            return 0;
        }
        auto c = db::Connection::openEmbedded(args.at(2), args.at(1));
        c->setCommandTimeout(60);
        out << "started" << Qt::endl;
        db::Transaction t(*c);
        const int value = c->query(QStringLiteral("SELECT Value FROM STATION..tbCounter WHERE Name = 'Slip'")).number(0);
        QThread::msleep(last.toULong());
        c->execute(QStringLiteral("UPDATE STATION..tbCounter SET Value = ? WHERE Name = 'Slip'"), {value + 1});
        writeNoteAndPatient(*c, tag);
        t.commit();
        out << "saved" << Qt::endl;
        return 0;
    } catch (const db::DbError &e) {
        out << "failed: " << e.message() << Qt::endl;
        return 1;
    }
}
