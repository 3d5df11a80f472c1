#include "services/charging/ChargeRevocation.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "services/charging/Decimal.h"
#include "services/checks/CatalogueLookups.h"
#include "wider/clsDrug.h"

namespace charging {

namespace {

double numberOf(const QString &text)
{
    return Decimal::leading(text.trimmed()).toDouble();
}

} // namespace

std::optional<double> standingAmount(db::Connection &connection, const QString &idNum, const PostedCharge &charge)
{
    const db::Recordset rs = connection.call(QStringLiteral("STATION..sp_VerifyDR_Charges"),
                                             {idNum, charge.ItemID, charge.ChargeSlip, charge.RevenueID});
    if (rs.isEmpty() || rs.valueAt(0, 0).isNull())
        return std::nullopt;
    return rs.valueAt(0, 0).toDouble();
}

void revokeCharge(db::Connection &connection, clsDrug &drug, const PostedCharge &charge, const RevocationContext &context)
{
    const QString revokedAt = context.ServerDate.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    db::Transaction revocation(connection);
    if (!charge.Location.trimmed().isEmpty()) {
        const QString revenue = GetInventoryType(charge.Location.trimmed()) == QLatin1String("C") ? QStringLiteral("CS")
                                                                                                : QStringLiteral("PH");
        StockCardEntry entry;
        entry.HospNum = context.HospNum;
        entry.IDNum = context.IDNum;
        entry.ItemID = charge.ItemID;
        entry.TransDate = revokedAt;
        entry.RefNum = charge.ChargeSlip;
        entry.Quantity = -numberOf(charge.Quantity);
        entry.Amount = -numberOf(charge.Amount);
        entry.UserID = context.UserCode;
        entry.DosageID = charge.Dosage;
        entry.LocationID = charge.Location;
        entry.RoomID = context.RoomID;
        entry.RevenueID = revenue;
        entry.Reversal = QStringLiteral("D");
        entry.PatientType = context.PatientType;
        entry.StationID = context.StationCode;
        drug.Drug.AppendStockCard(entry);
        const QVariant reversal = connection.query(QStringLiteral("Select Max(SequenceNumber) From INVENTORY..tbInvStockcard"
                                                                  " Where IDNum = ? and ItemId = ? and RefNum = ?"),
                                                   {context.IDNum.trimmed(), charge.ItemID.trimmed(), charge.ChargeSlip.trimmed()})
                                      .valueAt(0, 0);
        connection.call(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"),
                        {context.IDNum.trimmed(), revenue, charge.ItemID.trimmed(), -numberOf(charge.Amount),
                         context.SupervisorCode.trimmed(), -numberOf(charge.Quantity), charge.ChargeSlip,
                         context.Remarks.trimmed()});
        // The reversing line carries the package of the line it reverses.
        if (!charge.Package.trimmed().isEmpty() && !reversal.isNull())
            connection.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                               {charge.Package.trimmed(), reversal});
    } else {
        connection.call(QStringLiteral("STATION..Nurse_UpdateCharging"),
                        {context.HospNum, context.IDNum, charge.ItemID, numberOf(charge.Amount), numberOf(charge.Quantity),
                         revokedAt, charge.RevenueID, context.UserCode, context.PatientType, QStringLiteral("C"),
                         context.RoomID, charge.ChargeSlip, context.ARCode, context.SupervisorCode.trimmed(),
                         context.Remarks.trimmed()});
    }
    revocation.commit();
}

} // namespace charging
