#include "dr_records/LaborRecord.h"

#include "platform/db/Connection.h"

namespace dr_records {

const char *const LaborAlertStatement =
    "SELECT TOP 1 1 FROM STATION..TBMOTHERLABOR WHERE ISNULL(ENDLABOR,'')='' AND ISNULL(PREVIOUS,0)= 0 "
    "and idnum  not like 'X%'";

bool IsAnyMotherInLabor(db::Connection &connection)
{
    return !connection.query(QString::fromLatin1(LaborAlertStatement)).isEmpty();
}

std::optional<LaborData> CurrentLabor(db::Connection &connection, const QString &idNum)
{
    db::Recordset rs = connection.query(
        QStringLiteral("SELECT STARTEDLABOR,ENDLABOR FROM STATION..TBMOTHERLABOR WHERE IDNUM = ? "
                       "and ISNULL(PREVIOUS,0) = 0 ORDER BY LaborID DESC"),
        {idNum});
    if (rs.eof())
        return std::nullopt;
    LaborData data;
    data.started = rs.dateTime(QStringLiteral("STARTEDLABOR"));
    if (!rs.isNull(QStringLiteral("ENDLABOR")))
        data.ended = rs.dateTime(QStringLiteral("ENDLABOR"));
    return data;
}

bool HasLaborRows(db::Connection &connection, const QString &idNum)
{
    return !connection.query(QStringLiteral("SELECT TOP 1 1 FROM STATION..TBMOTHERLABOR WHERE IDNUM = ?"), {idNum})
                .isEmpty();
}

void SaveLabor(db::Connection &connection, const QString &idNum, const LaborData &labor, const QString &userId)
{
    if (idNum.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("No patient was chosen."));
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET PREVIOUS = 1 WHERE IDNUM = ?"), {idNum});
    connection.execute(
        QStringLiteral("INSERT INTO STATION..TBMOTHERLABOR (IDNUM,STARTEDLABOR,ENDLABOR,TRANSDATE,USERID,HOSTNAME,PREVIOUS) "
                       "VALUES (?,?,?,getdate(),?,HOST_NAME(),0)"),
        {idNum, labor.started, labor.ended ? QVariant(*labor.ended) : QVariant(), userId});
    transaction.commit();
}

int RevokeLabor(db::Connection &connection, const QString &idNum)
{
    if (idNum.trimmed().isEmpty())
        return 0;
    return connection.execute(
        QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET IDNUM = CONCAT('X', IDNUM) WHERE IDNUM = ?"), {idNum});
}

} // namespace dr_records
