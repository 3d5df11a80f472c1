/*
 * Finds the patients who can still take late charges, colours their rows and turns a chosen row
 * into a ReceivablePatient. chooseReceivablePatient first refuses an invoiced account, then reads
 * the stay's header, and fills the patient only when that was found. loadSlipTexts is a separate
 * step that adds the membership and admission type for the slip.
 */
#include "late_charges/ReceivableSearch.h"

#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "services/PatientHeader.h"
#include "services/checks/PatientChecks.h"
#include "wider/clsPatientSearch.h"

namespace latecharges {

db::Recordset findReceivablePatients(bool inPatients, const QString &lastName, const QString &hospNum, const QString &idNum)
{
    return sqlconnection().call(QStringLiteral("STATION..sp_Get_Recievable_DRPatient"),
                                {inPatients ? QStringLiteral("A") : QStringLiteral("O"), lastName, hospNum, idNum});
}

QColor receivableRowColour(const QString &billingDate, const QString &idNum, const QString &patientType)
{
    // Billing wins over cash basis: a row with a billing date is blue without the second database
    // call.
    if (!billingDate.trimmed().isEmpty())
        return QColor(0, 0, 255);
    const db::Recordset rs = sqlconnection().call(QStringLiteral("Station..sp_Nurse_Check_Patient_If_CashBasis"),
                                                  {idNum.trimmed(), patientType.trimmed()});
    return rs.isEmpty() ? QColor() : QColor(255, 0, 0);
}

ReceivableChoice chooseReceivablePatient(clsPatientSearch &search, const QString &hospNum, const QString &idNum,
                                         bool inPatient)
{
    // The outcome starts as NotFound, so returning early without setting it reports that the stay
    // could not be read.
    ReceivableChoice choice;
    if (!CanUpdateReceivable(idNum)) {
        choice.outcome = ReceivableChoice::Outcome::Invoiced;
        return choice;
    }
    // The kind of stay follows the search's option, as the list was read.
    const QString stayNumber = idNum.trimmed();
    PatientHeader header;
    // True only when list and stay number agree. An in-patient row with an in-patient number
    // compares true with false and loads; with an out-patient number it compares true with true,
    // the header stays unfound and nobody is chosen.
    if (inPatient != IsOutPatientVisit(stayNumber))
        header = loadPatientHeader(search, stayNumber, hospNum.trimmed());
    if (!header.found)
        return choice;

    ReceivablePatient &p = choice.patient;
    p.HospNum = hospNum;
    p.IDNum = idNum;
    p.PatientType = inPatient ? QStringLiteral("I") : QStringLiteral("O");
    // Builds "LAST, FIRST MIDDLE". When the hospital number is not validated the name stays empty,
    // yet the patient is still chosen.
    if (search.ValidatePatient(hospNum.trimmed()))
        p.PatientName = search.PatientMaster.LastName.trimmed() + QStringLiteral(", ") + search.PatientMaster.FirstName.trimmed()
            + QLatin1Char(' ') + search.PatientMaster.MiddleName.trimmed();
    p.AdmissionDate = header.admittedText();
    p.DischargeDate = header.dischargedText();
    p.RoomClass = inPatient ? header.roomClass : QStringLiteral("A");
    p.RoomID = inPatient ? header.roomId : QStringLiteral("OPD");
    p.Age = header.age;
    p.StationName = inPatient ? header.stationName : QStringLiteral("ER/OP Department");
    if (header.patientFound)
        p.PatientAddress = header.address;
    p.AccountNum = registry::chargedAccountNumber(header.stayAccount, hospNum);
    p.Guarantor = registry::guarantorOf(header.stayAccount, hospNum);
    // The slip prints an out-patient's guarantor only.
    if (!inPatient)
        p.SlipGuarantor = p.Guarantor;
    choice.outcome = ReceivableChoice::Outcome::Chosen;
    return choice;
}

void loadSlipTexts(ReceivablePatient &patient, const QString &idNum)
{
    const db::Recordset rs =
        sqlconnection().call(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {idNum.trimmed()});
    // Without a row both texts keep what they held before.
    if (rs.isEmpty())
        return;
    patient.SlipHeaderText = rs.text(QStringLiteral("Membership"));
    patient.SlipAccountText = rs.text(QStringLiteral("ADMType"));
}

} // namespace latecharges
