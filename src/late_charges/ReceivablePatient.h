#pragma once

// The patient late charges are posted for: chosen in the receivable search,
// kept by the "Receivable Update" window alone. The station's own patient
// (patient()) is never written by late-charge posting.

#include "wider/VisitNumber.h"

#include <QString>

#include <array>

namespace latecharges {

struct ReceivablePatient {
    QString HospNum;          // both empty: no patient chosen
    QString IDNum;
    QString PatientType;      // "I" in-patient, "O" out-patient, as the search was run
    QString PatientName;      // "LAST, FIRST MIDDLE"
    QString RoomClass;        // "A" for an out-patient
    QString AdmissionDate;
    QString DischargeDate;    // empty while not discharged
    QString RoomID;           // "OPD" for an out-patient
    QString AccountNum;       // the hospital number for a personal account
    QString Guarantor;        // the account's company, or "PERSONAL"
    // Printed on the slip: 0 membership, 1 an out-patient's guarantor (empty
    // for an in-patient), 2 admission type.
    std::array<QString, 3> SlipInfo;
    int ListRow = 0;          // the search list's row chosen

    bool chosen() const { return !HospNum.isEmpty() && !IDNum.isEmpty(); }
    bool outPatient() const { return IsOutPatientVisit(IDNum); }
};

} // namespace latecharges
