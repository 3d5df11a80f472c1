/*
 * Keeps the labor entries of mothers in a table where a save adds a row instead of overwriting
 * one. The current entry has PREVIOUS 0 or Null, replaced ones have 1, and revoked ones carry an X
 * before the mother's number, so lookups by number miss them. SaveLabor and RevokeLabor first
 * compare the current rows with those the window read, inside the same transaction as their
 * writes.
 */
#include "dr_records/LaborRecord.h"

#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "services/Globals.h"
#include "services/checks/SaveChecks.h"

namespace dr_records {

namespace {

// The columns that tell one labor entry from another, in the order kept.
const char *const kEntryColumns = "STARTEDLABOR, ENDLABOR, TRANSDATE, USERID, HOSTNAME";
// The rows are compared as ordered lists, so both reads need the same order.
const char *const kEntryOrder = " ORDER BY TRANSDATE, STARTEDLABOR";

// Inside the save's transaction: the mother's current rows are still those read.
void requireLaborAsRead(db::Connection &connection, const QString &idNum, const LaborAsRead &asRead)
{
    const QStringList now = ReadCurrentLabor(connection, idNum, ReadFor::Save);
    // Two empty lists are equal, so a first labor entry passes when the mother still has no
    // current row.
    if (now == asRead.currentRows)
        return;
    const QString record = possessive(asRead.motherLastName) + QStringLiteral(" labor record");
    // requireStillAsRead throws on false, so the query below runs only when current rows remain to
    // name who saved them.
    if (now.isEmpty()) {
        db::requireStillAsRead(connection, false,
                               db::changedMeanwhileMessage(record + QStringLiteral(" was revoked")));
    }
    const db::Recordset by = connection.query(
        QStringLiteral("SELECT TOP 1 USERID FROM STATION..TBMOTHERLABOR WHERE IDNUM = ? AND ISNULL(PREVIOUS,0) = 0 "
                       "ORDER BY TRANSDATE DESC, STARTEDLABOR DESC"),
        {idNum});
    db::requireStillAsRead(connection, false,
                           db::changedMeanwhileMessage(record + QStringLiteral(" was saved"),
                                                       EmployeeLastName(by.text(QStringLiteral("USERID")))));
}

} // namespace

// Only current entries without an end count. The X test leaves out the rows RevokeLabor has
// renamed, which would otherwise keep the alert on.
const char *const LaborAlertStatement =
    "SELECT TOP 1 1 FROM STATION..TBMOTHERLABOR WHERE ISNULL(ENDLABOR,'')='' AND ISNULL(PREVIOUS,0)= 0 "
    "and idnum  not like 'X%'";

bool IsAnyMotherInLabor(db::Connection &connection)
{
    return !connection.query(QString::fromLatin1(LaborAlertStatement)).isEmpty();
}

std::optional<LaborData> CurrentLabor(db::Connection &connection, const QString &idNum)
{
    // Should several current rows exist, the one with the highest LaborID is taken.
    db::Recordset rs = connection.query(
        QStringLiteral("SELECT STARTEDLABOR,ENDLABOR FROM STATION..TBMOTHERLABOR WHERE IDNUM = ? "
                       "and ISNULL(PREVIOUS,0) = 0 ORDER BY LaborID DESC"),
        {idNum});
    if (rs.eof())
        return std::nullopt;
    LaborData data;
    data.started = rs.dateTime(QStringLiteral("STARTEDLABOR"));
    // A Null end leaves ended unset, which marks the labor as still going on.
    if (!rs.isNull(QStringLiteral("ENDLABOR")))
        data.ended = rs.dateTime(QStringLiteral("ENDLABOR"));
    return data;
}

bool HasLaborRows(db::Connection &connection, const QString &idNum)
{
    // PREVIOUS is not tested, so replaced entries count too; revoked ones do not, since their
    // number has changed.
    return !connection.query(QStringLiteral("SELECT TOP 1 1 FROM STATION..TBMOTHERLABOR WHERE IDNUM = ?"), {idNum})
                .isEmpty();
}

QStringList ReadCurrentLabor(db::Connection &connection, const QString &idNum, ReadFor purpose)
{
    return readRowsAsText(connection, purpose, QLatin1String(kEntryColumns), QStringLiteral("STATION..TBMOTHERLABOR"),
                          QStringLiteral("WHERE IDNUM = ? AND ISNULL(PREVIOUS,0) = 0") + QLatin1String(kEntryOrder),
                          {idNum});
}

QHash<QString, QStringList> ReadMothersInLabor(db::Connection &connection)
{
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT IDNUM, ") + QLatin1String(kEntryColumns)
            + QStringLiteral(" FROM STATION..TBMOTHERLABOR WHERE ENDLABOR IS NULL AND ISNULL(PREVIOUS,0) = 0 "
                             "AND IDNUM NOT LIKE 'X%'")
            + QLatin1String(kEntryOrder));
    QHash<QString, QStringList> mothers;
    // Text starts at column 1 because column 0, the mother's number, is the key; a mother with two
    // open entries gets both under that one key, in query order.
    for (int r = 0; r < rs.rowCount(); ++r)
        mothers[rs.textAt(r, 0)] << rowAsText(rs, r, 1);
    return mothers;
}

void SaveLabor(db::Connection &connection, const QString &idNum, const LaborData &labor, const QString &userId,
               const LaborAsRead &asRead)
{
    if (idNum.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("No patient was chosen."));
    db::Transaction transaction(connection);
    requireLaborAsRead(connection, idNum, asRead);
    // A mother discharged meanwhile is not tagged as in labor: the alert
    // would blink for her. Ending her labor stays open to every workstation.
    if (!labor.ended)
        requireStillAdmitted(connection, idNum, asRead.motherLastName);
    // The old rows must be marked before the insert; the other way round, the new row would be
    // marked as previous too and the mother would have no current entry.
    connection.execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET PREVIOUS = 1 WHERE IDNUM = ?"), {idNum});
    // An unset end is stored as Null, the state in which the alert and ReadMothersInLabor count
    // the mother as in labor.
    connection.execute(
        QStringLiteral("INSERT INTO STATION..TBMOTHERLABOR (IDNUM,STARTEDLABOR,ENDLABOR,TRANSDATE,USERID,HOSTNAME,PREVIOUS) "
                       "VALUES (?,?,?,getdate(),?,HOST_NAME(),0)"),
        {idNum, labor.started, labor.ended ? QVariant(*labor.ended) : QVariant(), userId});
    transaction.commit();
}

int RevokeLabor(db::Connection &connection, const QString &idNum, const LaborAsRead &asRead)
{
    // A blank number revokes nothing and returns 0, whereas SaveLabor throws for it.
    if (idNum.trimmed().isEmpty())
        return 0;
    db::Transaction transaction(connection);
    requireLaborAsRead(connection, idNum, asRead);
    // Number 600011 becomes X600011 on all of the mother's rows, replaced ones included, so no
    // older entry is left under her number. The returned count therefore covers more than the
    // current entry.
    const int revoked = connection.execute(
        QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET IDNUM = CONCAT('X', IDNUM) WHERE IDNUM = ?"), {idNum});
    transaction.commit();
    return revoked;
}

} // namespace dr_records
