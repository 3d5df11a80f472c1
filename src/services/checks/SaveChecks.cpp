/*
 * Checks, just before a save, that the patient has not been discharged in the meantime. The row is
 * read with UPDLOCK and HOLDLOCK, which last until the transaction ends, so the call belongs
 * inside the transaction of the save and on the same connection.
 */
#include "services/checks/SaveChecks.h"

#include "platform/db/SaveCheck.h"
#include "platform/ui/Formats.h"
#include "services/Globals.h"

void requireStillAdmitted(db::Connection &connection, const QString &idNum, const QString &name)
{
    const QString id = idNum.trimmed();
    // The number's last letter picks the table: "1234B" or "1234b" is read from tbOutPatient,
    // "1234" from tbPatient.
    const bool visit = id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
    // A visit's row has no one who discharged it; an admission's does.
    db::Recordset stay = db::readToSave(
        connection,
        visit ? QStringLiteral("SELECT DcrDate, '' AS DischargedBy FROM PATIENT_DATA..tbOutPatient WITH (UPDLOCK, HOLDLOCK) "
                               "WHERE IDNum = ?")
              : QStringLiteral("SELECT DcrDate, DischargedBy FROM PATIENT_DATA..tbPatient WITH (UPDLOCK, HOLDLOCK) "
                               "WHERE IDNum = ?"),
        {id});
    // A number with no row passes as well, like a stay whose discharge date is unset.
    if (stay.eof() || stay.isNull(QStringLiteral("DcrDate")))
        return;
    const QString who = name.trimmed().isEmpty() ? QStringLiteral("The patient") : name.trimmed();
    db::requireStillAsRead(
        connection, false,
        db::changedMeanwhileMessage(who + QStringLiteral(" was discharged on ")
                                        + formats::formatDateTime(stay.dateTime(QStringLiteral("DcrDate"))),
                                    EmployeeLastName(stay.text(QStringLiteral("DischargedBy")))));
}
