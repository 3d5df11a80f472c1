/*
 * Sends the chart's order lines as requests within one transaction. The patient's gates and each
 * department's clearance are tested again inside it, then every line becomes a logbook request,
 * laboratory lines get a further row, and departments that charge directly are charged once all
 * lines are in. The commit comes last, so a caller that receives a SentRequests knows the whole
 * send was kept.
 */
#include "orders/SendRequests.h"

#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "services/logbook/NurseLogBook.h"

#include <QUuid>

namespace orders {

namespace {

const QString LB = QStringLiteral("LB");

// Reads the current row only; a result without rows gives an empty string instead of an error.
QString firstText(const db::Recordset &rs, const QString &field)
{
    return rs.eof() ? QString() : rs.text(field);
}

// The logbook row of one examination request.
logbook::LogBookRequest logbookRequest(const OrderLine &line, const SendContext &c)
{
    // The first two reserved fields carry a single space, not an empty string; the third carries
    // "0".
    const QString blank = QStringLiteral(" ");
    const QString portable = line.portable.trimmed();
    logbook::LogBookRequest r;
    r.HospNum = c.txtPno;
    r.IDNum = c.txtId;
    r.PatientType = c.patientType;
    r.ItemID = line.code.trimmed();
    r.Amount = line.amount.trimmed();
    r.Quantity = line.qty.trimmed();
    r.Reserved1 = blank;
    r.SectionID = line.section.trimmed();
    r.TransDate = c.requestDate();
    r.RevenueID = line.dept.trimmed();
    r.RequestDoctorCode = c.doctorCode;
    r.Reserved2 = blank;
    r.UserID = c.userCode;
    r.Remarks = line.remarks.trimmed();
    r.Description = line.description.trimmed();
    r.StationID = c.stationCode;
    r.Stat = line.stat.trimmed();
    r.Reserved3 = QStringLiteral("0");
    r.Specimen = line.specimen.trimmed();
    // The transplant and dialysis tags come from the send, not from the line's own fields, so all
    // requests of one send carry the same ones. The specimen does come from the line.
    r.TransplantID = c.transplantID.trimmed();
    r.DialysisID = c.dialysisID.trimmed();
    // Text that is not a whole number, empty included, becomes 0.
    r.AMPickup = line.amPickUp.trimmed().toInt();
    r.RequestDoctorName = c.doctorName;
    r.Portable = portable.isEmpty() ? 0 : portable.toInt();
    r.Reason = line.reason.trimmed();
    return r;
}

// Each department was ticked while it had not cleared her: it still has not.
void requireNoDepartmentCleared(db::Connection &connection, const QList<OrderLine> &lines, const SendContext &c)
{
    // Each department is asked about once: lines for LB, XR and LB make two checks. Lines without
    // a department are passed over.
    QStringList checked;
    for (const OrderLine &line : lines) {
        const QString dept = line.dept.trimmed();
        if (dept.isEmpty() || checked.contains(dept))
            continue;
        checked.append(dept);
        // A fresh set of gates carries just the patient and this department; the send's other
        // gates were tested just before by sendOrders.
        logbook::StayGates gates;
        gates.idNum = c.gates.idNum;
        gates.name = c.gates.name;
        gates.notClearedBy = dept;
        gates.notClearedByName = c.departmentNames.value(dept);
        logbook::requireStillAsGated(connection, gates);
    }
}

}   // namespace

QString SendContext::requestDate() const
{
    // Formats the one date stored for the send, so all its rows and procedure calls carry the same
    // time.
    return formats::formatDateTime(serverDate);
}

QString newSendId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Reads a sign, digits and at most one point, and stops at the first other character: "12.50 each"
// gives 12.5, "1.2.3" gives 1.2 and "1,250.00" gives 1.
double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (!point && t[end] == QLatin1Char('.')))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    // Empty text, a lone sign or a lone point does not convert and counts as 0.
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

SentRequests sendOrders(db::Connection &connection, const QList<OrderLine> &lines, const SendContext &c)
{
    SentRequests sent;
    bool xr = false, us = false, ct = false, hs = false;
    db::Transaction send(connection);
    // Tested inside the transaction and before the first write, because the patient's state may
    // have changed since the exams were ticked.
    logbook::requireStillAsGated(connection, c.gates);
    requireNoDepartmentCleared(connection, lines, c);
    for (const OrderLine &line : lines) {
        const QString dept = line.dept.trimmed();
        // The append answers the number it created: no read-back by patient
        // and item, which two pending rows of one exam would make ambiguous.
        const QString requestNum = logbook::appendRequest(connection, logbookRequest(line, c)).trimmed();
        // Kept in the order of the lines, so the n-th number belongs to the n-th line.
        sent.requestNumbers.append(requestNum);
        if (dept == LB) {
            // The request number and the send's id tie this row to the request just appended,
            // which is why the append has to come first.
            connection.call(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
                            {line.code.trimmed(), line.specimen.trimmed(), line.section.trimmed(), c.userCode,
                             line.stat.trimmed(), c.stationCode, c.requestDate(), c.txtId, requestNum, c.sendId});
            sent.laboratory = true;
        }
        // The flags only note that a department occurs; its charging procedure then runs once per
        // send, however many lines it has.
        xr = xr || dept == QLatin1String("XR");
        us = us || dept == QLatin1String("US");
        ct = ct || dept == QLatin1String("CT");
        hs = hs || dept == QLatin1String("HS");
        // A supervisor's code means the cash basis was bypassed, and each request then gets its
        // own note. The note's quantity is fixed at 1, whatever the line's is.
        if (!c.supervisorCode.trimmed().isEmpty())
            logbook::appendBillAdjustNote(connection, {.IDNum = c.txtId, .RevenueID = dept, .ItemID = line.code,
                                                       .Amount = leadingNumber(line.amount),
                                                       .SupervisorCode = c.supervisorCode, .Quantity = 1,
                                                       .RequestNum = requestNum,
                                                       .Remarks = logbook::cashBasisBypassRemarks(c.validationRemarks)});
    }

    if (c.lbDirect && sent.laboratory) {
        // This number is looked up before the charging call and handed to the second lookup, which
        // reads the reference number after it. Keep the four calls in this order. If either lookup
        // has no row, its value is simply empty.
        const QString chargeRequestNum = firstText(
            connection.call(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                            {c.txtId, c.userCode, QString(), QString()}),
            QStringLiteral("RequestNum"));
        connection.call(QStringLiteral("STATION..spNurse_PrintToWard"), {c.requestDate(), c.stationCode});
        connection.call(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {c.txtId.trimmed()});
        sent.labReferenceNum = firstText(
            connection.call(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                            {c.txtId, c.userCode, chargeRequestNum, QStringLiteral("X")}),
            QStringLiteral("ReferenceNum"));
    }
    // A procedure runs only if the department charges directly and had a line: with XR and CT
    // lines and only xrDirect set, just the XR one is called.
    const struct { bool direct, sent; const char *procedure; } departments[] = {
        {c.xrDirect, xr, "STATION..sp_Nurse_Save_XRCharging"},
        {c.usDirect, us, "STATION..sp_Nurse_Save_USCharging"},
        {c.ctDirect, ct, "STATION..sp_Nurse_Save_CTCharging"},
        {c.hsDirect, hs, "STATION..sp_Nurse_Save_HSCharging"},
    };
    for (const auto &d : departments)
        if (d.direct && d.sent)
            connection.call(QString::fromLatin1(d.procedure), {c.txtId.trimmed(), c.userCode.trimmed()});
    // Nothing may be written for this send after this point, or it would fall outside the
    // transaction.
    send.commit();
    return sent;
}

}   // namespace orders
