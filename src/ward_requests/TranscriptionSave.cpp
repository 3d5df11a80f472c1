#include "ward_requests/TranscriptionSave.h"

#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"

namespace wardrequests {

QString takeAssessmentNumber(db::Connection &conn)
{
    conn.execute(QStringLiteral("INSERT INTO BILLING..tbAssessmentNum (AssessmentNum) "
                                "SELECT 1 WHERE NOT EXISTS (SELECT AssessmentNum FROM BILLING..tbAssessmentNum)"));
    conn.execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = AssessmentNum + 1"));
    const db::Recordset rs = conn.query(QStringLiteral("SELECT MAX(AssessmentNum) AS Taken FROM BILLING..tbAssessmentNum"));
    return QStringLiteral("AS") + QString::number(qint64(rs.number(QStringLiteral("Taken"))) - 1);
}

QString saveTranscriptionNotes(db::Connection &conn, const QList<TranscriptionRow> &rows, const TranscriptionContext &context)
{
    if (rows.isEmpty())
        return QString();
    const QString when = formats::formatDateTime(context.serverDate);
    db::Transaction transaction(conn);
    const QString number = takeAssessmentNumber(conn);
    for (const TranscriptionRow &row : rows) {
        conn.call(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"),
                  {context.hospNum, context.idNum, QStringLiteral("I"), row.code, row.amount, row.quantity, row.dosage,
                   QStringLiteral(" "), when, QStringLiteral("PH"), context.doctorCode, QStringLiteral(" "), context.userCode,
                   row.remarks, row.description, context.station, QStringLiteral("Y"), row.kind.trimmed(), number,
                   context.room});
    }
    transaction.commit();
    return number;
}

void revokeTranscriptionNotes(db::Connection &conn, const QString &idNum, const QString &code, const QString &assessmentNumber)
{
    conn.call(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes"),
              {idNum.trimmed(), code.trimmed(), assessmentNumber.trimmed()});
}

}   // namespace wardrequests
