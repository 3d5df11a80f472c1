// Opening a data folder: only existing databases are opened, a bad file is
// refused by name, nothing is ever created or replaced on the way, and the
// schema check takes no write lock when nothing is due.

#include "TestDb.h"

#include <QDirIterator>

#include <functional>
#include <vector>

#include <unistd.h>

using namespace db;

namespace {

QString fileOf(const QString &folder, const char *database)
{
    return QDir(folder).filePath(QString::fromLatin1(database) + QStringLiteral(".db"));
}

// Every entry below `folder` with its size. The `sessions` folder of the
// connections' own main files is no database and left out.
QStringList contents(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        if (!relative.startsWith(QLatin1String("sessions")))
            entries << QStringLiteral("%1 %2").arg(relative).arg(it.fileInfo().size());
    }
    entries.sort();
    return entries;
}

void overwrite(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(bytes);
}

// Opens and expects a refusal naming `path` and its cause, with the folder unchanged.
void expectRefused(const std::function<std::unique_ptr<Connection>()> &open, const QString &folder, const QString &path,
                   const QString &cause)
{
    const QStringList before = contents(folder);
    try {
        open();
        ADD_FAILURE() << "opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::DatabaseFile) << e.what();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.what();
        EXPECT_TRUE(e.message().contains(cause)) << e.what();
    }
    EXPECT_EQ(contents(folder), before) << "nothing created or changed";
}

struct BadFile {
    const char *label;
    const char *database;
    std::function<void(const QString &path)> spoil;
    const char *cause;
};

TEST(DataFolder, AMissingUnreadableOrDamagedFileIsRefusedByNameAndNothingIsCreated)
{
    const std::vector<BadFile> cases = {
        {"missing", "PATIENT_DATA", [](const QString &p) { QFile::remove(p); }, "is missing."},
        {"emptied", "LABORATORY", [](const QString &p) { QFile(p).resize(0); }, "is empty."},
        {"not a database", "BILLING",
         [](const QString &p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         },
         "is damaged: it is not a database file."},
        {"a folder in its place", "SCHEDULE",
         [](const QString &p) {
             QFile::remove(p);
             QDir().mkpath(p);
         },
         "is not a file."},
        {"damaged inside", "STATION",
         [](const QString &p) { overwrite(p, 100, QByteArray(200, '\xff')); },   // the table list's first page
         "cannot be used: database disk image is malformed"},
        {"no permission", "RADIOLOGY", [](const QString &p) { QFile::setPermissions(p, {}); },
         "cannot be opened for reading and writing"},
    };
    for (const BadFile &c : cases) {
        SCOPED_TRACE(c.label);
        if (QByteArray(c.label) == "no permission" && ::geteuid() == 0)
            continue;   // the superuser reads every file
        dbtest::EmbeddedSet set;
        set.conn.reset();
        const QString path = fileOf(set.dataFolder(), c.database);
        c.spoil(path);
        expectRefused([&] { return set.open(); }, set.dataFolder(), path, QString::fromLatin1(c.cause));
    }
}

TEST(DataFolder, AMistypedFolderCreatesNothing)
{
    dbtest::EmbeddedSet set;
    const QString scripts = set.m_scripts.path();

    const QString nowhere = QDir(set.dataFolder()).filePath(QStringLiteral("no/such/folder"));
    try {
        Connection::openEmbedded(nowhere, scripts);
        ADD_FAILURE() << "opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The data folder %1 does not exist.").arg(QDir::toNativeSeparators(nowhere)));
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(set.dataFolder()).filePath(QStringLiteral("no"))));

    QTemporaryDir empty;
    expectRefused([&] { return Connection::openEmbedded(empty.path(), scripts); }, empty.path(),
                  fileOf(empty.path(), "STATION"), QStringLiteral("is missing."));
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

TEST(DataFolder, CreatingNeverReplacesAnExistingDatabase)
{
    dbtest::EmbeddedSet set;
    set.conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('kept')"));
    set.conn.reset();
    const QString scripts = set.m_scripts.path();

    // All ten there, or only one of them: creation refuses and touches nothing.
    expectRefused([&] { return Connection::createEmbedded(set.dataFolder(), scripts); }, set.dataFolder(),
                  QStringLiteral("STATION.db"), QStringLiteral("already holds"));
    QTemporaryDir partial;
    QFile::copy(fileOf(set.dataFolder(), "PATIENT_DATA"), fileOf(partial.path(), "PATIENT_DATA"));
    expectRefused([&] { return Connection::createEmbedded(partial.path(), scripts); }, partial.path(),
                  QStringLiteral("PATIENT_DATA.db"), QStringLiteral("nothing was created"));

    auto reopened = set.open();
    EXPECT_EQ(reopened->query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNote WHERE Code = 'kept'")).number(0), 1);
    // A new folder is made and filled.
    QTemporaryDir parent;
    const QString fresh = QDir(parent.path()).filePath(QStringLiteral("new"));
    auto created = Connection::createEmbedded(fresh, scripts);
    EXPECT_EQ(created->query(QStringLiteral("SELECT Value FROM STATION..tbCounter")).number(0), 0);
}

class OpenWhileSaving : public dbtest::EmbeddedTest {};

TEST_F(OpenWhileSaving, OpeningTakesNoWriteLockUnlessASchemaChangeIsDue)
{
    {
        Transaction saving(*conn);   // another station is in the middle of a save
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('pending')"));
        auto other = open();
        EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNote")).number(0), 0);
        saving.commit();
    }

    // Tables, indexes and columns added to the scripts later are applied once;
    // after that opening is a reader again.
    dbtest::writeFile(scripts("schema/STATION/02-later.sql"),
                      QStringLiteral("CREATE TABLE STATION..tbLater (a TEXT COLLATE CI);\n"
                                     "CREATE INDEX ix_tbLater_a ON STATION..tbLater(a);\n"
                                     "ALTER TABLE STATION..tbNote ADD COLUMN Ward TEXT COLLATE CI;\n"
                                     "ALTER TABLE PATIENT_DATA..tbPatient ADD Bed TEXT COLLATE CI;\n"));
    open();
    Transaction saving(*conn);
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Ward) VALUES ('second', 'DR')"));
    auto other = open();
    EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbLater")).number(0), 0);
    EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE Bed IS NULL")).number(0), 0);
    saving.commit();
}

} // namespace
