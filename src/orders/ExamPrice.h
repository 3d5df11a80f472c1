#pragma once

// The price an examination is added to the order list with.

#include <QString>
#include <QVariant>

struct ChartPatient;

namespace orders {

// The catalogue's amount as the order list holds it: a blank in place of the
// sign for zero and above (" 250"), a full stop, no thousands separators.
// A Null or empty amount gives the empty text: the row goes in unpriced.
QString examAmountText(const QVariant &amount);

// The international patients' surcharge (10%), computed exactly and written
// without the leading blank ("1500" gives "1650", "123.45" gives "135.795").
// An unpriced amount stays unpriced.
QString withInternationalSurcharge(const QString &amountText);

// The price of one exam for the patient: STATION..Nurse_GetExamAmount for the
// department, room class and code, with the surcharge when the hospital
// charges international patients more and `idNum` is one.
QString priceExam(const QString &dept, const QString &roomClass, const QString &code, const QString &idNum);

// The price of a picker's exam for the chart's patient: for a patient of
// rate letter "F" the department's rate-F column (`rateFStatement`, the code
// bound as its one value), otherwise priceExam for her room class
// (ChartPatient::examRoomClass); the international surcharge either way.
QString pricePickedExam(const QString &dept, const QString &code, const ChartPatient &patient, const QString &room,
                        const QString &rateFStatement);

}   // namespace orders
