/*
 * Files a batch of transcribed orders as pharmacy notes and takes them back by item and number.
 * Saving checks the stay's gates, draws the number, then calls the stored procedure once per row;
 * revoking first reads the notes under lock to see whether one is still pending. Each of the two
 * opens its own transaction and commits last, so an exception on the way leaves the database as it
 * was.
 */
#include "ward_requests/TranscriptionSave.h"

#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/Formats.h"

namespace wardrequests {

QString takeAssessmentNumber(db::Connection &conn)
{
    // Seeds the counter only when its table is empty. The first call then goes 1, raised to 2, and
    // answers "AS1"; the next raises it to 3 and answers "AS2". The stored value is therefore the
    // next free number, which is why 1 is subtracted below.
    conn.execute(QStringLiteral("INSERT INTO BILLING..tbAssessmentNum (AssessmentNum) "
                                "SELECT 1 WHERE NOT EXISTS (SELECT AssessmentNum FROM BILLING..tbAssessmentNum)"));
    // The update's row lock lasts until the caller's transaction ends, so a second workstation
    // waits here instead of reading the same value. Reading before raising would lose that.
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
    // The gates come before the number, so a stay that no longer qualifies stops the save before
    // the counter is touched.
    logbook::requireStillAsGated(conn, context.gates);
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
    db::Transaction transaction(conn);
    // UPDLOCK and HOLDLOCK keep the notes read here locked until the commit, so their status can't
    // change between this check and the revoke.
    const db::Recordset notes = db::readToSave(
        conn,
        QStringLiteral("SELECT ISNULL(RecordStatus, '') AS RecordStatus, Description "
                       "FROM STATION..tbNurseTranscriptionNote WITH (UPDLOCK, HOLDLOCK) "
                       "WHERE IDNum = ? AND ItemID = ? AND AssessmentNum = ? ORDER BY TransNum DESC"),
        {idNum.trimmed(), code.trimmed(), assessmentNumber.trimmed()});
    // A blank status means pending, and one pending note among several is enough to go on.
    bool pending = false;
    for (int r = 0; r < notes.rowCount(); ++r)
        pending = pending || notes.textAt(r, QStringLiteral("RecordStatus")).trimmed().isEmpty();
    if (!pending && !notes.isEmpty()) {
        // The newest note comes first (TransNum descending) and picks the wording: "X" reads as
        // ordered by the pharmacy, another status as revoked.
        const bool processed = notes.textAt(0, QStringLiteral("RecordStatus")).trimmed() == QLatin1String("X");
        const QString item = notes.textAt(0, QStringLiteral("Description")).trimmed();
        // The notes keep no one who processed or revoked them.
        db::requireStillAsRead(
            conn, false,
            db::changedMeanwhileMessage(QStringLiteral("The transcription of ") + item + QStringLiteral(" under ")
                                        + assessmentNumber.trimmed()
                                        + (processed ? QStringLiteral(" was ordered by the pharmacy")
                                                     : QStringLiteral(" was revoked"))));
    }
    conn.call(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes"),
              {idNum.trimmed(), code.trimmed(), assessmentNumber.trimmed()});
    transaction.commit();
}

}   // namespace wardrequests
