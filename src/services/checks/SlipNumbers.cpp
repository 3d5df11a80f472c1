/*
 * Keeps track of the label that shows the next charge-slip number, tests whether a number is
 * already taken, and erases or writes credit-memo lines through stored procedures. The refresh
 * reads the counter through numbering::counterValue, while numbering::takeNumber in turn uses
 * IsRefNumUsed as its default test, so the two modules call each other. Apart from the
 * IsRefNumUsed overload that is given a connection, the database work goes through
 * sqlconnection().
 */
#include "SlipNumbers.h"

#include "CheckSupport.h"
#include "ProcedureCommand.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "services/numbering/SlipNumbering.h"

#include <QLabel>
#include <QPointer>

using checks::Trim;
using checks::openQuery;

namespace {

QPointer<QLabel> &registeredLabel()
{
    // The QPointer turns null by itself when the label is destroyed, so a refresh after the window
    // is gone finds no target instead of a dangling pointer.
    static QPointer<QLabel> label;
    return label;
}

} // namespace

void setNextChargeSlipLabel(QLabel *label)
{
    registeredLabel() = label;
}

QLabel *nextChargeSlipLabel()
{
    return registeredLabel().data();
}

void RefreshNextChargeSlip(QLabel *label)
{
    const qint64 next = numbering::counterValue(sqlconnection(), numbering::SlipCounter::Chargeslip);
    // counterValue answers -1 for a missing row or a Null counter; the label then keeps its old
    // text instead of showing -1.
    if (next < 0)
        return;
    QLabel *target = label ? label : nextChargeSlipLabel();
    if (!target)
        return;
    target->setText(QString::number(next));
}

bool IsRefNumUsed(const QString &RefNum)
{
    // A save with its own transaction should pass its connection to the other overload, so that
    // the test also sees rows that transaction has written.
    return IsRefNumUsed(sqlconnection(), RefNum);
}

bool IsRefNumUsed(db::Connection &connection, const QString &RefNum)
{
    const QString number = Trim(RefNum);
    // One hit in one of the three tables is enough, so Union All can skip removing duplicates.
    // Each placeholder needs its own copy of the number, in order.
    return !connection.query(QStringLiteral("Select Refnum From BILLING..tbBillDailyBill Where Refnum = ?"
                                     " Union All "
                                     " Select Refnum From BILLING..tbBillOPDailyOut Where Refnum = ?"
                                     " Union All "
                                     " Select Refnum From INVENTORY..tbInvStockcard Where Refnum = ?"),
                      {number, number, number})
                .isEmpty();
}

void EraseCreditMemo(const QString &UserID, const QString &IDNum, const QString &RefNum)
{
    checks::ProcedureCommand(QStringLiteral("Inventory.dbo.Pharma_EraseCM"))
        .appendVarChar(QStringLiteral("@strID"), 10, UserID)
        .appendVarChar(QStringLiteral("@strIdNum"), 10, IDNum)
        .appendVarChar(QStringLiteral("@strRefNum"), 10, RefNum)
        .execute(sqlconnection());
}

bool CreditMemoExists(const QString &RefNum)
{
    // A return posted while the pharmacy takes returns itself
    // (NoDirectReturnSupplies) stands only in the station's file until its
    // stock-card line is written: its number is taken all the same.
    const QString number = Trim(RefNum);
    return openQuery(QStringLiteral("Select IdNum from INVENTORY..tbInvStockCard Where CreditMemoNum = ?"
                                    " Union All "
                                    " Select IDNum from STATION..tbNurseCreditMemoFile Where CreditMemoNum = ?"),
                     {number, number})
               .rowCount()
        > 0;
}

void AppendCreditMemo(const QString &UserID, const QString &RefNum, const QString &Description, double Quantity,
                      double Amount, const QString &ChargeSlip, qint32 QtyIssued, const QString &IDNum)
{
    // The description is cut to 90 characters to match the length declared for its parameter;
    // change the two together.
    checks::ProcedureCommand(QStringLiteral("Inventory.dbo.Pharma_AppendCM"))
        .appendVarChar(QStringLiteral("@strUserID"), 10, UserID)
        .appendVarChar(QStringLiteral("@strRefNum"), 10, RefNum)
        .appendVarChar(QStringLiteral("@strDescription"), 90, Description.left(90))
        .appendDouble(QStringLiteral("@intQuantity"), Quantity)
        .appendCurrency(QStringLiteral("@monQuantity"), Amount)
        .appendVarChar(QStringLiteral("@strChargeSlip"), 10, ChargeSlip)
        .appendInteger(QStringLiteral("@intQtyIssued"), QtyIssued)
        .appendVarChar(QStringLiteral("@strIdNum"), 10, IDNum)
        .execute(sqlconnection());
}
