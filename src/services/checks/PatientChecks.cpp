/*
 * Answers questions about one patient's account, discharge, classification, packages and tags,
 * mostly from a single statement each. Three ways of handling errors exist side by side: some
 * checks let them reach the caller, those in falseOnError show a message and answer false, and
 * those in silentFalse answer false without a word. The tag functions share checkValues():
 * PatientTagsCaption fills the IDs and their texts, and UpdatePatientOtherInfo sends the IDs back,
 * so they must belong to the same patient by then.
 */
#include "PatientChecks.h"

#include "CheckSupport.h"
#include "CheckValues.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"

#include <QWidget>

using checks::Trim;
using checks::openProcedure;
using checks::openQuery;

namespace {

// Empty until setBillingDateReader installs a reader; while it is empty, IsAccountClosed reads the
// patient tables itself.
BillingDateReader &billingDateReader()
{
    static BillingDateReader reader;
    return reader;
}

// Without the component's reader: the patient's row as it stands.
QDateTime readBillingDate(const QString &idNum, bool admission)
{
    const QString sql = admission
        ? QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?")
        : QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?");
    const db::Recordset rs = openQuery(sql, {idNum});
    // No row gives an invalid date, which IsAccountClosed takes as an account that is still open.
    return rs.isEmpty() ? QDateTime() : rs.dateTimeAt(0, QStringLiteral("BillingDate"));
}

// Runs a check whose errors end in the common error message and False.
template <class F>
bool falseOnError(F &&check)
{
    // Only exceptions derived from std::exception are turned into a message and false; anything
    // else still passes to the caller, unlike in silentFalse.
    try {
        return check();
    } catch (const std::exception &e) {
        ShowUnexpectedError(e);
    }
    return false;
}

// Runs a check whose errors end silently in False.
template <class F>
bool silentFalse(F &&check)
{
    // The caller cannot tell a failed statement from a plain "no", so this suits only questions
    // where false is an acceptable answer to both.
    try {
        return check();
    } catch (...) {
    }
    return false;
}

} // namespace

// Replaces the reader for the whole program; passing an empty one brings back the reading of the
// patient tables.
void setBillingDateReader(BillingDateReader reader)
{
    billingDateReader() = std::move(reader);
}

bool IsAccountClosed()
{
    return IsAccountClosed(chosenPatient());
}

// Not a silent test: a true answer has already shown the notification, so a caller need not show
// its own and should ask once per action. The account counts as closed as soon as a valid billing
// date exists, whatever that date is.
bool IsAccountClosed(const ChartPatient &patient)
{
    const bool admission = patient.inPatient();
    const QDateTime billingDate = billingDateReader() ? billingDateReader()(patient.IDNum, admission)
                                                      : readBillingDate(patient.IDNum, admission);
    if (!billingDate.isValid())
        return false;
    prompts::exclamation(QStringLiteral("The patient's account has already been closed. ") + QStringLiteral("\n\n")
                             + QStringLiteral("If you have transactions to make, please notify the Billing staff")
                             + QStringLiteral(" immediately for further instructions."),
                         QStringLiteral("Notification"));
    return true;
}

// Cleared means that ClearDate holds something; no row and a Null date both read as "" and so mean
// not cleared.
bool IsDepartmentCleared(const QString &IDNum, const QString &RevenueID)
{
    const db::Recordset rs =
        openProcedure(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), {Trim(IDNum), Trim(RevenueID)});
    return !checks::firstText(rs, QStringLiteral("ClearDate")).isEmpty();
}

bool HasDischargeNotice(const QString &IDNum)
{
    return !openQuery(QStringLiteral("SELECT TOP 1 1 FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = ? "
                                     "AND (RECORDSTATUS = 'F' OR RECORDSTATUS = 'P') "),
                      {Trim(IDNum)})
                .isEmpty();
}

bool IsOkeyDR(const QString &IDNum)
{
    const db::Recordset rs = openQuery(
        QStringLiteral("Select Isnull(OkeyDR,0) as OKeyDR from Patient_data..tbPatient2 where IDNum = ?"), {Trim(IDNum)});
    if (rs.isEmpty())
        return false;
    return rs.numberAt(0, QStringLiteral("OKeyDR")) == 0;
}

bool IsPatientsMed(const QString &IDNum)
{
    const db::Recordset rs = openQuery(
        QStringLiteral("Select Isnull(PatientsMed,0) as PatientsMed from Patient_data..tbPatient2 where IDNum = ?"),
        {Trim(IDNum)});
    return !rs.isEmpty() && rs.flagAt(0, QStringLiteral("PatientsMed"));
}

QString GetOPDRateType(const QString &IDNum)
{
    return checks::firstText(openProcedure(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"), {Trim(IDNum)}),
                             QStringLiteral("RateType"));
}

// Asks the same procedure as GetOPDRateType, but passes the ID untrimmed, and shows an error
// instead of throwing it.
bool IsHMORateType(const QString &IDNum)
{
    return falseOnError([&] {
        const db::Recordset rs = openProcedure(QStringLiteral("Patient_data..sp_Get_OPD_Classification"), {IDNum});
        return checks::firstText(rs, QStringLiteral("RateType")) == QLatin1String("H");
    });
}

bool IsERPatient(const QString &IDNum)
{
    return silentFalse([&] {
        // A row with a Null opdstatus does not match either, because comparing Null with 'R' is
        // not true in SQL.
        return !openQuery(QStringLiteral("SELECT 1 FROM PATIENT_DATA..TBOUTPATIENT WHERE IDNUM = ? "
                                         "and ernum is not null and opdstatus <> 'R'"),
                          {IDNum})
                    .isEmpty();
    });
}

bool IsSeniorCitizen(const QString &IDNum)
{
    return !openProcedure(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"), {Trim(IDNum)}).isEmpty();
}

// Only type "I" reads the admission's row in tbPatient2; any other type, an empty one included,
// reads the out-patient table. A package ID without a catalogue entry gives "".
QString GetPatientPackage(const QString &IDNum, const QString &PatientType)
{
    const QString sql = Trim(PatientType) == QLatin1String("I")
        ? QStringLiteral("Select A.*,Isnull(B.Package,'') AS Package from Patient_data..tbPatient2 A "
                         "Left Outer Join Build_file..tbCoADmPackage B On A.PackageID = B.PackageID Where A.IDnum = ?")
        : QStringLiteral("Select A.*,Isnull(B.Package,'') AS Package from Patient_data..tbOutPatient A "
                         "Left Outer Join Build_file..tbCoADmPackage B On A.PackageID = B.PackageID Where A.IDnum = ?");
    return checks::firstText(openQuery(sql, {Trim(IDNum)}), QStringLiteral("Package"));
}

bool HasTaggedPackage(const QString &IDNum)
{
    // Looks for the ID alone, in tbPatient2 only, so it can be true where GetPatientPackage finds
    // no name for the package.
    return silentFalse([&] {
        return !openQuery(QStringLiteral("SELECT 1 FROM Patient_Data..tbPatient2 WHERE IDNum = ? "
                                         "and isnull(PackageId,'') <> ''"),
                          {Trim(IDNum)})
                    .isEmpty();
    });
}

bool CanUpdateReceivable(const QString &IDNum)
{
    const db::Recordset rs =
        openProcedure(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"), {Trim(IDNum)});
    return !rs.isEmpty() && rs.flagAt(0, QStringLiteral("IsReceivableUpdate"));
}

bool IsPNFPatient(const QString &ItemCode)
{
    return falseOnError(
        [&] { return !openProcedure(QStringLiteral("Station..CheckIfPNF"), {ItemCode}).isEmpty(); });
}

bool IsValidPHICPatient(const QString &IDNum)
{
    return falseOnError(
        [&] { return !openProcedure(QStringLiteral("STATION..CheckIfValidPHICPatient"), {IDNum}).isEmpty(); });
}

bool IsInternationalPatient(const QString &IDNum)
{
    return falseOnError([&] {
        const db::Recordset rs = openProcedure(QStringLiteral("STATION..CheckIfInternational"), {IDNum});
        return checks::firstText(rs, QStringLiteral("isInternational")) == QLatin1String("Y");
    });
}

// Two conditions must hold: the visit falls under the start rule and the patient passes
// IsValidPHICPatient. The second is asked only when the first holds, so a failure while reading
// the rule shows one message and ends in false.
bool IsCF4Required(const QString &IDNum)
{
    const bool underRule = falseOnError([&] {
        const QString start = Parameters().RequireCF4Start();
        // Without a start value the rule covers every visit, and no table is read for it.
        if (Trim(start).isEmpty())
            return true;
        // AdmDate is turned into text with the year first, then month and day, so text order
        // equals date order. The start value has to be written in the same form for >= to work,
        // and an admission on the start day itself is included.
        const QString sql = IsOutPatientVisitAsGiven(IDNum)
            ? QStringLiteral("SELECT 1 FROM Patient_Data..tbOutPatient WHERE IDNum = ? "
                             "AND CONVERT(varchar(10),AdmDate,121) >= ?")
            : QStringLiteral("SELECT 1 FROM Patient_Data..tbPatient WHERE IDNum = ? "
                             "AND CONVERT(varchar(10),AdmDate,121) >= ?");
        return !openQuery(sql, {IDNum, start}).isEmpty();
    });
    return underRule && IsValidPHICPatient(IDNum);
}

QString GetGuarantor(const QString &IDNum)
{
    QString text;
    // The two guarantors are read in separate blocks, so a failure in one still leaves the other's
    // part of the text. With HospNum "100", AccountNum "100" and AccountNumII "250" the result is
    // "PERSONAL/" followed by the company of account 250.
    try {
        const db::Recordset rs = openQuery(
            QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(P.AccountNum,'') as AccountNum, "
                           "ISNULL(C.COMPANY,'') as CompanyName  From PATIENT_DATA..tbpatient P "
                           " LEFT OUTER JOIN BUILD_FILE..TBCOCOMPANY C ON C.ACCOUNTNUM = P.ACCOUNTNUM "
                           " Where Idnum = ?"),
            {IDNum});
        if (!rs.isEmpty()) {
            text = rs.textAt(0, QStringLiteral("HospNum")) == rs.textAt(0, QStringLiteral("AccountNum"))
                ? QStringLiteral("PERSONAL")
                : rs.textAt(0, QStringLiteral("CompanyName"));
        }
    } catch (...) {
    }
    try {
        const db::Recordset rs = openQuery(
            QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(AccountNumII,'') as AccountNum, "
                           "ISNULL(C.COMPANY,'') as CompanyName  From PATIENT_DATA..tbpatient P "
                           " LEFT OUTER JOIN BUILD_FILE..TBCOCOMPANY C ON C.ACCOUNTNUM = P.ACCOUNTNUMII "
                           " Where Idnum = ?"),
            {IDNum});
        if (!rs.isEmpty()) {
            const QString account = rs.textAt(0, QStringLiteral("AccountNum"));
            // Equality is tested before emptiness: an account equal to the hospital number is the
            // patient, and a blank one otherwise adds nothing, not even the slash.
            if (rs.textAt(0, QStringLiteral("HospNum")) == account)
                text += QStringLiteral("/PERSONAL");
            else if (!Trim(account).isEmpty())
                text += QLatin1Char('/') + rs.textAt(0, QStringLiteral("CompanyName"));
        }
    } catch (...) {
    }
    return text;
}

QString GetPatientPrecautions(const QString &IDNum)
{
    try {
        const QString sql = IsOutPatientVisitAsGiven(IDNum)
            ? QStringLiteral(" select Precautions from PATIENT_DATA..tbOutpatientHistory Where IDNum = ?")
            : QStringLiteral(" select Precautions from PATIENT_DATA..tbpatientHistory Where IDNum = ?");
        // Null, no row and a failure all end in an empty text; only the failure is also shown to
        // the user.
        return checks::firstText(openQuery(sql, {Trim(IDNum)}), QStringLiteral("Precautions"));
    } catch (const std::exception &e) {
        ShowFailure(e, [](const QString &description) {
            prompts::critical(description + QStringLiteral("\n\n") + QStringLiteral("Please notify the EDP department."),
                              QStringLiteral("Warning"));
        });
    }
    return QString();
}

// Builds the caption in a fixed order (package, VIP, senior citizen, admission package) and leaves
// the tags in checkValues() on the way. An error from one of the later lookups reaches the caller
// after the IDs have been stored but before their texts are set.
QString PatientTagsCaption(const QString &txtId, const QString &baseCaption)
{
    const db::Recordset rs = openQuery(
        QStringLiteral("select isnull(A.transplantID,'0') as transplantID,isnull(A.dialysisID,'0') as dialysisID, "
                       " isnull(B.Description,'') As Package, IsNull(A.VIP,0) As VIP  "
                       " from PATIENT_DATA..tbPatient2 A "
                       " LEFT OUTER JOIN build_file..tbExecPackageCode B On A.PackageId = B.PackageID "
                       " Where A.idnum = ?"),
        {txtId});
    // Without a tbPatient2 row the shared tags keep their earlier values, possibly those of
    // another patient, and the caption comes back untrimmed.
    if (rs.isEmpty())
        return baseCaption;

    CheckValues &values = checkValues();
    values.TransplantID = rs.textAt(0, QStringLiteral("transplantID"));
    values.DialysisID = rs.textAt(0, QStringLiteral("dialysisID"));

    QString caption = baseCaption;
    const QString executivePackage = Trim(rs.textAt(0, QStringLiteral("Package")));
    // The package text replaces the base caption instead of following it; the parts below are then
    // appended to whichever of the two is in place. For base "Chart" and a VIP without a package
    // that is "Chart", ten blanks and the VIP note.
    if (!executivePackage.isEmpty())
        caption = QStringLiteral(" Executive Package Type : ") + executivePackage;
    if (rs.flagAt(0, QStringLiteral("VIP")))
        caption = Trim(caption) + QString(10, QLatin1Char(' ')) + QStringLiteral("( Patient is Tag As VIP PATIENT )");
    if (IsSeniorCitizen(txtId))
        caption = Trim(caption) + QStringLiteral(" ( Patient is Senior Citizen )");

    const QString type = IsOutPatientVisit(txtId) ? QStringLiteral("O") : QStringLiteral("I");
    const QString package = GetPatientPackage(txtId, type);
    caption = Trim(caption);
    if (!Trim(package).isEmpty())
        caption += QStringLiteral("Executive Package Type : ") + package;

    // Has to follow the storing of the two IDs above, since the texts are derived from them.
    SetPatientTagTexts(values);
    return caption;
}

// An ID outside the listed values, an empty one included, leaves the matching text as it was, so
// the function never clears a text.
void SetPatientTagTexts(CheckValues &values)
{
    const QString transplant = Trim(values.TransplantID);
    if (transplant == QLatin1String("0"))
        values.TransplantText = QStringLiteral("Non_Transplant");
    else if (transplant == QLatin1String("1"))
        values.TransplantText = QStringLiteral("Transplant");
    const QString dialysis = Trim(values.DialysisID);
    if (dialysis == QLatin1String("0"))
        values.DialysisText = QStringLiteral("None");
    else if (dialysis == QLatin1String("1"))
        values.DialysisText = QStringLiteral("Pre-Dialysis");
    else if (dialysis == QLatin1String("2"))
        values.DialysisText = QStringLiteral("Post-Dialysis");
}

void LoadPatientTags(QWidget &chart, const QString &txtId, const QString &baseCaption)
{
    // The caption is complete before the title is touched, so an error on the way leaves the old
    // title standing.
    chart.setWindowTitle(PatientTagsCaption(txtId, baseCaption));
}

// The IDs come from the shared values and not from the arguments. They must have been loaded or
// set for `txtId` beforehand, or another patient's tags would be written to this one.
void UpdatePatientOtherInfo(const QString &txtId)
{
    const CheckValues &values = checkValues();
    sqlconnection().call(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                         {txtId, values.TransplantID, values.DialysisID, QStringLiteral("I")});
}
