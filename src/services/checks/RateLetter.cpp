/*
 * Works out which price class applies to a patient and reads the HMO rate for that class. The rate
 * letter comes from the patient's special-type flag first and from the room's class where the flag
 * does not settle it. The HMO rate takes three steps in order: confirm the HMO account, choose the
 * class, look up the rate. Two entry points share these steps and differ in how they treat errors.
 */
#include "RateLetter.h"

#include "CheckSupport.h"
#include "PatientChecks.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "wider/VisitNumber.h"

using checks::Trim;
using checks::openProcedure;

namespace {

enum class SpecialType { Regular, Special, Other };

// isSpecial 0 is a regular patient, 1 and 9 special; anything else (Null
// included) is priced by the room.
SpecialType specialType(const QVariant &isSpecial)
{
    if (db::Recordset::isNullValue(isSpecial))
        return SpecialType::Other;
    const QString text = Trim(db::Recordset::toText(isSpecial));
    bool numeric = false;
    // Comparing as a number lets "0" and "0.00" both mean regular. Blank text does not parse and
    // ends as Other.
    const double value = text.toDouble(&numeric);
    if (numeric && value == 0)
        return SpecialType::Regular;
    if ((numeric && value == 1) || text == QLatin1String("9") || (numeric && value == 9))
        return SpecialType::Special;
    return SpecialType::Other;
}

} // namespace

QString GetPatientRateLetter(const QString &IDNum, const QString &PatientType, const QString &RoomID)
{
    const db::Recordset rs =
        openProcedure(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), {Trim(IDNum), Trim(PatientType)});
    // An unknown patient gets "A" here, before the room is considered.
    if (rs.isEmpty())
        return QStringLiteral("A");

    switch (specialType(rs.valueAt(0, QStringLiteral("isSpecial")))) {
    case SpecialType::Regular:
        if (PatientType == QLatin1String("O")) {
            // The site is compared first, so elsewhere the rate-type lookup, which can show an
            // error message, is not run.
            if (settings().SiteCode == QLatin1String("HOJIX") && IsHMORateType(IDNum))
                return QStringLiteral("H");
            return QStringLiteral("A");
        }
        return GetRoomClassID(RoomID);
    case SpecialType::Special:
        return QStringLiteral("F");
    case SpecialType::Other:
        break;
    }
    // Out-patients reach this line too: with a Null isSpecial, a patient of type "O" is priced by
    // `RoomID` and not by "A".
    return GetRoomClassID(RoomID);
}

QString GetRoomClassID(const QString &RoomID)
{
    return checks::firstText(openProcedure(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), {Trim(RoomID)}),
                             QStringLiteral("RoomClassID"));
}

namespace {

// The HMO check itself; a failing statement is thrown to the caller.
bool checkIfHMO(const QString &IDNum)
{
    const db::Recordset rs = openProcedure(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {Trim(IDNum)});
    return checks::firstText(rs, QStringLiteral("Class")) == QLatin1String("P");
}

} // namespace

bool IsHMOPatient(const QString &IDNum)
{
    try {
        return checkIfHMO(IDNum);
    } catch (const std::exception &e) {
        ShowUnexpectedError(e);
    }
    return false;
}

namespace {

// The class an HMO patient's items are priced by: "A" for a visit ("I" for
// an emergency-room visit when RateIforER is set), the room's class for an
// admission.
QString hmoRateClass(const QString &IDNum, const QString &RoomID)
{
    // `RoomID` is not used for a visit. The emergency-room lookup runs only when RateIforER is
    // set.
    if (IsOutPatientVisitAsGiven(IDNum)) {
        if (Parameters().RateIforER() && IsERPatient(IDNum))
            return QStringLiteral("I");
        return QStringLiteral("A");
    }
    return GetRoomClassID(RoomID);
}

double hmoRate(const QString &RevenueID, const QString &ItemID, const QString &roomClass)
{
    // Without a class there is nothing to look up, so a room that was not found gives 0 without
    // running the statement.
    if (Trim(roomClass).isEmpty())
        return 0;
    const db::Recordset rs = openProcedure(QStringLiteral("Station..Nurse_GetHMORateByClass"), {RevenueID, ItemID, roomClass});
    return rs.isEmpty() ? 0 : rs.numberAt(0, QStringLiteral("HMORate"));
}

} // namespace

double GetHMORateByClass(const QString &IDNum, const QString &RoomID, const QString &RevenueID, const QString &ItemID)
{
    try {
        // A failure in this check has already been shown by IsHMOPatient and comes back as false.
        // An exception in the later steps is swallowed below without a message; both give 0.
        if (!IsHMOPatient(IDNum))
            return 0;
        return hmoRate(RevenueID, ItemID, hmoRateClass(IDNum, RoomID));
    } catch (...) {
    }
    return 0;
}

double ReadHMORateByClass(const QString &IDNum, const QString &RoomID, const QString &RevenueID, const QString &ItemID)
{
    // Calls the throwing check instead of IsHMOPatient, so a database error is not mistaken for a
    // patient without an HMO.
    if (!checkIfHMO(IDNum))
        return 0;
    return hmoRate(RevenueID, ItemID, hmoRateClass(IDNum, RoomID));
}
