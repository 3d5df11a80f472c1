#pragma once

// The files of the embedded default: the hospital databases of a data folder
// and each connection's own `main` database.

#include <QString>
#include <QStringList>

namespace db::files {

// `<dataFolder>/<DB>.db`, and that of each of the ten hospital databases.
QString databaseFile(const QString &dataFolder, const QString &database);
QStringList databaseFiles(const QString &dataFolder);

// Throws DbError (Kind::DatabaseFile) naming the file and the cause when it
// is missing, cannot be opened for reading and writing, is empty or is not a
// database. Creates nothing.
void checkDatabaseFile(const QString &path);

// Creates the (empty) files of a new set of databases in `dataFolder`, made
// when absent. Throws DbError (Kind::DatabaseFile) and creates nothing when
// any of them exists already: an existing database is never replaced.
void createNewFiles(const QString &dataFolder, const QStringList &paths);
// Removes the files and any journal beside them.
void removeWithJournals(const QStringList &paths);

// An SQLite URI for an existing file that SQLite may not create ("mode=rw").
QString existingFileUri(const QString &path);

// A new, unique path for a connection's `main` database in
// `<dataFolder>/sessions/` (the folder is made when absent). The main files
// that ended processes of this machine left there are removed first; their
// super-journals stay, SQLite removes them once it has recovered the
// databases they name.
QString newSessionFile(const QString &dataFolder);

} // namespace db::files
