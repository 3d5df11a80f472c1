/*
 * Reads the stay of a chart's patient through the shared patient-search component and checks, for
 * saves, that she still lies where the window read her. holdStay loads the admission or visit; the
 * two date readers then take what that component holds, so they need holdStay first and the same
 * inPatient flag. The room check belongs inside a caller's transaction, because its locks last
 * until that transaction ends.
 */
#include "discharge/DischargePatient.h"

#include "chart/ChartComponents.h"
#include "platform/db/SaveCheck.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/checks/SaveChecks.h"
#include "wider/clsPatientSearch.h"

#include <QApplication>

namespace discharge {

bool holdStay(const QString &idNum, bool inPatient)
{
    clsPatientSearch &search = chart::patientSearch();
    const QString key = idNum.trimmed();
    // Read afresh: what the component holds may be older than the data.
    if (inPatient)
        return search.ValidateAdmission(key);
    return search.PatientClass.clsOutPatient.OpenOutPatient(key, QString());
}

QDateTime stayAdmissionDate(bool inPatient)
{
    clsPatientSearch &search = chart::patientSearch();
    return inPatient ? search.Admission.AdmissionDate : search.PatientClass.clsOutPatient.AdmissionDate;
}

QDateTime stayBillingDate(bool inPatient)
{
    clsPatientSearch &search = chart::patientSearch();
    return inPatient ? search.Admission.BillingDate : search.PatientClass.clsOutPatient.BillingDate;
}

// The fraction of a second goes: 14:05:09.730 becomes 14:05:09. An invalid value comes back
// unchanged.
QDateTime wholeSeconds(const QDateTime &value)
{
    if (!value.isValid())
        return value;
    const QTime t = value.time();
    return QDateTime(value.date(), QTime(t.hour(), t.minute(), t.second()));
}

void requireStillAdmittedInRoom(db::Connection &conn, const QString &idNum, const QString &room, const QString &name)
{
    const QString id = idNum.trimmed();
    requireStillAdmitted(conn, id, name);
    // The locks keep another transaction from moving her between this check and the caller's own
    // update.
    const db::Recordset now = db::readToSave(
        conn, QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ?"), {id});
    // Blanks around the room and letter case don't count: "ob-201 " still matches "OB-201".
    const QString roomNow = now.eof() ? QString() : now.text(QStringLiteral("RoomID")).trimmed();
    if (now.eof() || roomNow.compare(room.trimmed(), Qt::CaseInsensitive) == 0)
        return;
    // The highest TransferID is her latest transfer, and its UserID names who moved her.
    const db::Recordset moved = conn.query(
        QStringLiteral("SELECT TOP 1 UserID FROM PATIENT_DATA..tbPatientRoomTransfer WHERE IDNum = ? ORDER BY TransferID DESC"),
        {id});
    db::requireStillAsRead(
        conn, false,
        db::changedMeanwhileMessage((name.trimmed().isEmpty() ? QStringLiteral("The patient") : name.trimmed())
                                        + QStringLiteral(" was moved to room ") + roomNow,
                                    EmployeeLastName(moved.eof() ? QString() : moved.text(QStringLiteral("UserID")))));
}

QDateTime serverNow()
{
    // Once a date is held it is returned as it stands, so it is as old as its last load.
    if (!session().ServerDate.isValid())
        LoadServerDate();
    return session().ServerDate;
}

} // namespace discharge

namespace discharge {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    // Qt stacks override cursors, so each set needs one restore; the destructor gives it on an
    // exception too.
    QApplication::restoreOverrideCursor();
}

} // namespace discharge
