/*
 * Fills one program-wide set of hospital settings from the first row of two database tables. Two
 * column tables pair each column name with a pointer to the member it fills; resetColumns and
 * readFirstRow walk them, and the member's type selects the assign overload that converts the
 * value. LoadHospitalSettings first resets both groups, then reads both rows, and last reloads the
 * parameters. Failures in these steps are swallowed, while LoadServerDate lets its errors reach
 * the caller.
 */
#include "HospitalSettings.h"

#include "Parameters.h"
#include "ProgramState.h"
#include "platform/db/Connection.h"

#include <QVariant>

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <variant>

namespace {

using S = HospitalSettingsValues;
using Member = std::variant<QString S::*, bool S::*, int S::*, double S::*>;

// Ties a database column to the setting it fills. The type held in the variant decides the
// conversion, so changing a member's type in HospitalSettingsValues also changes how its column is
// read.
struct Column {
    const char *name;
    Member member;
    // Has an effect on bool and int members only; resetColumns passes over texts and doubles even
    // when this is true.
    bool reset;               // False/0 at the start of every load
    bool nullAsEmpty = false; // a Null gives the empty text instead of keeping the old one
};

// Read in this order, each column on its own.
const Column hospitalInfoColumns[] = {
    {"Company", &S::HospitalName, false},
    {"Address1", &S::HospitalAddress, false},
    {"Bygeneric", &S::UseGenericDrugList, false},
    {"MTSServerName", &S::MTSServerName, false},
    {"IsNursePrint", &S::IsNursePrint, true},
    {"PhoneNum", &S::HospitalPhone, false},
    {"clientname", &S::SiteCode, false},
    {"TinNo", &S::HospitalTIN, false, true},
    {"IsLBDirectCharging", &S::IsLBDirectCharging, true},
    {"IsXRDirectCharging", &S::IsXRDirectCharging, true},
    {"IsUSDirectCharging", &S::IsUSDirectCharging, true},
    {"IsCTDirectCharging", &S::IsCTDirectCharging, true},
    {"IsHSDirectCharging", &S::IsHSDirectCharging, true},
    {"IsShowAmount", &S::IsShowAmount, true},
    {"IsPrintChargeSlip", &S::IsPrintChargeSlip, true},
    {"IsAllowRoomTransferWithPendingRequest", &S::IsAllowRoomTransferWithPendingRequest, true},
    {"IsAllowZeroAmountForORProcedures", &S::IsAllowZeroAmountForORProcedures, true},
    {"IsAllowSupervisorCodeForCancellationOfCharges", &S::IsAllowSupervisorCodeForCancellationOfCharges, true},
    {"IsAllowPostReturnMedicinesInDR", &S::IsAllowPostReturnMedicinesInDR, true},
    {"IsAllowClinicalAssessmentWithoutValidation", &S::IsAllowClinicalAssessmentWithoutValidation, true},
    {"IsAllowEntryOfReasonForCancellation", &S::IsAllowEntryOfReasonForCancellation, true},
    {"PSIOxygenComputationType", &S::PSIOxygenComputationType, true},
    {"isstat", &S::IsStat, true},
    {"CashStatRate", &S::CashStatRate, false},
    {"AllowZeroOnHand", &S::AllowZeroOnHand, true},
    {"IsCompanyPrice", &S::IsCompanyPrice, true},
    {"isAllowEditAmount", &S::IsAllowEditAmount, true},
    {"IsShowMarkUp", &S::IsShowMarkUp, true},
    {"blnRequireRadioReason", &S::RequireRadioReason, true},
    {"HighAlert", &S::HighAlert, true},
    {"AutoBillingDate", &S::AutoBillingDate, true},
    {"IsAllowNurseToDischarge", &S::IsAllowNurseToDischarge, true},
    {"isORTechPrint", &S::IsORTechPrint, true},
};

// Every row here is reset, so when the table has no row or its query fails, these settings end as
// False or 0 and not as the previous load left them.
const Column nursingSettingsColumns[] = {
    {"EnableMotherLabor", &S::EnableMotherLabor, true},
    {"ValidateUnusedMedClearance", &S::ValidateUnusedMedClearance, true},
    {"DRNoPreprinted", &S::DRNoPreprinted, true},
    {"ShowPrecautions", &S::ShowPrecautions, true},
    {"NoRequestingAfterFinalNotice", &S::NoRequestingAfterFinalNotice, true},
    {"AppendDrugDescCharge", &S::AppendDrugDescCharge, true},
    {"PrintPHCSRequest", &S::PrintPHCSRequest, true},
    {"AssessmentMaxItems", &S::AssessmentMaxItems, true},
    {"DRShowLabSpecimen", &S::DRShowLabSpecimen, true},
    {"NurseResultDispositionOnly", &S::NurseResultDispositionOnly, true},
};

// Conversions as the server's values convert: nullopt where the value cannot
// be converted (a Null, or text that is neither a number nor true/false), so
// the setting keeps what it had.

std::optional<double> asNumber(const QVariant &v)
{
    if (db::Recordset::isNullValue(v))
        return std::nullopt;
    // True counts as -1, so a bit column read into an int or double setting gives -1, not 1.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<bool> asFlag(const QVariant &v)
{
    if (db::Recordset::isNullValue(v))
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // The words are tried before the number: "TRUE" gives true, "0" false, "-1" and "0.5" true,
    // and "yes" gives nullopt, so the setting keeps its value.
    const QString text = v.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto d = asNumber(v))
        return *d != 0;
    return std::nullopt;
}

// The assign overloads share one signature so that the visitor in readFirstRow can call them
// alike; only this one uses nullAsEmpty. With it a Null clears the text, without it the earlier
// text stays.
void assign(QString &target, const QVariant &v, bool nullAsEmpty)
{
    if (db::Recordset::isNullValue(v)) {
        if (nullAsEmpty)
            target.clear();
        return;
    }
    target = db::Recordset::toText(v);
}

void assign(bool &target, const QVariant &v, bool)
{
    if (const auto b = asFlag(v))
        target = *b;
}

void assign(int &target, const QVariant &v, bool)
{
    // A 16-bit integer on the server: rounded half to even; out of range keeps the old value.
    const auto d = asNumber(v);
    if (!d)
        return;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The range is tested after
    // rounding: 32767.4 is stored as 32767, while 32767.5 rounds to 32768 and is refused.
    const double r = std::nearbyint(*d);
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        return;
    target = int(r);
}

void assign(double &target, const QVariant &v, bool)
{
    if (const auto d = asNumber(v))
        target = *d;
}

template <std::size_t N>
void resetColumns(const Column (&columns)[N])
{
    S &values = settings();
    for (const Column &c : columns) {
        if (!c.reset)
            continue;
        // get_if returns a pointer to the stored member pointer, so one star reaches the member
        // pointer and ".*" applies it to values.
        if (auto flag = std::get_if<bool S::*>(&c.member))
            values.**flag = false;
        else if (auto number = std::get_if<int S::*>(&c.member))
            values.**number = 0;
    }
}

// Reads the first row of `select`; a missing column, a value that cannot be
// converted or a failing statement leaves the values as they are.
template <std::size_t N>
void readFirstRow(const QString &select, const Column (&columns)[N])
{
    db::Recordset rs;
    try {
        rs = sqlconnection().query(select);
    } catch (...) {
        return;
    }
    if (rs.eof())
        return;
    S &values = settings();
    for (const Column &c : columns) {
        // The try is inside the loop, so a column that throws is skipped and the columns after it
        // are still read.
        try {
            const QString name = QLatin1String(c.name);
            if (!rs.hasField(name))
                continue;
            const QVariant v = rs.value(name);
            // The visitor receives the member pointer with its real type, and overload resolution
            // then picks the matching assign at compile time.
            std::visit([&](auto member) { assign(values.*member, v, c.nullAsEmpty); }, c.member);
        } catch (...) {
        }
    }
}

} // namespace

HospitalSettingsValues &settings()
{
    // Built on the first call and kept until the program ends; every caller gets a reference to
    // this same object.
    static HospitalSettingsValues values;
    return values;
}

void resetHospitalSettings()
{
    // Assigns into the existing object, so references already taken from settings() stay valid and
    // see the cleared values.
    settings() = HospitalSettingsValues{};
}

void LoadServerDate()
{
    // The date is checked before it is stored, so a failure leaves session().ServerDate as it was.
    const QDateTime now = sqlconnection().serverDate();
    if (!now.isValid())
        throw db::DbError(QStringLiteral("The server did not return its date."));
    session().ServerDate = now;
}

void LoadHospitalSettings()
{
    // Both groups are reset before either query, so a flag or integer whose row cannot be read
    // ends as False or 0 instead of a stale value.
    resetColumns(hospitalInfoColumns);
    resetColumns(nursingSettingsColumns);

    readFirstRow(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"), hospitalInfoColumns);
    readFirstRow(QStringLiteral("Select * from STATION..tbNursing_Settings"), nursingSettingsColumns);

    try {
        Parameters().LoadParameters();
    } catch (...) {
        // The flags keep what the interrupted load set; nothing is reported.
    }
}
