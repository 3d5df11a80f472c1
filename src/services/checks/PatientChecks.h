#pragma once

// Checks on the chosen patient and the patient's account: the request gates
// (account closed, department cleared, final discharge order, cash basis, OPD
// rate type), the pricing checks (HMO, ER, PNF, CF4, PhilHealth,
// international) and the chart's tags, package, guarantor and precautions.
//
// Each runs one statement on the shared connection and answers from the first
// row. Unless a function says otherwise a database error is thrown
// (db::DbError) to the caller's handler. A Null column reads as "" or False.

#include <QDateTime>
#include <QString>

#include <functional>

struct CheckValues;
struct ChartPatient;

class QWidget;

// --- Request gates -----------------------------------------------------------

// The patient's account (an in-patient's admission, else the out-patient
// visit) is closed when its billing date is set. Shows the closed-account
// warning and answers true; answers false silently. A chart and the windows
// it opens pass the chart's patient; without one it is the list's chosen
// patient (patient()).
bool IsAccountClosed(const ChartPatient &patient);
bool IsAccountClosed();

// True when the department `RevenueID` has cleared the patient: a row of
// STATION..sp_Nurse_Check_ClearedDepartment whose ClearDate is neither Null
// nor empty. Both arguments trimmed.
bool IsDepartmentCleared(const QString &IDNum, const QString &RevenueID);

// True when the patient has a final discharge order ("F") or one whose
// processing sheet Billing printed ("P").
bool HasDischargeNotice(const QString &IDNum);

// True when the admission is under cash basis for DR charges: its OkeyDR is 0
// or Null. False when it is set, and when the admission has no tbPatient2 row.
bool IsOkeyDR(const QString &IDNum);
// The same check under the name the order windows use.
inline bool IsDRCashBasis(const QString &IDNum) { return IsOkeyDR(IDNum); }

// The classification of an out-patient visit ("A" OPD cash, "H" HMO rate,
// ...); "" when the visit has none.
QString GetOPDRateType(const QString &IDNum);

// True when the visit's rate type is "H". A database error shows the common
// error message and answers false.
bool IsHMORateType(const QString &IDNum);

// --- Pricing checks ------------------------------------------------------------

// True for a visit with an emergency-room number that is not revoked
// (opdstatus 'R'). Any error answers false silently.
bool IsERPatient(const QString &IDNum);

// True when the item (an item code, not a patient) is on the PNF list. An
// error shows the common error message and answers false.
bool IsPNFPatient(const QString &ItemCode);
// The same check under the name the medicine request window uses.
inline bool IsPNFItem(const QString &ItemCode) { return IsPNFPatient(ItemCode); }

// True when the patient is a valid PhilHealth member. Errors: common message, false.
bool IsValidPHICPatient(const QString &IDNum);

// Whether the CF4 rule applies: the admission (or visit, IDNum ending "B") was
// admitted on or after RequireCF4Start (any date when that flag is blank) and
// the patient is a valid PhilHealth member. Errors: common message, false.
bool IsCF4Required(const QString &IDNum);

// True when the patient's isInternational is exactly "Y". Errors: common message, false.
bool IsInternationalPatient(const QString &IDNum);

// --- Chart and account lookups ---------------------------------------------------

// True when the patient's medicines are the patient's own (PatientsMed non-zero).
bool IsPatientsMed(const QString &IDNum);

// True when the patient is a senior citizen.
bool IsSeniorCitizen(const QString &IDNum);

// The admission package's name (`PatientType` "I": the admission's, anything
// else: the visit's); "" when none.
QString GetPatientPackage(const QString &IDNum, const QString &PatientType);

// True when a package is tagged to the admission. Any error answers false silently.
bool HasTaggedPackage(const QString &IDNum);

// True when late charges may still be posted to the patient's receivable.
bool CanUpdateReceivable(const QString &IDNum);

// The guarantor text of the chart header: "PERSONAL" when the admission's
// account is the patient's own, else the company's name, then "/" and the
// second account's ("PERSONAL" or the company). Errors skip the step.
QString GetGuarantor(const QString &IDNum);

// The patient's precautions ("" when none). An error shows its own message
// (title "Warning") and answers "".
QString GetPatientPrecautions(const QString &IDNum);

// The caption the chart carries for the patient's tags, built from
// `baseCaption` (the chart's own caption, "Clinical Procedures"); also sets
// TransplantID, DialysisID, TransplantText and DialysisText of checkValues().
// Each call starts again from `baseCaption`, so calling it twice gives the
// same caption. Without a tbPatient2 row the caption is `baseCaption` and the
// four values stay as they were.
QString PatientTagsCaption(const QString &txtId, const QString &baseCaption);

// TransplantText and DialysisText from the trimmed TransplantID and
// DialysisID ("0"/"1"; "0"/"1"/"2"); any other tag leaves its text as it was.
void SetPatientTagTexts(CheckValues &values);

// Shows the patient's tags in the chart window's caption (see PatientTagsCaption).
void LoadPatientTags(QWidget &chart, const QString &txtId,
                     const QString &baseCaption = QStringLiteral("Clinical Procedures"));

// Stores TransplantID and DialysisID of checkValues() for the admission `txtId`.
void UpdatePatientOtherInfo(const QString &txtId);

// --- The patient-search component's billing dates ----------------------------------

// What IsAccountClosed reads: the billing date of the patient's admission
// (true) or out-patient visit (false) `idNum` after the patient-search
// component re-read it; an invalid date while it is unset. Without a reader
// installed the row is read from PATIENT_DATA directly.
using BillingDateReader = std::function<QDateTime(const QString &idNum, bool admission)>;
void setBillingDateReader(BillingDateReader reader);
