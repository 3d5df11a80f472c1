/*
 * Stops a save when the stay's account was closed, invoiced or cleared by a department after the
 * window read it. Each check reads its row on the save's own connection with locks that last to
 * the end of the transaction, so the answer still holds when the save commits. A filled date leads
 * to db::requireStillAsRead with a message of what happened and when; an empty date or no row lets
 * the save go on. The two account checks share requireNoDate and differ only in the date column
 * and its wording.
 */
#include "services/charging/ChargeSaveChecks.h"

#include "platform/db/SaveCheck.h"
#include "platform/ui/Formats.h"
#include "services/Globals.h"

namespace charging {

namespace {

// The stay's row (an admission, or a visit for a number ending in "B"),
// locked until the save's transaction ends; `columns` are read from it.
db::Recordset stayToSave(db::Connection &connection, const QString &idNum, const QString &columns)
{
    // Trimmed first, as a trailing space would hide the "B": " 1234b " becomes "1234b" and is read
    // from tbOutPatient, "1234" from tbPatient.
    const QString id = idNum.trimmed();
    const QString table = id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                                              : QStringLiteral("PATIENT_DATA..tbPatient");
    // UPDLOCK makes another workstation's change of the row wait, and HOLDLOCK keeps the lock past
    // this statement. `columns` goes into the SQL as text, so pass column names from the code
    // only; the number is bound as a parameter.
    return db::readToSave(connection,
                          QStringLiteral("SELECT %1 FROM %2 WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ?").arg(columns, table),
                          {id});
}

// The stay's date `column` is still empty; otherwise "<name>'s account was <what> on <date> …".
void requireNoDate(db::Connection &connection, const QString &idNum, const QString &column, const QString &what,
                   const QString &name)
{
    const db::Recordset stay = stayToSave(connection, idNum, column);
    // A stay that is not found passes: the save's own statements decide what that means.
    if (stay.eof() || stay.isNull(column))
        return;
    db::requireStillAsRead(connection, false,
                           db::changedMeanwhileMessage(patientCalled(name) + QStringLiteral("'s account was ") + what
                                                       + QStringLiteral(" on ")
                                                       + formats::formatDateTime(stay.dateTime(column))));
}

} // namespace

QString patientCalled(const QString &name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("The patient") : name.trimmed();
}

void requireAccountStillOpen(db::Connection &connection, const QString &idNum, const QString &name)
{
    requireNoDate(connection, idNum, QStringLiteral("BillingDate"), QStringLiteral("closed"), name);
}

void requireNotInvoicedMeanwhile(db::Connection &connection, const QString &idNum, const QString &name)
{
    requireNoDate(connection, idNum, QStringLiteral("InvoiceDate"), QStringLiteral("invoiced"), name);
}

void requireNotClearedMeanwhile(db::Connection &connection, const QString &idNum, const QString &revenueID,
                                const QString &name)
{
    const db::Recordset clearance = db::readToSave(
        connection,
        QStringLiteral("SELECT ClearDate, ClearBy FROM STATION..tbNurseDepartmentClearance WITH (UPDLOCK, HOLDLOCK) "
                       "WHERE IDNum = ? AND RevenueID = ? ORDER BY ClearanceID DESC"),
        {idNum.trimmed(), revenueID.trimmed()});
    // Only the row with the highest ClearanceID counts: if row 9 has no ClearDate, a dated row 7
    // does not stop the save.
    if (clearance.eof() || clearance.isNull(QStringLiteral("ClearDate")))
        return;
    db::requireStillAsRead(
        connection, false,
        db::changedMeanwhileMessage(patientCalled(name) + QStringLiteral(" was cleared by the ") + revenueID.trimmed()
                                        + QStringLiteral(" department on ")
                                        + formats::formatDateTime(clearance.dateTime(QStringLiteral("ClearDate"))),
                                    EmployeeLastName(clearance.text(QStringLiteral("ClearBy")))));
}

} // namespace charging
