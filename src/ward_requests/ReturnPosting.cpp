/*
 * Posts the return of issued items under one credit memo or adjustment slip number, and builds the
 * report call for such a slip. postReturns works in one transaction: the gates, the refusal of
 * quantities not held, the number, then the writes of each line. The refusal goes over all lines
 * before the first of them is written, and it also proves that a line's issued cell equals the
 * quantity held, which the amount calculation relies on afterwards. With noDirectReturn set, a
 * line goes to the communication file alone.
 */
#include "ward_requests/ReturnPosting.h"

#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "services/Globals.h"
#include "services/charging/ChargeRevocation.h"
#include "services/checks/SlipNumbers.h"
#include "services/logbook/NurseLogBook.h"
#include "ward_requests/RequestSend.h"
#include "wider/clsDrug.h"
#include "wider/clsIssuedMedicines.h"

#include <cmath>

namespace wardrequests {

// The same code goes on the stock card, the communication file and the adjustment note, and it
// selects the logbook rows to update, so a change here reaches all four.
QString creditMemoRevenue(bool supplies)
{
    return supplies ? QStringLiteral("CC") : QStringLiteral("PC");
}

// Reads whatever drug the object holds at the moment, so a successful SearchDrug has to come
// first. A description "Paracetamol" with the name "Tablet A" gives "Paracetamol (Tablet A)";
// without a description the name stands alone.
QString creditMemoDescription(const clsDrug &drug)
{
    const QString generic = drug.Drug.Description.trimmed();
    const QString name = drug.Drug.DrugName.trimmed();
    return generic.isEmpty() ? name : generic + QStringLiteral(" (") + name + QStringLiteral(")");
}

// Adds up the held lines of one item on one charge slip; 0 when there are none.
double quantityHeld(db::Connection &conn, const QString &idNum, const QString &chargeSlip, const QString &code)
{
    double held = 0;
    for (const clsIssuedMedicines::IssuedLine &line : clsIssuedMedicines::heldLines(conn, idNum, QString(), chargeSlip, code))
        held += line.quantity;
    return held;
}

namespace {

double toTheCentavo(double amount)
{
    // Halves round away from zero; 66.666 becomes 6666.6, then 6667, then 66.67.
    return std::round(amount * 100) / 100;
}

}   // namespace

double returnedAmount(db::Connection &conn, const QString &idNum, const QString &chargeSlip, const QString &code,
                      double returned, double held, double atUnitAmount)
{
    // Quantities are doubles, so equality is tested within a small tolerance.
    if (returned > 0 && std::abs(returned - held) < 1e-9) {
        charging::PostedCharge issue;
        issue.ItemID = code.trimmed();
        issue.ChargeSlip = chargeSlip.trimmed();
        const std::optional<double> standing = charging::standingAmount(conn, idNum.trimmed(), issue);
        if (standing && *standing > 0)
            return toTheCentavo(*standing);
    }
    return toTheCentavo(atUnitAmount);
}

namespace {

// An empty cell goes to the department's file as 0.
double cellNumber(const QString &cell)
{
    return numberValue(cell.trimmed());
}

// Every line returns something, each issue is still held as the window read
// it, and the lines of one issue together take back no more than that.
void refuseWhatIsNotHeld(db::Connection &conn, const QList<ReturnLine> &lines, const QString &idNum)
{
    // A blank cell, text without a leading number and a negative quantity all read as 0 or less
    // and are refused here, before any lock is taken.
    for (const ReturnLine &line : lines) {
        if (cellNumber(line.returned) <= 0)
            throw ReturnRefused(QStringLiteral("Please enter the quantity to be returned."));
    }
    for (const ReturnLine &line : lines) {
        // Locks the issue's stock-card lines (and the range a return adds to)
        // on the server; the embedded transaction already holds the write lock.
        db::readToSave(conn,
                       QStringLiteral("SELECT RefNum FROM INVENTORY..tbInvStockCard WITH (UPDLOCK, HOLDLOCK) "
                                      "WHERE IDNum = ? AND RefNum = ? AND ItemID = ?"),
                       {idNum, line.chargeSlip.trimmed(), line.code.trimmed()});
        // Summed after the lock above, which lasts until the transaction ends, so the figure
        // cannot change between this check and the writes.
        const double held = quantityHeld(conn, idNum, line.chargeSlip, line.code);
        const QString item = line.description.trimmed().isEmpty() ? line.code.trimmed() : line.description.trimmed();
        if (std::abs(held - cellNumber(line.issued)) >= 1e-9) {
            // Returned or revoked since the window read it: say which, and by whom.
            const std::optional<charging::TakenBack> last = charging::lastTakenBack(conn, idNum, line.chargeSlip, line.code);
            // The condition is passed as a plain false because the comparison above has already
            // failed; the call supplies the refusal and its message.
            db::requireStillAsRead(conn, false,
                                   db::changedMeanwhileMessage(item + QStringLiteral(" of charge slip ") + line.chargeSlip.trimmed()
                                                                   + QStringLiteral(" was ")
                                                                   + (last ? last->how : QStringLiteral("changed")),
                                                               last ? last->by : QString()));
        }
        // Two lines of one issued item count together.
        double claimed = 0;
        // The line itself is included in the sum. With 10 held, lines of 6 and 4 pass, while lines
        // of 6 and 5 claim 11 and are refused.
        for (const ReturnLine &other : lines)
            if (other.chargeSlip.trimmed() == line.chargeSlip.trimmed() && other.code.trimmed() == line.code.trimmed())
                claimed += cellNumber(other.returned);
        if (claimed > held + 1e-9)
            throw ReturnRefused(QStringLiteral("Quantity returned is greater than quantity issued."));
    }
}

}   // namespace

QString postReturns(db::Connection &conn, clsDrug &drug, const QList<ReturnLine> &lines, const ReturnContext &context)
{
    const QString revenue = creditMemoRevenue(context.supplies);
    const QString location = context.supplies ? QStringLiteral("21") : QStringLiteral("20");
    const QString idNum = context.idNum.trimmed();

    db::Transaction transaction(conn);
    logbook::requireStillAsGated(conn, context.gates);
    refuseWhatIsNotHeld(conn, lines, idNum);
    // Comes after both checks, so a refused return leaves the rows of the memo on show alone.
    EraseCreditMemo(context.userCode, idNum, context.shownCreditMemo.trimmed());
    const auto used = [](const QString &number) { return CreditMemoExists(number); };
    // Taken once, ahead of the loop, so that all lines share the number; the callback lets a
    // candidate be tested against the memos that exist.
    const QString memo = context.adjustment ? drug.Drug.Chargeslip.TakeAdjustmentSlip(used)
                                            : drug.Drug.Chargeslip.TakeCreditMemo(used);

    for (const ReturnLine &line : lines) {
        const double returned = cellNumber(line.returned);
        // The issued cell can stand for the quantity held because refuseWhatIsNotHeld has matched
        // the two. The amount is worked out before this line's stock card entry is written, and
        // the same figure goes into every record of the line.
        const double amount =
            returnedAmount(conn, idNum, line.chargeSlip, line.code, returned, cellNumber(line.issued), cellNumber(line.amount));
        // The charge slip is the reference of the entry, tying the return to its issue, while the
        // memo has a field of its own.
        if (!context.noDirectReturn) {
            StockCardEntry entry;
            entry.HospNum = context.hospNum.trimmed();
            entry.IDNum = idNum;
            entry.ItemID = line.code;
            entry.TransDate = context.serverDate.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
            entry.RefNum = line.chargeSlip.trimmed();
            entry.Quantity = returned;
            entry.Amount = amount;
            entry.UserID = context.userCode;
            entry.LocationID = location;
            entry.RoomID = context.room.trimmed();
            entry.RevenueID = revenue;
            entry.Reversal = QStringLiteral("C");
            entry.CreditMemoNum = memo;
            entry.StationID = context.station.trimmed();
            drug.Drug.AppendStockCard(entry);
            conn.execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET StationID = ? "
                                        "WHERE IDNum = ? AND RevenueID = ? AND ItemID = ? AND ReferenceNum = ?"),
                         {context.station.trimmed(), idNum, revenue, line.code.trimmed(), line.chargeSlip.trimmed()});
        }
        conn.call(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
                  {context.hospNum.trimmed(), idNum, revenue, line.code, cellNumber(line.issued), returned, amount,
                   line.chargeSlip, memo, QString(), context.userCode, context.station});
        // The memo number is still returned to the caller, though no note or slip row is written
        // under it.
        if (context.noDirectReturn)
            continue;
        logbook::appendBillAdjustNote(conn, {idNum, revenue, line.code, amount, context.supervisorCode, returned, memo,
                                             context.remarks.trimmed()});
        // Blank remarks leave the stock card as it is. The update matches by memo, so it also
        // covers entries of earlier lines.
        if (!context.remarks.trimmed().isEmpty())
            conn.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Remarks = ? WHERE CreditMemoNum = ?"),
                         {context.remarks.trimmed(), memo});
        // The slip's line, written as a reprint writes it again, so that the
        // first print and a reprint read the same rows.
        QString where = location;
        // The search gets its own copy of the location, made anew for each line. When the drug is
        // not found, the line's description is printed instead.
        const QString description = drug.Drug.SearchDrug(line.code, where) ? creditMemoDescription(drug) : line.description.trimmed();
        AppendCreditMemo(context.userCode, memo, description, returned, amount, line.chargeSlip.trimmed(), 0, idNum);
    }
    // An exception thrown anywhere above skips this commit.
    transaction.commit();
    return memo;
}

// Fills in the call without running it. The values carry no names, so their order alone tells the
// report which is which; keep it in step with CMSlip.rpt.
reportcalls::ReportCall creditMemoSlipCall(const CreditMemoSlip &slip)
{
    reportcalls::ReportCall call;
    call.path = QStringLiteral("\\Reports\\CMSlip.rpt");
    call.values = {slip.patientName.trimmed(), slip.admissionNumber.trimmed(), slip.room.trimmed(),
                   slip.hospitalNumber.trimmed(), slip.dispenser.trimmed(), slip.encoder.trimmed(),
                   slip.userCode.trimmed(), slip.creditMemo.trimmed(), slip.hospitalName, slip.hospitalAddress,
                   slip.remarks.trimmed()};
    call.showGroupTree = false;
    call.title = QStringLiteral("Reprint Credit Memo Slip");
    call.modal = true;
    return call;
}

}   // namespace wardrequests
