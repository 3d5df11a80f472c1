/*
 * Sends a department request and a supervisor's override note to the server through stored
 * procedures. appendRequest returns the request number, which a caller can put in
 * BillAdjustNote::RequestNum before calling appendBillAdjustNote. Neither opens a transaction, so
 * both belong inside the caller's.
 */
#include "services/logbook/NurseLogBook.h"

#include "platform/db/Connection.h"

namespace logbook {

QString appendRequest(db::Connection &conn, const LogBookRequest &r)
{
    // The values go by position, so their order must stay that of the procedure's parameters.
    QVariantList values{r.HospNum,   r.IDNum,    r.PatientType,  r.ItemID,       r.Amount,     r.Quantity,
                        r.Reserved1, r.SectionID, r.TransDate,   r.RevenueID,    r.RequestDoctorCode, r.Reserved2,
                        r.UserID,    r.Remarks,  r.Description,  r.StationID,    r.Stat,       r.Reserved3,
                        r.Specimen,  r.TransplantID, r.DialysisID, r.AMPickup,   r.RequestDoctorName};
    // Setting either optional sends both: a Portable of 1 without a Reason adds 1 and an empty
    // text, making 25 values.
    if (r.Portable || r.Reason)
        values << r.Portable.value_or(0) << r.Reason.value_or(QString());
    const db::Recordset rs = conn.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), values);
    // Throwing here keeps the caller from committing a request without a number.
    if (rs.eof())
        throw db::DbError(QStringLiteral("The request for %1 was not given a request number.").arg(r.ItemID.trimmed()));
    return rs.text(QStringLiteral("RequestNum"));
}

void appendBillAdjustNote(db::Connection &conn, const BillAdjustNote &n)
{
    conn.call(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"),
              {n.IDNum.trimmed(), n.RevenueID, n.ItemID.trimmed(), n.Amount, n.SupervisorCode.trimmed(), n.Quantity,
               n.RequestNum.trimmed(), n.Remarks});
}

QString cashBasisBypassRemarks(const QString &validationRemarks)
{
    return validationRemarks.trimmed() + QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.");
}

}   // namespace logbook
