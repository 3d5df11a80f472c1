/*
 * Prices an exam as text for the order list. Both lookups, the stored procedure and a department's
 * rate-F statement, hand their result to priced(), which formats the amount and adds the
 * surcharge, so each must return a column named Amount. Empty text means unpriced all the way
 * through.
 */
#include "orders/ExamPrice.h"

#include "platform/db/Connection.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/charging/Decimal.h"
#include "services/checks/PatientChecks.h"
#include "services/checks/RateLetter.h"

namespace orders {

QString examAmountText(const QVariant &amount)
{
    if (amount.isNull() || amount.toString().trimmed().isEmpty())
        return QString();
    const charging::Decimal value = charging::Decimal::leading(amount.toString());
    return value.isNegative() ? value.toText() : QLatin1Char(' ') + value.toText();
}

QString withInternationalSurcharge(const QString &amountText)
{
    if (amountText.trimmed().isEmpty())
        return amountText;
    // The factor is built from text, so 1.1 never passes through binary floating point.
    const charging::Decimal surcharged = charging::Decimal::leading(amountText) * charging::Decimal::leading(QStringLiteral("1.1"));
    return surcharged.toText();
}

namespace {

QString priced(const db::Recordset &rs, const QString &idNum)
{
    // No row counts the same as a Null amount: unpriced.
    const QString amount = rs.eof() ? QString() : examAmountText(rs.value(QStringLiteral("Amount")));
    // The patient is looked up only when there is an amount and the hospital's setting is on; "
    // 1500" then becomes "1650".
    if (!amount.isEmpty() && Parameters().AllowInternationalRate() && IsInternationalPatient(idNum))
        return withInternationalSurcharge(amount);
    return amount;
}

}   // namespace

QString priceExam(const QString &dept, const QString &roomClass, const QString &code, const QString &idNum)
{
    return priced(sqlconnection().call(QStringLiteral("STATION..Nurse_GetExamAmount"), {dept.trimmed(), roomClass, code.trimmed()}),
                  idNum);
}

QString pricePickedExam(const QString &dept, const QString &code, const ChartPatient &patient, const QString &room,
                        const QString &rateFStatement)
{
    // Room class plays no part in the rate-F price; the room serves only to find the rate letter.
    if (GetPatientRateLetter(patient.IDNum, patient.PatientType, room) == QLatin1String("F"))
        return priced(sqlconnection().query(rateFStatement, {code.trimmed()}), patient.IDNum);
    return priceExam(dept, patient.examRoomClass(), code, patient.IDNum);
}

}   // namespace orders
