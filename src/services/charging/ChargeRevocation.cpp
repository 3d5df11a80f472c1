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
    Decimal quantity;
    Decimal amount;
    QString userID;
    QDateTime at;
    bool returned = false;   // a credit memo's line: the item came back, it was not revoked
    bool stock = false;      // a stock-card line (or a return told of), not a bill line
};

// The lines of `slip` for the stay (those of `itemID` only, when given), as
// sp_VerifyDR_Charges totals them: its bill lines, its stock-card lines and
// the returns of its items on credit memos, each return taking back what
// came back whatever sign it was written with (a return the supplying
// department was told of counts until a stock-card line carries its memo).
// Locked until the transaction ends, so that no other workstation revokes or
// returns them before it does.
QList<SlipLine> slipLinesToSave(db::Connection &connection, const QString &idNum, const QString &slip,
                                const QString &itemID = {})
{
    const bool oneItem = !itemID.trimmed().isEmpty();
    const QString item = oneItem ? QStringLiteral(" AND ItemID = ?") : QString();
    const QString bill = QStringLiteral("SELECT ItemID, Quantity, Amount, UserID, TransDate, 0 AS Returned, 0 AS Stock FROM %1 WITH (UPDLOCK, HOLDLOCK)"
                                        " WHERE IDNum = ? AND RefNum = ?%2 AND ISNULL(Status, '') <> 'R'");
    const QString sql =
        QStringLiteral("SELECT x.ItemID, x.Quantity, x.Amount, x.UserID, x.TransDate, x.Returned, x.Stock FROM (")
        + bill.arg(QStringLiteral("BILLING..tbBillDailyBill"), item) + QStringLiteral(" UNION ALL ")
        + bill.arg(QStringLiteral("BILLING..tbBillOPDailyOut"), item)
        + QStringLiteral(" UNION ALL SELECT ItemID,"
                         " CASE WHEN ISNULL(CreditMemoNum, '') = '' THEN Quantity ELSE -ABS(Quantity) END,"
                         " CASE WHEN ISNULL(CreditMemoNum, '') = '' THEN Amount ELSE -ABS(Amount) END, UserID, TransDate,"
                         " CASE WHEN ISNULL(CreditMemoNum, '') = '' THEN 0 ELSE 1 END, 1"
                         " FROM INVENTORY..tbInvStockCard WITH (UPDLOCK, HOLDLOCK)"
                         " WHERE IDNum = ? AND RefNum = ?%1 AND ISNULL(Status, '') <> 'R'"
                         " UNION ALL SELECT f.ItemID, -ABS(f.QtyReturned), -ABS(f.Amount), f.UserID, f.TransDate, 1, 1"
                         " FROM STATION..tbNurseCreditMemoFile f WITH (UPDLOCK, HOLDLOCK)"
                         " WHERE f.IDNum = ? AND f.ChargeSlip = ?%2"
                         " AND NOT EXISTS (SELECT c.SequenceNumber FROM INVENTORY..tbInvStockCard c"
                         " WHERE c.CreditMemoNum = f.CreditMemoNum AND c.ItemID = f.ItemID)) AS x")
              .arg(item, oneItem ? QStringLiteral(" AND f.ItemID = ?") : QString());
    QVariantList params;
    for (int table = 0; table < 4; ++table) {
        params << idNum.trimmed() << slip.trimmed();
        if (oneItem)
            params << itemID.trimmed();
    }
    const db::Recordset rs = db::readToSave(connection, sql, params);
    QList<SlipLine> lines;
    for (int r = 0; r < rs.rowCount(); ++r)
        lines.append({rs.textAt(r, QStringLiteral("ItemID")).trimmed(),
                      Decimal::fromDouble(rs.valueAt(r, QStringLiteral("Quantity")).toDouble()),
                      Decimal::fromDouble(rs.valueAt(r, QStringLiteral("Amount")).toDouble()),
                      rs.textAt(r, QStringLiteral("UserID")), rs.dateTimeAt(r, QStringLiteral("TransDate")),
                      rs.valueAt(r, QStringLiteral("Returned")).toInt() != 0,
                      rs.valueAt(r, QStringLiteral("Stock")).toInt() != 0});
    return lines;
}

// The newest line that took something back, and who wrote it.
const SlipLine *lastTakenBack(const QList<SlipLine> &lines)
{
    const SlipLine *last = nullptr;
    for (const SlipLine &line : lines)
        if ((line.amount.isNegative() || line.quantity.isNegative()) && (!last || line.at >= last->at))
            last = &line;
    return last;
}

// What still stands of one item of a slip: its quantity and amount as
// charged, less what was revoked and less what came back.
struct Standing {
    Decimal quantity;
    Decimal amount;
    bool stock = false;
    // Of a medicine or supply nothing stands once none of its quantity does,
    // whatever centavo a return's rounded unit amount left.
    bool stands() const { return amount.isPositive() && (!stock || quantity.isPositive()); }
};

// Inside the revocation's transaction: what still stands of the charge,
// which the revocation takes back; nothing when the bill and the stock card
// do not know it (it is revoked as listed). A charge of which nothing stands
// any more (revoked or returned since the window listed it) is refused.
std::optional<Standing> requireChargeStillStands(db::Connection &connection, const QString &idNum, const PostedCharge &charge)
{
    const QList<SlipLine> lines = slipLinesToSave(connection, idNum, charge.ChargeSlip, charge.ItemID);
    if (lines.isEmpty())
        return std::nullopt;
    Standing standing;
    for (const SlipLine &line : lines) {
        standing.quantity = standing.quantity + line.quantity;
        standing.amount = standing.amount + line.amount;
        standing.stock = standing.stock || line.stock;
    }
    if (standing.stands())
        return standing;
    const SlipLine *last = lastTakenBack(lines);
    db::requireStillAsRead(connection, false,
                           db::changedMeanwhileMessage(QStringLiteral("Slip ") + charge.ChargeSlip.trimmed() + QStringLiteral(" (")
                                                           + charge.Description.trimmed()
                                                           + (last && last->returned ? QStringLiteral(") was returned")
                                                                                     : QStringLiteral(") was revoked")),
                                                       last ? EmployeeLastName(last->userID) : QString()));
    return std::nullopt;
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

std::optional<TakenBack> lastTakenBack(db::Connection &connection, const QString &idNum, const QString &slip,
                                      const QString &itemID)
{
    const QList<SlipLine> lines = slipLinesToSave(connection, idNum, slip, itemID);
    const SlipLine *last = lastTakenBack(lines);
    if (!last)
        return std::nullopt;
    return TakenBack{last->returned ? QStringLiteral("returned") : QStringLiteral("revoked"), EmployeeLastName(last->userID)};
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
    const std::optional<Standing> standing = requireChargeStillStands(connection, context.IDNum, charge);
    if (!charge.Location.trimmed().isEmpty()) {
        // What came back on a credit memo is back on the shelf and off the
        // bill already: the reversal takes back only what still stands, so
        // that the item's stock and bill net to nothing.
        const Decimal quantity = standing ? standing->quantity : Decimal::leading(charge.Quantity.trimmed());
        const Decimal amount = standing ? standing->amount : Decimal::leading(charge.Amount.trimmed());
        const QString revenue = GetInventoryType(charge.Location.trimmed()) == QLatin1String("C") ? QStringLiteral("CS")
                                                                                                : QStringLiteral("PH");
        StockCardEntry entry;
        entry.HospNum = context.HospNum;
        entry.IDNum = context.IDNum;
        entry.ItemID = charge.ItemID;
        entry.TransDate = revokedAt;
        entry.RefNum = charge.ChargeSlip;
        entry.Quantity = -quantity.toDouble();
        entry.Amount = -amount.toDouble();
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
                        {context.IDNum.trimmed(), revenue, charge.ItemID.trimmed(), -amount.toDouble(),
                         context.SupervisorCode.trimmed(), -quantity.toDouble(), charge.ChargeSlip,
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
