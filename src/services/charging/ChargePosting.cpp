/*
 * Checks a charge-entry grid and writes its complete rows to the database as one charge slip.
 * checkBeforePosting returns the first reason to refuse and writes nothing; postCharges does not
 * repeat those checks, so a caller runs them first. postCharges then opens one transaction, reads
 * the stock again under lock when the stock tests are on, takes the slip number at the first
 * complete row and sends each row to the stock card or to the bill, depending on whether it has a
 * location. Any exception leaves through postCharges, which first restores the grid cells it had
 * filled.
 */
#include "services/charging/ChargePosting.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SaveCheck.h"
#include "services/Globals.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/Decimal.h"
#include "services/checks/CatalogueLookups.h"
#include "wider/clsDrug.h"

#include <QHash>
#include <QPair>

namespace charging {

namespace {

// The text as typed: a cell holding just spaces does not count as empty here, while trimmedCell
// makes it empty.
QString cell(const ChargeEntryGrid &grid, int row, int column)
{
    return grid.TextMatrix(row, column);
}

// For comparisons, keys and emptiness tests, where spaces around the text must not matter.
QString trimmedCell(const ChargeEntryGrid &grid, int row, int column)
{
    return grid.TextMatrix(row, column).trimmed();
}

// A cell as the number it begins with, for the numeric arguments.
double numberIn(const ChargeEntryGrid &grid, int row, int column)
{
    return Decimal::leading(trimmedCell(grid, row, column)).toDouble();
}

// Without a row the refusal carries -1 and concerns the grid as a whole.
PostingRefusal refusal(PostingRefusal::Kind kind, const QString &text, int row = -1)
{
    return PostingRefusal{kind, text, row};
}

bool isOxygenRow(const ChargeEntryGrid &grid, int row)
{
    return trimmedCell(grid, row, col::Department) == QLatin1String("OX");
}

// With the stock tests on, what the stock rows take is still on hand when the
// save writes: another workstation may have charged the last units since the
// quantity was typed. Read under the lock the stock-card lines take, inside
// the save's transaction, before anything is written; the rows of one item
// at one location count together.
void requireStockOnHand(db::Connection &connection, ChargeEntryGrid &grid)
{
    // The hash has no order of its own, so this list fixes the order of the reads: the first item
    // in the grid that falls short is the one named.
    QList<QPair<QString, QString>> items;   // location, item, in the grid's order
    QHash<QPair<QString, QString>, Decimal> taken;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QPair<QString, QString> item{trimmedCell(grid, r, col::Location), trimmedCell(grid, r, col::ItemCode)};
        // These rows move no stock in postCharges: incomplete ones are left out there, and those
        // without a location go on the bill.
        if (!grid.IsRowComplete(r) || item.first.isEmpty())
            continue;
        // Must come before the sum below, whose operator[] creates the entry; asked afterwards,
        // the item would already be there and never be listed.
        if (!taken.contains(item))
            items.append(item);
        // Two rows of 3 and 4 of one item at one location add up to 7, so 5 on hand refuses them
        // although each row alone would fit.
        taken[item] = taken.value(item) + Decimal::leading(trimmedCell(grid, r, col::Quantity));
    }
    for (const QPair<QString, QString> &item : items) {
        // UPDLOCK and HOLDLOCK hold the stock row until the transaction ends, so the figure read
        // here stays true while the lines are written. Outside a transaction the lock would end
        // with the statement. The left join keeps an item that has no master row; its id then
        // serves as its name.
        const db::Recordset rs = db::readToSave(
            connection,
            QStringLiteral("SELECT h.OnHand, ISNULL(m.Description, h.ItemID) AS DrugName"
                           " FROM INVENTORY..tbInvOnHand h WITH (UPDLOCK, HOLDLOCK)"
                           " LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = h.ItemID"
                           " WHERE h.LocationID = ? AND h.ItemID = ?"),
            {item.first, item.second});
        if (rs.eof())
            continue;   // not stocked there: its lines move no stock
        const Decimal onHand = Decimal::fromDouble(rs.number(QStringLiteral("OnHand")));
        // Tested before the comparison, so that nothing on hand, or less than nothing, gets its
        // own message rather than a remaining stock of 0.
        if (!onHand.isPositive())
            throw SaveRefused(rs.text(QStringLiteral("DrugName"))
                                  + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                              prompts::Icon::Critical);
        // Taking exactly what is left is allowed: 5 of 5 passes, 6 of 5 is refused.
        if (taken.value(item) > onHand)
            throw SaveRefused(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + onHand.toText(),
                              prompts::Icon::Information);
    }
}

} // namespace

// Opens no transaction of its own; in postCharges it runs inside the save's, so the readings are
// undone with the slip.
bool saveOxygenReading(db::Connection &connection, const ChargeEntryGrid &grid, int row, const QString &idNum,
                       const QString &slip, const QString &userCode)
{
    // An "OX" row whose mark is empty, 0 or negative is not charged by reading, and nothing is
    // written for it.
    if (!isOxygenRow(grid, row) || numberIn(grid, row, col::PSIMark) <= 0)
        return false;
    connection.call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                    {idNum.trimmed(), slip, trimmedCell(grid, row, col::ItemCode), numberIn(grid, row, col::InitialReading),
                     numberIn(grid, row, col::LastReading), trimmedCell(grid, row, col::Quantity),
                     trimmedCell(grid, row, col::Amount), trimmedCell(grid, row, col::TankNumber), userCode,
                     QStringLiteral("DR")});
    return true;
}

// The order of the checks decides which message is shown, since the first failure returns. The
// loops start at row 1; row 0 is never read as a charge.
std::optional<PostingRefusal> checkBeforePosting(ChargeEntryGrid &grid, const PostingContext &context)
{
    using Kind = PostingRefusal::Kind;
    // Two rows means row 1 is the only one beside row 0; the grid is refused as blank without
    // reading its cells.
    if (grid.Rows() == 2)
        return refusal(Kind::Blank, QStringLiteral("Can't save a blank data! Please enter charges."));
    QString descriptions;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!cell(grid, r, col::Description).isEmpty() && cell(grid, r, col::Quantity).isEmpty())
            return refusal(Kind::NoQuantity,
                           QStringLiteral("Please enter quantity to request for ") + cell(grid, r, col::Description)
                               + QLatin1Char('.'),
                           r);
        // Joined only to learn whether any row has a description; one is enough to pass the test
        // after the loop.
        descriptions += trimmedCell(grid, r, col::Description);
    }
    if (descriptions.trimmed().isEmpty())
        return refusal(Kind::Blank, QStringLiteral("Can't save a blank data! Please enter charges first."));
    if (grid.HasDuplicateRows())
        return refusal(Kind::Duplicate, QStringLiteral("Please double-check list for duplicate items."));
    if (context.NotifyZeroAmount && grid.HasZeroAmountRow())
        return refusal(Kind::ZeroAmount, QStringLiteral("Please check items with zero amount."));
    // A row begun but not finished would silently drop out of the slip: it
    // refuses the save and is named instead.
    bool anyComplete = false;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.IsRowComplete(r)) {
            anyComplete = true;
            continue;
        }
        // A row of a department alone is begun too; one with nothing typed
        // (the blank row Enter leaves at the end) is no charge at all.
        if (grid.HasAnyEntry(r)) {
            const QString description = trimmedCell(grid, r, col::Description);
            // The row is named by its description, or by its number when it has none: "Please
            // complete the entry of row 3 before saving."
            return refusal(Kind::Incomplete,
                           QStringLiteral("Please complete the entry of ")
                               + (description.isEmpty() ? QStringLiteral("row ") + QString::number(r) : description)
                               + QStringLiteral(" before saving."),
                           r);
        }
    }
    // Past this point at least one row is complete, so postCharges has something to post and will
    // take a slip number.
    if (!anyComplete)
        return refusal(Kind::Blank, QStringLiteral("Can't save a blank data! Please enter charges first."));
    // The dosage of every pharmacy row is checked before the first write, so
    // a missing one never leaves half a slip posted.
    for (int r = 1; context.DosageRequired && r < grid.Rows(); ++r) {
        if (IsPharmacyRevenue(cell(grid, r, col::Department)) && cell(grid, r, col::Dosage).isEmpty())
            return refusal(Kind::NoDosage,
                           QStringLiteral("DOSAGE ID for ") + trimmedCell(grid, r, col::Description)
                               + QStringLiteral(" is empty. The system can't process the specified item."),
                           r);
    }
    return std::nullopt;
}

// Works through the grid from top to bottom; all writes use the one connection, so that the single
// commit at the end covers them.
PostedSlip postCharges(db::Connection &connection, clsDrug &drug, ChargeEntryGrid &grid, const PostingContext &context,
                       const numbering::SlipForm &form)
{
    PostedSlip posted;
    // Formatted once, so that each line of the slip carries the same time.
    const QString postedAt = context.ServerDate.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // The meal amounts written into the grid are put back should the save fail.
    QList<int> mealZeroed;
    db::Transaction save(connection);
    // Needs the transaction opened above for its locks to last. It may throw outside the try
    // block, which is fine because no grid cell has been changed yet.
    if (context.StockTest)
        requireStockOnHand(connection, grid);
    try {
        for (int r = 1; r < grid.Rows(); ++r) {
            if (!grid.IsRowComplete(r))
                continue;
            // Taken at the first complete row, not before the loop, so that a grid without one
            // uses up no number. Later rows find it set and share it. A station without a counter
            // stops here, before any row is written.
            if (posted.slipNumber.isEmpty()) {
                posted.slipNumber = numbering::takeNumber(connection, form).trimmed();
                if (posted.slipNumber.isEmpty())
                    throw db::DbError(QStringLiteral("The station has no charge-slip counter (STATION..tbDRChargeSlip)."));
            }
            const QString &slip = posted.slipNumber;
            const QString location = trimmedCell(grid, r, col::Location);
            const QString package = trimmedCell(grid, r, col::Package);
            // The location alone decides the path: a row with one goes on the stock card, a row
            // without one goes on the bill.
            if (!location.isEmpty()) {
                StockCardEntry entry;
                entry.HospNum = context.HospNum;
                entry.IDNum = context.IDNum;
                entry.ItemID = cell(grid, r, col::ItemCode);
                entry.TransDate = postedAt;
                entry.RefNum = slip;
                entry.Quantity = numberIn(grid, r, col::Quantity);
                entry.Amount = numberIn(grid, r, col::Amount);
                entry.UserID = context.UserCode;
                entry.DosageID = cell(grid, r, col::Dosage);
                entry.LocationID = cell(grid, r, col::Location);
                entry.RoomID = context.RoomID;
                // The inventory type of the location picks the revenue: "C" posts under "CS",
                // anything else under "PH".
                entry.RevenueID = GetInventoryType(location) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
                entry.PatientType = context.PatientType;
                entry.StationID = context.StationCode;
                drug.Drug.AppendStockCard(entry);
                if (!package.isEmpty()) {
                    // The entry appended above was given no package, so its line is looked up
                    // again to be stamped. The newest line of this item and slip without a package
                    // is the one just written; lines stamped earlier no longer match.
                    const db::Recordset rs = connection.query(
                        QStringLiteral("Select SequenceNumber From INVENTORY..tbInvStockcard Where IDNum = ? and ItemId = ?"
                                       " and RefNum = ? and Isnull(PackageID,'') = '' Order By SequenceNumber Desc"),
                        {context.IDNum.trimmed(), trimmedCell(grid, r, col::ItemCode), slip});
                    if (!rs.isEmpty())
                        connection.execute(
                            QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                            {package, rs.valueAt(0, 0)});
                }
                // Rows outside a package are printed on the slip whatever the switch says; with
                // OnlyShowPackageCSlip on, a package's rows are left out of the print table but
                // still stand on the stock card.
                if (package.isEmpty() || !context.OnlyShowPackageCSlip)
                    connection.call(QStringLiteral("STATION..sp_DR_SaveChargePrint"),
                                    {cell(grid, r, col::ItemCode), cell(grid, r, col::Amount), cell(grid, r, col::Quantity),
                                     cell(grid, r, col::Department), cell(grid, r, col::Description), slip});
                ++posted.stockItems;
            } else {
                connection.call(QStringLiteral("STATION..Nurse_AppendCharging"),
                                {context.HospNum, context.IDNum, cell(grid, r, col::ItemCode), cell(grid, r, col::Amount),
                                 cell(grid, r, col::Quantity), postedAt, cell(grid, r, col::Department),
                                 QStringLiteral("X"), context.UserCode, cell(grid, r, col::Description),
                                 context.PatientType, QStringLiteral("D"), context.RoomID, context.StationCode,
                                 context.RequestingDoctorCode, slip, trimmedCell(grid, r, col::ARCode),
                                 context.RequestingDoctorName, package});
                if (context.DoctorsMealSetting && cell(grid, r, col::Department) == QLatin1String("DR")) {
                    // Only cells that were empty are filled and noted, so emptying them again in
                    // the catch block restores the grid exactly.
                    if (cell(grid, r, col::MarkUp).isEmpty()) {
                        grid.setTextMatrix(r, col::MarkUp, QStringLiteral("0"));
                        mealZeroed.append(r);
                    }
                    // Slip 1001, item M5, a blank mark-up and the remark lunch are logged as
                    // DOCTOR MEAL:1001:M5:0:lunch. The mark-up goes in as the number it begins
                    // with.
                    connection.call(QStringLiteral("STATION..sp_Save_Station_Logs"),
                                    {context.IDNum,
                                     QStringLiteral("DOCTOR MEAL:") + slip + QLatin1Char(':') + cell(grid, r, col::ItemCode)
                                         + QLatin1Char(':') + Decimal::leading(cell(grid, r, col::MarkUp)).toText()
                                         + QLatin1Char(':') + cell(grid, r, col::MealRemarks),
                                     context.UserCode, QStringLiteral("DR")});
                }
                ++posted.services;
            }
            // Column 11 is an oxygen row's PSI flag and any other row's
            // approving supervisor: the department tells which.
            if (isOxygenRow(grid, r)) {
                // The result is not needed: an oxygen row without a PSI mark is charged all the
                // same, just without readings. Testing for oxygen first also keeps its mark from
                // being logged as a supervisor's code.
                saveOxygenReading(connection, grid, r, context.IDNum, slip, context.UserCode);
            } else if (context.IsAllowEditAmount && !trimmedCell(grid, r, col::PSIMark).isEmpty()) {
                // Keeps the looked-up price beside the one charged, with the supervisor from
                // column 11; written only where editing amounts is allowed and that cell is
                // filled.
                connection.call(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"),
                                {context.IDNum, cell(grid, r, col::Department), cell(grid, r, col::ItemCode),
                                 trimmedCell(grid, r, col::PSIMark), slip, QStringLiteral("Editing of Unit Price"),
                                 numberIn(grid, r, col::LookedUpPrice), numberIn(grid, r, col::UnitPrice),
                                 context.UserCode});
            }
        }
        // Inside the try block, so that a commit that fails also puts the meal amounts back.
        save.commit();
    } catch (...) {
        // Without this a retry would find "0" in cells the user had left empty. The exception goes
        // on unchanged, so the caller still sees its type and message.
        for (int r : mealZeroed)
            grid.setTextMatrix(r, col::MarkUp, QString());
        throw;
    }
    return posted;
}

} // namespace charging
