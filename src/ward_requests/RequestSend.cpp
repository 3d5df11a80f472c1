/*
 * Writes the lines of a send to the nurse logbook and hands back the numbers the logbook assigns.
 * sendRequests copies the shared context and one line's cells into each request; the number that
 * append returns is then quoted in the line's bill-adjustment note when an override applies. The
 * gates are checked inside the transaction ahead of the first append, and the commit follows the
 * last line. The text helpers read numbers from cells, print them and word the refusal of an
 * unfinished line.
 */
#include "ward_requests/RequestSend.h"

#include "platform/db/Connection.h"
#include "services/logbook/NurseLogBook.h"

namespace wardrequests {

double numberValue(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        // Digits outside ASCII end the scan, and so does a second point: "1.5.2" is read as 1.5.
        if (c.isDigit() && c.unicode() < 128)
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    // A lone sign or point has set no digit flag and gives 0.
    return digits ? text.mid(start, i - start).toDouble() : 0.0;
}

QString numberText(double value)
{
    // Fifteen significant digits keep binary rounding out of the text: 0.1 + 0.2 prints as 0.3.
    return QString::number(value, 'g', 15);
}

QString incompleteLineText(const QString &kind, const QString &item, int row)
{
    if (item.trimmed().isEmpty())
        return QStringLiteral("Please complete or delete row %1.").arg(row);
    // Joined with + and not arg, so a "%1" inside an item's name stays as it is.
    return QStringLiteral("Please complete or delete the ") + kind + QStringLiteral(" for ") + item + QStringLiteral(".");
}

QStringList sendRequests(db::Connection &conn, const QList<RequestLine> &lines, const SendContext &context)
{
    const bool medicine = context.revenue == Revenue::Pharmacy;
    const QString revenue = revenueCode(context.revenue);
    // An override obtained for another patient or operation is no licence here.
    const bool bypass = context.override && !context.override->supervisorCode.trimmed().isEmpty()
                        && context.override->idNum.trimmed() == context.idNum.trimmed();

    QStringList numbers;
    db::Transaction transaction(conn);
    logbook::requireStillAsGated(conn, context.gates);
    for (const RequestLine &line : lines) {
        logbook::LogBookRequest request;
        request.HospNum = context.hospNum;
        request.IDNum = context.idNum;
        request.PatientType = context.patientType;
        request.ItemID = line.code;
        request.Amount = line.amount;
        request.Quantity = line.quantity;
        request.Reserved1 = line.dosage;
        request.TransDate = context.transDate;
        request.RevenueID = revenue;
        request.RequestDoctorCode = context.doctorCode;
        request.UserID = context.userCode;
        request.Remarks = line.remarks;
        request.Description = line.description;
        request.StationID = context.station;
        request.Stat = medicine ? QStringLiteral("Y") : line.stat;
        request.Reserved3 = medicine ? line.genericFlag.trimmed() : QStringLiteral("0");
        request.RequestDoctorName = context.doctorName;
        const QString number = logbook::appendRequest(conn, request);
        numbers << number;
        if (bypass) {
            logbook::appendBillAdjustNote(conn, {context.idNum, revenue, line.code, numberValue(line.amount.trimmed()),
                                                 context.override->supervisorCode, numberValue(line.quantity.trimmed()),
                                                 number, logbook::cashBasisBypassRemarks(context.override->remarks)});
        }
    }
    // With no lines the gates are still checked and an empty list is returned.
    transaction.commit();
    return numbers;
}

}   // namespace wardrequests
