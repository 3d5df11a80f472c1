/*
 * Checks, creates and names the files behind the embedded SQLite databases, before SQLite itself
 * opens them. Existing files are vetted one at a time, while new ones are claimed as a set, so
 * that a failure part-way takes back what the same call made. Session files carry host and process
 * id in their names, which lets a later start on that host clear away those of ended processes.
 * Failures are thrown as DbError.
 */
#include "DatabaseFiles.h"

#include "Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace db::files {

namespace {

// `cause` completes the sentence begun here. Both values go into one arg() call, so a "%2" inside
// a path is left as it is.
DbError fileError(const QString &path, const QString &cause)
{
    return DbError(QStringLiteral("The database file %1 %2").arg(QDir::toNativeSeparators(path), cause),
                   DbError::Kind::DatabaseFile);
}

// Replacing everything else, hyphens included, keeps "-" free as the separator in session names
// and wildcards out of the file filter: "ward-pc.1" becomes "ward_pc_1".
QString hostPart()
{
    QString host = QSysInfo::machineHostName();
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return host.isEmpty() ? QStringLiteral("host") : host;
}

bool processAlive(qint64 pid)
{
#ifdef Q_OS_UNIX
    // Signal 0 delivers nothing and only tests the process; EPERM means it exists but belongs to
    // another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true;   // never removes another process's file where it cannot tell
#endif
}

void removeFilesOfEndedProcesses(const QDir &sessions, const QString &host)
{
    static const QRegularExpression name(QStringLiteral("^(.+)-(\\d+)-\\d+\\.db$"));
    for (const QString &file : sessions.entryList({host + QStringLiteral("-*.db")}, QDir::Files)) {
        const auto m = name.match(file);
        // "ward_pc-412-3.db" gives host "ward_pc" and process 412. The host must match exactly,
        // since a process id means nothing on another machine.
        if (m.hasMatch() && m.captured(1) == host && !processAlive(m.captured(2).toLongLong()))
            QFile::remove(sessions.filePath(file));
    }
}

} // namespace

QString databaseFile(const QString &dataFolder, const QString &database)
{
    return QDir(dataFolder).filePath(database + QStringLiteral(".db"));
}

QStringList databaseFiles(const QString &dataFolder)
{
    QStringList paths;
    for (const QString &database : hospitalDatabases())
        paths << databaseFile(dataFolder, database);
    return paths;
}

void checkDatabaseFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw fileError(path, QStringLiteral("is missing."));
    if (!info.isFile())
        throw fileError(path, QStringLiteral("is not a file."));
    QFile file(path);
    // ReadWrite would create a missing file, so the existence check has to come first.
    if (!file.open(QIODevice::ReadWrite))
        throw fileError(path, QStringLiteral("cannot be opened for reading and writing: %1.").arg(file.errorString()));
    // SQLite would accept an empty file as a new database without tables.
    if (file.size() == 0)
        throw fileError(path, QStringLiteral("is empty."));
    static const QByteArray header("SQLite format 3", 16);   // with its closing zero byte
    if (file.read(header.size()) != header)
        throw fileError(path, QStringLiteral("is damaged: it is not a database file."));
}

void createNewFiles(const QString &dataFolder, const QStringList &paths)
{
    const QString shown = QDir::toNativeSeparators(dataFolder);
    if (!QDir().mkpath(dataFolder))
        throw DbError(QStringLiteral("Cannot create the data folder %1.").arg(shown));
    QStringList present;
    for (const QString &path : paths)
        if (QFileInfo::exists(path))
            present << QFileInfo(path).fileName();
    QStringList made;
    for (const QString &path : paths) {
        if (!present.isEmpty())
            break;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {   // never one that appeared meanwhile
            made << path;
            continue;
        }
        // The file is still absent, so the open failed for another reason than a name already
        // taken.
        if (!QFileInfo::exists(path)) {
            removeWithJournals(made);
            throw DbError(QStringLiteral("Cannot create the database file %1: %2.")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
        }
        present << QFileInfo(path).fileName();
    }
    if (!present.isEmpty()) {
        // `made` lists only files this call created, so the ones found present stay untouched.
        removeWithJournals(made);
        throw DbError(QStringLiteral("The data folder %1 already holds %2; nothing was created.")
                          .arg(shown, present.join(QStringLiteral(", "))),
                      DbError::Kind::DatabaseFile);
    }
}

void removeWithJournals(const QStringList &paths)
{
    for (const QString &path : paths) {
        QFile::remove(path);
        // SQLite could play a leftover journal back into a later database of the same name.
        QFile::remove(path + QStringLiteral("-journal"));
    }
}

QString existingFileUri(const QString &path)
{
    // Full encoding keeps a "?" or "#" in a folder name from ending the path; mode=rw opens
    // without creating.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + QStringLiteral("?mode=rw");
}

QString newSessionFile(const QString &dataFolder)
{
    const QDir sessions(QDir(dataFolder).filePath(QStringLiteral("sessions")));
    if (!QDir().mkpath(sessions.path()))
        throw DbError(QStringLiteral("Cannot write in the data folder %1.").arg(QDir::toNativeSeparators(dataFolder)));
    const QString host = hostPart();
    removeFilesOfEndedProcesses(sessions, host);
    static int next = 0;
    const QString prefix = QStringLiteral("%1-%2-").arg(host).arg(QCoreApplication::applicationPid());
    QString path;
    // Skips names still on disk, such as those of an earlier process with the same id. The file
    // itself is not created here.
    do
        path = sessions.filePath(prefix + QString::number(++next) + QStringLiteral(".db"));
    while (QFileInfo::exists(path));
    return path;
}

} // namespace db::files
