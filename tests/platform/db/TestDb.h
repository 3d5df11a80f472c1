/*
 * Gives each database test its own files and connection, so no test sees another's rows. An
 * EmbeddedSet writes the schema and procedure scripts into one temporary folder and has the
 * databases created from them in a second. EmbeddedTest builds such a set before each test and
 * takes over its connection, while open() adds further connections to the same data, which tests
 * use as other workstations. The query helpers reach the database through the virtual
 * connection(), so they follow whatever conn holds at that moment.
 */
#pragma once

// A throw-away set of embedded databases built from a tiny schema written
// into a temporary scripts folder.

#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dbtest {

// Makes missing folders and replaces an existing file. ASSERT_TRUE needs a void function and
// leaves only this one: after a failed open the test is marked failed, but the caller carries on.
inline void writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text.toUtf8());
}

// The scripts, the data folder and one open connection.
class EmbeddedSet {
public:
    EmbeddedSet()
    {
        // With the CI collation and the unique index, the codes 'a' and 'A' are one note. The Slip
        // counter starts at 0, so its value shows how many increments were kept: 4 after four
        // stations saved.
        writeFile(scripts("schema/STATION/01-notes.sql"), QStringLiteral(
            "-- Notes of the tests; the unique code tests the collation.\n"
            "CREATE TABLE STATION..tbNote (\n"
            "    NoteID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
            "    Code TEXT COLLATE CI,\n"
            "    Body TEXT COLLATE CI,\n"
            "    NoteDate TEXT,\n"
            "    Amount REAL\n"
            ");\n"
            "CREATE UNIQUE INDEX ux_tbNote_Code ON STATION..tbNote(Code);\n"
            "CREATE TABLE STATION..tbCounter (Name TEXT COLLATE CI PRIMARY KEY, Value INTEGER);\n"
            "INSERT INTO STATION..tbCounter (Name, Value) VALUES ('Slip', 0);\n"));
        writeFile(scripts("schema/PATIENT_DATA/01-patients.sql"), QStringLiteral(
            "CREATE TABLE PATIENT_DATA..tbPatient (IDNum TEXT COLLATE CI PRIMARY KEY, LastName TEXT COLLATE CI, Admitted TEXT);\n"));
        // @Amount is used more than once and @code differs in case from the heading, so one value
        // has to reach several places.
        writeFile(scripts("procedures/STATION/sp_AddNote.sql"), QStringLiteral(
            "-- params: @Code, @Body, @Amount\n"
            "-- Adds a note and returns it; the body may hold anything.\n"
            "INSERT INTO STATION..tbNote (Code, Body, Amount) VALUES (@Code, @Body, @Amount);\n"
            "SELECT Code, Body, Amount,\n"
            "       CASE WHEN @Amount IS NULL THEN 'none' ELSE 'some' END AS AmountState\n"
            "  FROM STATION..tbNote WHERE Code = @code;\n"));
        // The second insert breaks the unique index, so the script fails after its first statement
        // has already written.
        writeFile(scripts("procedures/STATION/sp_FailAfterInsert.sql"), QStringLiteral(
            "-- params: @Code\n"
            "INSERT INTO STATION..tbNote (Code) VALUES (@Code);\n"
            "INSERT INTO STATION..tbNote (Code) VALUES (@Code);\n"));
        writeFile(scripts("procedures/STATION/sp_CountNotes.sql"), QStringLiteral(
            "-- params: @Code\n"
            "-- Reads only: how many notes, and those of one code.\n"
            "SELECT COUNT(*) AS Notes FROM STATION..tbNote;\n"
            "SELECT Code, (SELECT COUNT(*) FROM STATION..tbNote) AS Notes FROM STATION..tbNote WHERE Code = @Code;\n"));
        // It reads before it writes, and the last statement ends without a semicolon.
        writeFile(scripts("procedures/PATIENT_DATA/sp_SelectThenUpdate.sql"), QStringLiteral(
            "-- params: @ID\n"
            "SELECT IDNum, LastName FROM PATIENT_DATA..tbPatient WHERE IDNum = @ID;\n"
            "UPDATE PATIENT_DATA..tbPatient SET LastName = 'Seen' WHERE IDNum = @ID\n"));
        // Comes last because the schema scripts must be in the folder when the databases are
        // created.
        conn = db::Connection::createEmbedded(m_data.path(), m_scripts.path());
    }

    // Works from the two folders alone, so it still serves after conn has been moved away. The
    // caller owns the connection and must drop it before the set goes.
    std::unique_ptr<db::Connection> open() const
    {
        return db::Connection::openEmbedded(m_data.path(), m_scripts.path());
    }

    QString scripts(const QString &relative) const { return QDir(m_scripts.path()).filePath(relative); }
    QString dataFolder() const { return m_data.path(); }

    QTemporaryDir m_scripts;
    QTemporaryDir m_data;
    // Declared after the folders so that it is destroyed first: the connection closes before its
    // files are removed.
    std::unique_ptr<db::Connection> conn;
};

// Helpers on a connection.
class Queries {
protected:
    virtual db::Connection &connection() = 0;
    virtual ~Queries() = default;

    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        db::Recordset rs = connection().query(sql, params);
        // value(0) would throw without a row. An invalid result can therefore mean no row or a
        // NULL.
        if (rs.isEmpty())
            return QVariant();
        return rs.value(0);
    }

    // The text goes in right after FROM, so it may carry a condition, as in "STATION..tbNote WHERE
    // Code = ?" with the value in params.
    int count(const QString &tableWhere, const QVariantList &params = {})
    {
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tableWhere, params).toLongLong());
    }
};

// A fresh set of databases per test.
class EmbeddedTest : public ::testing::Test, protected Queries {
protected:
    void SetUp() override
    {
        set = std::make_unique<EmbeddedSet>();
        // From here set->conn is null and the fixture's conn is the one to use; the set stays
        // alive for its folders.
        conn = std::move(set->conn);
    }

    // A test that resets conn must assign a new one before it calls scalar or count.
    db::Connection &connection() override { return *conn; }
    std::unique_ptr<db::Connection> open() const { return set->open(); }
    QString scripts(const QString &relative) const { return set->scripts(relative); }
    QString dataFolder() const { return set->dataFolder(); }

    std::unique_ptr<EmbeddedSet> set;
    // Kept after set, so it closes before the set removes the folders.
    std::unique_ptr<db::Connection> conn;
};

} // namespace dbtest
