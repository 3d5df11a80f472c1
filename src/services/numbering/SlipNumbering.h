#pragma once

// The station's slip numbers: charge slips, and later assessments and late
// charges, all come from the one counter row STATION..tbDRChargeSlip.
//
// A number is taken by adding 1 to its counter first and reading the value
// it had afterwards, inside a transaction (the caller's when one is open).
// The update holds the row's write lock until that transaction ends, so two
// workstations never read the same value; a save that rolls back gives its
// number back with everything else it wrote.

#include <QString>

#include <functional>

namespace db { class Connection; }

namespace numbering {

// The counter columns of STATION..tbDRChargeSlip; each holds the next
// number to issue.
enum class SlipCounter {
    Chargeslip,    // the "C" forms; the main window's "Next Charge Slip #"
    IChargeSlip,   // "DR2": admissions
    OChargeSlip,   // "DR1": out-patient visits
    AssessNum,     // assessment numbers
};

// How a counter value is written: prefix, the value through a number
// pattern, suffix.
struct SlipForm {
    SlipCounter counter = SlipCounter::Chargeslip;
    QString prefix;
    QString pattern;   // "000000" pads to six digits; empty: the plain value
    QString suffix;

    QString format(qint64 value) const;
};

// The charge-slip form the settings choose: the plain "C<n>D" when
// `newFormat` is empty; "C" + n through `newFormat` + "D" unless `fifteen`;
// else "DR1" (out-patient visit) or "DR2" (admission) + its own counter
// through `birFormat`.
SlipForm chargeSlipForm(const QString &newFormat, bool fifteen, const QString &birFormat, bool outPatientVisit);
// The same from the station's settings (Parameters()) for the patient `idNum`.
SlipForm chargeSlipForm(const QString &idNum);

// True when a number is already used somewhere and must be skipped.
using UsedTest = std::function<bool(const QString &number)>;

// Takes the next number of `form` that `isUsed` does not know (by default:
// not a reference number of a bill line or stock card). Every value tried
// is consumed. Empty when the counter row is missing or the counter is
// Null. Database failures are thrown.
QString takeNumber(db::Connection &connection, const SlipForm &form, const UsedTest &isUsed = {});

// The value the counter holds (the next to issue); -1 without a row or value.
qint64 counterValue(db::Connection &connection, SlipCounter counter);

} // namespace numbering
