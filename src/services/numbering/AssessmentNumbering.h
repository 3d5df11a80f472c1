#pragma once

// Assessment numbers: the cash, clinical and walk-in assessments take
// theirs from the same counter row as charge slips (SlipNumbering), so a
// number is never issued twice, whichever window takes it. An assessment
// number is used as built: it is not looked up among the bill lines.

#include "services/numbering/SlipNumbering.h"

namespace numbering {

// A cash assessment: "DR" + AssessNum (through `newFormat` when set); with
// `newFormat` and `fifteen`, "DR1" + OChargeSlip for an out-patient visit
// or "DR2" + IChargeSlip for an admission, through `birFormat`.
SlipForm cashAssessmentForm(const QString &newFormat, bool fifteen, const QString &birFormat, bool outPatientVisit);
// The same from the station's settings for the patient `idNum`.
SlipForm cashAssessmentForm(const QString &idNum);
// A clinical assessment: "DR" + AssessNum (through `newFormat` when set).
SlipForm clinicalAssessmentForm(const QString &newFormat);
// A walk-in assessment: "C" + Chargeslip + "D", the charge slips' own counter.
SlipForm walkInAssessmentForm();

// Takes the next assessment number of `form`; empty when the counter row
// or its counter is missing. Database failures are thrown.
QString takeAssessmentNumber(db::Connection &connection, const SlipForm &form);

} // namespace numbering
