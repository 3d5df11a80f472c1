#include "services/charging/ChargeRevocation.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SaveCheck.h"
#include "services/Globals.h"
#include "services/charging/Decimal.h"
#include "services/checks/CatalogueLookups.h"
#include "wider/clsDrug.h"

#include <QHash>

namespace charging {

namespace {

double numberOf(const QString &text)
{
    return Decimal::leading(text.trimmed()).toDouble();
}

// One line of a slip: a charge, or a line that takes it back.
struct SlipLine {
    QString itemID;
    Decimal amount;
    QString userID;
    QDateTime at;
    bool returned = false;   // a credit memo's line: the item came back, it was not revoked
};

// The lines of `slip` for the stay (those of `itemID` only, when given) on
// the bill and the stock card, as sp_VerifyDR_Charges totals them, locked
// until the transaction ends so that no other workstation revokes them
// before it does.
QList<SlipLine> slipLinesToSave(db::Connection &connection, const QString &idNum, const QString &slip,
                                const QString &itemID = {})
{
    const QString item = itemID.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ItemID = ?");
    const QString bill = QStringLiteral("SELECT ItemID, Amount, UserID, TransDate, '' AS CreditMemoNum FROM %1 WITH (UPDLOCK, HOLDLOCK)"
                                        " WHERE IDNum = ? AND RefNum = ?%2 AND ISNULL(Status, '') <> 'R'");
    const db::Recordset rs = db::readToSave(
        connection,
        QStringLiteral("SELECT x.ItemID, x.Amount, x.UserID, x.TransDate, x.CreditMemoNum FROM (")
            + bill.arg(QStringLiteral("BILLING..tbBillDailyBill"), item) + QStringLiteral(" UNION ALL ")
            + bill.arg(QStringLiteral("BILLING..tbBillOPDailyOut"), item)
            + QStringLiteral(" UNION ALL SELECT ItemID, Amount, UserID, TransDate, ISNULL(CreditMemoNum, '') AS CreditMemoNum"
                             " FROM INVENTORY..tbInvStockCard WITH (UPDLOCK, HOLDLOCK)"
                             " WHERE IDNum = ? AND RefNum = ?%1 AND ISNULL(Status, '') <> 'R') AS x")
                  .arg(item),
        [&] {
            QVariantList params;
            for (int table = 0; table < 3; ++table) {
                params << idNum.trimmed() << slip.trimmed();
                if (!item.isEmpty())
                    params << itemID.trimmed();
            }
            return params;
        }());
    QList<SlipLine> lines;
    for (int r = 0; r < rs.rowCount(); ++r)
        lines.append({rs.textAt(r, QStringLiteral("ItemID")).trimmed(),
                      Decimal::fromDouble(rs.valueAt(r, QStringLiteral("Amount")).toDouble()),
                      rs.textAt(r, QStringLiteral("UserID")), rs.dateTimeAt(r, QStringLiteral("TransDate")),
                      !rs.textAt(r, QStringLiteral("CreditMemoNum")).trimmed().isEmpty()});
    return lines;
}

// The newest line that took something back, and who wrote it.
const SlipLine *lastTakenBack(const QList<SlipLine> &lines)
{
    const SlipLine *last = nullptr;
    for (const SlipLine &line : lines)
        if (line.amount.isNegative() && (!last || line.at >= last->at))
            last = &line;
    return last;
}

// Inside the revocation's transaction: the charge still stands.
void requireChargeStillStands(db::Connection &connection, const QString &idNum, const PostedCharge &charge)
{
    const QList<SlipLine> lines = slipLinesToSave(connection, idNum, charge.ChargeSlip, charge.ItemID);
    Decimal standing;
    for (const SlipLine &line : lines)
        standing = standing + line.amount;
    // Unknown to the bill and the stock card: the revocation goes on, as before the questions.
    if (lines.isEmpty() || standing.isPositive())
        return;
    const SlipLine *last = lastTakenBack(lines);
    db::requireStillAsRead(connection, false,
                           db::changedMeanwhileMessage(QStringLiteral("Slip ") + charge.ChargeSlip.trimmed() + QStringLiteral(" (")
                                                           + charge.Description.trimmed()
                                                           + (last && last->returned ? QStringLiteral(") was returned")
                                                                                     : QStringLiteral(") was revoked")),
                                                       last ? EmployeeLastName(last->userID) : QString()));
}

} // namespace

bool slipStillStands(db::Connection &connection, const QString &idNum, const QString &slip, int revocationsListed,
                     QString *revokedBy)
{
    const QList<SlipLine> lines = slipLinesToSave(connection, idNum, slip);
    QHash<QString, Decimal> standing;
    QHash<QString, bool> revoked;
    int revocations = 0;
    for (const SlipLine &line : lines) {
        standing[line.itemID] = standing.value(line.itemID) + line.amount;
        if (line.amount.isNegative() && !line.returned) {
            revoked[line.itemID] = true;
            ++revocations;
        }
    }
    // Something stands while one item has an amount left, or was never revoked.
    for (auto it = standing.cbegin(); it != standing.cend(); ++it)
        if (it.value().isPositive() || !revoked.value(it.key()))
            return true;
    if (lines.isEmpty())
        return true;
    const SlipLine *last = lastTakenBack(lines);
    const QString by = last ? EmployeeLastName(last->userID) : QString();
    if (revocations > revocationsListed)
        db::requireStillAsRead(connection, false,
                               db::changedMeanwhileMessage(QStringLiteral("Slip ") + slip.trimmed() + QStringLiteral(" was revoked"),
                                                           by));
    if (revokedBy)
        *revokedBy = by;
    return false;
}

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
    requireChargeStillStands(connection, context.IDNum, charge);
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
