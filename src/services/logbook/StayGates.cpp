/*
 * Repeats, inside the sending transaction, the conditions a window saw before the nurse confirmed.
 * requireStillAsGated trims the patient's number, settles the name for messages and runs the
 * checks its StayGates asks for, one after the other. The checks made here read their rows with
 * locks that last until the caller's transaction ends, so what they confirm still holds at commit.
 * The first gate that fails throws, and later ones are not tried.
 */
#include "services/logbook/StayGates.h"

#include "platform/db/SaveCheck.h"
#include "platform/ui/Formats.h"
#include "services/Globals.h"
#include "services/checks/SaveChecks.h"
#include "wider/VisitNumber.h"

namespace logbook {

namespace {

QString nameOf(const StayGates &gates)
{
    return gates.name.trimmed().isEmpty() ? QStringLiteral("The patient") : gates.name.trimmed();
}

// Gives the phrase that follows "was cleared by" in the message. The window's own name wins:
// "Laboratory" becomes "the Laboratory Department". Without one, PH and CS have fixed names, and
// another code such as "XR" reads "department XR".
QString clearingDepartment(const QString &revenueId, const QString &name)
{
    if (!name.trimmed().isEmpty())
        return QStringLiteral("the ") + name.trimmed() + QStringLiteral(" Department");
    const QString code = revenueId.trimmed();
    if (code == QLatin1String("PH"))
        return QStringLiteral("the Pharmacy Department");
    if (code == QLatin1String("CS"))
        return QStringLiteral("the Central Supply Department");
    return QStringLiteral("department ") + code;
}

void requireAccountOpen(db::Connection &connection, const QString &idNum, const QString &name)
{
    // UPDLOCK and HOLDLOCK keep the row from being changed by another workstation until the
    // transaction ends; without them the account could be closed between this read and the commit.
    // Out-patient visits have their billing date in a table of their own.
    const db::Recordset stay = db::readToSave(
        connection,
        IsOutPatientVisit(idNum)
            ? QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbOutPatient WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ?")
            : QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbPatient WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ?"),
        {idNum});
    // A missing stay passes just like an open account, as it does in requireStillAdmitted.
    if (stay.eof() || stay.isNull(QStringLiteral("BillingDate")))
        return;
    // The change is already established here, so the condition is handed over as a plain false and
    // the call serves to raise the message.
    db::requireStillAsRead(connection, false,
                           db::changedMeanwhileMessage(name + QStringLiteral("'s account was closed on ")
                                                       + formats::formatDateTime(stay.dateTime(QStringLiteral("BillingDate")))));
}

void requireNotCleared(db::Connection &connection, const QString &idNum, const QString &name, const QString &revenueId,
                       const QString &departmentName)
{
    // HOLDLOCK also covers the case where no row is found: another workstation cannot insert a
    // clearance for this patient and department before the transaction ends.
    const db::Recordset cleared = db::readToSave(
        connection,
        QStringLiteral("SELECT ClearDate, ClearBy FROM STATION..tbNurseDepartmentClearance WITH (UPDLOCK, HOLDLOCK) "
                       "WHERE IDNum = ? AND RevenueID = ? ORDER BY ClearanceID DESC"),
        {idNum, revenueId.trimmed()});
    // The department's latest clearance row decides, as the gate read it.
    if (cleared.eof() || cleared.text(QStringLiteral("ClearDate")).trimmed().isEmpty())
        return;
    db::requireStillAsRead(connection, false,
                           db::changedMeanwhileMessage(name + QStringLiteral(" was cleared by ") + clearingDepartment(revenueId, departmentName)
                                                           + QStringLiteral(" on ")
                                                           + formats::formatDateTime(cleared.dateTime(QStringLiteral("ClearDate"))),
                                                       EmployeeLastName(cleared.text(QStringLiteral("ClearBy")))));
}

void requireNoFinalOrder(db::Connection &connection, const QString &idNum, const QString &name)
{
    // A notice with status F or P counts as a final order. The newest one supplies the user named
    // in the message.
    const db::Recordset notice = db::readToSave(
        connection,
        QStringLiteral("SELECT UserID FROM STATION..TBNURSEDISCHARGENOTICE WITH (UPDLOCK, HOLDLOCK) "
                       "WHERE IDNUM = ? AND (RECORDSTATUS = 'F' OR RECORDSTATUS = 'P') ORDER BY NoticeID DESC"),
        {idNum});
    // Unlike the other checks, finding a row is itself the failure here; no row means the gate
    // still holds.
    if (notice.eof())
        return;
    db::requireStillAsRead(connection, false,
                           db::changedMeanwhileMessage(QStringLiteral("The final discharge order for ") + name
                                                           + QStringLiteral(" was sent"),
                                                       EmployeeLastName(notice.text(QStringLiteral("UserID")))));
}

void requireSameRoom(db::Connection &connection, const QString &idNum, const QString &name, const QString &room)
{
    const db::Recordset stay = db::readToSave(
        connection, QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ?"),
        {idNum});
    if (stay.eof())
        return;
    // Both room numbers are trimmed before comparing, so padding from the column or the window
    // does not look like a transfer.
    const QString now = stay.text(QStringLiteral("RoomID")).trimmed();
    db::requireStillAsRead(connection, now == room.trimmed(),
                           db::changedMeanwhileMessage(name + QStringLiteral(" was transferred to room ") + now));
}

}   // namespace

void requireStillAsGated(db::Connection &connection, const StayGates &gates)
{
    // The checks below bind this trimmed number, and IsOutPatientVisit judges it by its ending, so
    // trailing blanks must be gone first.
    const QString idNum = gates.idNum.trimmed();
    const QString name = nameOf(gates);
    if (gates.admitted)
        requireStillAdmitted(connection, idNum, name);
    if (gates.accountOpen)
        requireAccountOpen(connection, idNum, name);
    if (!gates.notClearedBy.trimmed().isEmpty())
        requireNotCleared(connection, idNum, name, gates.notClearedBy, gates.notClearedByName);
    if (gates.noFinalOrder)
        requireNoFinalOrder(connection, idNum, name);
    // The room check reads the admissions table alone, so an out-patient visit skips it even when
    // the window filled in a room.
    if (!gates.room.trimmed().isEmpty() && !IsOutPatientVisit(idNum))
        requireSameRoom(connection, idNum, name, gates.room);
}

}   // namespace logbook
