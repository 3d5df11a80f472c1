#pragma once

// The searches and checks behind the receivable patient search: the
// discharged patients whose accounts may still take late charges, the
// colour of each, and the choice of one, which refuses an invoiced account
// or a stay that cannot be read and then chooses nobody.

#include "late_charges/ReceivablePatient.h"

#include "platform/db/Recordset.h"

#include <QColor>
#include <QString>

class clsPatientSearch;

namespace latecharges {

// The list holds no more rows than this.
constexpr int MaxListRows = 32767;

// STATION..sp_Get_Recievable_DRPatient: in-patients ("A") or out-patients
// ("O") by last name, hospital number or admission number (empty texts are
// no criterion).
db::Recordset findReceivablePatients(bool inPatients, const QString &lastName, const QString &hospNum, const QString &idNum);

// A billed patient is blue, a cash-basis patient red, any other none
// (invalid: the list's own text colour).
QColor receivableRowColour(const QString &billingDate, const QString &idNum, const QString &patientType);

struct ReceivableChoice {
    enum class Outcome { Chosen, Invoiced, NotFound };
    Outcome outcome = Outcome::NotFound;
    ReceivablePatient patient;   // empty unless Chosen
};

// The patient of a list row, read through `search` (the window's own
// component, never the station's).
ReceivableChoice chooseReceivablePatient(clsPatientSearch &search, const QString &hospNum, const QString &idNum,
                                         bool inPatient);

// The rest of the patient's slip texts and header: membership and
// admission type (STATION..sp_Get_Patient_ADMTypeMembership).
void loadSlipTexts(ReceivablePatient &patient, const QString &idNum);

} // namespace latecharges
