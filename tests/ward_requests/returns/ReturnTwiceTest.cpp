// What the patient still holds of an issued line after a return: every
// credit memo already posted counts, also one that only the station's
// credit-memo file knows of (NoDirectReturnSupplies writes nothing else),
// so the same items are never credited twice, medicines or supplies, in
// either mode.

#include "ReturnFixture.h"

#include "services/Globals.h"
#include "support/FaultInjection.h"
#include "support/KeptEntries.h"

#include <QPushButton>

using namespace wardtest;
using namespace wardrequests;
using F = frmReturn;

namespace {

struct TwiceCase {
    const char *name;
    bool supplies;
    bool firstWithoutStockCard;    // NoDirectReturnSupplies at the first posting
    bool secondWithoutStockCard;   // and at the window's own
};

void PrintTo(const TwiceCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReturnTwice : public ReturnTest, public ::testing::WithParamInterface<TwiceCase> {
protected:
    QString code() const { return GetParam().supplies ? QStringLiteral("20001") : QStringLiteral("10001"); }
    QString slip() const { return GetParam().supplies ? QStringLiteral("C901D") : QStringLiteral("C900D"); }
    QString issuedQuantity() const { return GetParam().supplies ? QStringLiteral("3") : QStringLiteral("5"); }
    void noDirectReturns(bool on) { setParameter(QStringLiteral("NoDirectReturnSupplies"), on ? QStringLiteral("1") : QString()); }

    // What another workstation posts: everything issued, under the first mode.
    void returnedElsewhere()
    {
        ReturnContext c;
        c.supplies = GetParam().supplies;
        c.hospNum = QStringLiteral("400001");
        c.idNum = QStringLiteral("400101");
        c.userCode = QStringLiteral("N001");
        c.station = QStringLiteral("DR");
        c.serverDate = QDateTime(QDate(2026, 12, 11), QTime(9, 0));
        c.noDirectReturn = GetParam().firstWithoutStockCard;
        postReturns(conn(), drug, {{slip(), code(), QStringLiteral("ITEM"), issuedQuantity(), issuedQuantity(),
                                    QStringLiteral("0"), QStringLiteral("100")}},
                    c);
    }
    int creditedInFile()
    {
        return count("STATION..tbNurseCreditMemoFile WHERE IDNum = '400101' AND ItemID = ? AND ChargeSlip = ?", {code(), slip()});
    }
};

}   // namespace

TEST_P(ReturnTwice, WhatWasReturnedOnceCannotBeReturnedAgain)
{
    const TwiceCase &c = GetParam();
    exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, RevenueID, ItemID, ReferenceNum, StationID) "
                        "VALUES ('400101', ?, ?, ?, 'XX')"),
         {c.supplies ? QStringLiteral("CC") : QStringLiteral("PC"), code(), slip()});

    // The nurse has picked everything issued while another workstation posts the same return.
    noDirectReturns(c.secondWithoutStockCard);
    frmReturn &window = openReturn(c.supplies);
    pickAndReturn(window, code(), issuedQuantity());
    ASSERT_TRUE(window.cmdPrintSave->isEnabled());
    returnedElsewhere();
    ASSERT_EQ(creditedInFile(), 1);
    EXPECT_DOUBLE_EQ(quantityHeld(conn(), QStringLiteral("400101"), slip(), code()), 0);
    EXPECT_DOUBLE_EQ(drug.Drug.QuantityIssued(QStringLiteral("400101"), code()), 0);

    testsupport::FaultInjection tables(conn(), {"INVENTORY.tbInvStockCard", "STATION.tbNurseLogBook",
                                                "STATION.tbNurseCreditMemoFile", "BILLING.tbBillAdjustInfo",
                                                "INVENTORY.tbInvCreditMemo", "INVENTORY.tbInvCreditMemoCounter"});
    const QStringList before = tables.snapshot();
    prompts->clear();
    const QString item = cell(window, 1, F::ColDescription).trimmed();
    window.cmdPrintSave->click();
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_EQ(testsupport::refusalShown(prompts->last()).refusal,
              item + " of charge slip " + slip() + " was returned meanwhile on another workstation by "
                  + EmployeeLastName("N001") + ". The window now shows it.");
    EXPECT_EQ(tables.snapshot(), before) << "no second credit memo, stock card, logbook change or note";
    EXPECT_EQ(creditedInFile(), 1);
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_TRUE(cell(window, 1, F::ColCode).isEmpty()) << "nothing of it is held any more";
    EXPECT_FALSE(window.HasCompleteRow());
    ui::unload<frmReturn>();

    // Opened again, the issued list no longer offers the line.
    frmReturn &again = openReturn(c.supplies);
    issued.picks << code();
    again.cmdEntry_Click();
    EXPECT_TRUE(cell(again, 1, F::ColCode).isEmpty());
    EXPECT_FALSE(again.HasCompleteRow());
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, ReturnTwice,
    ::testing::Values(TwiceCase{"medicines_file_only_twice", false, true, true},
                      TwiceCase{"medicines_file_only_then_stock_card", false, true, false},
                      TwiceCase{"medicines_stock_card_then_file_only", false, false, true},
                      TwiceCase{"medicines_stock_card_twice", false, false, false},
                      TwiceCase{"supplies_file_only_twice", true, true, true},
                      TwiceCase{"supplies_file_only_then_stock_card", true, true, false},
                      TwiceCase{"supplies_stock_card_then_file_only", true, false, true},
                      TwiceCase{"supplies_stock_card_twice", true, false, false}),
    [](const ::testing::TestParamInfo<TwiceCase> &info) { return std::string(info.param.name); });

namespace {

class PendingReturn : public ReturnTest {};

}   // namespace

// Part of what was issued came back through the station's file: the rest
// can still be returned, and no more.
TEST_F(PendingReturn, LeavesTheRestToReturn)
{
    setParameter(QStringLiteral("NoDirectReturnSupplies"), QStringLiteral("1"));
    frmReturn &window = openReturn(true);
    pickAndReturn(window, QStringLiteral("20001"), QStringLiteral("2"));
    window.cmdPrintSave->click();
    ASSERT_EQ(count("STATION..tbNurseCreditMemoFile WHERE ItemID = '20001' AND QtyReturned = 2"), 1);

    issued.picks << QStringLiteral("20001");
    window.cmdEntry_Click();
    EXPECT_EQ(cell(window, 1, F::ColIssued), QStringLiteral("1")) << "3 issued, 2 waiting in the file";
    window.txtEntry->setText(QStringLiteral("2"));
    window.txtEntry_KeyDown(Qt::Key_Return);
    EXPECT_EQ(prompts->last(), QStringLiteral("Quantity returned is greater than quantity issued."));
    window.txtEntry->setText(QStringLiteral("1"));
    window.txtEntry_KeyDown(Qt::Key_Return);
    window.cmdPrintSave->click();
    EXPECT_EQ(count("STATION..tbNurseCreditMemoFile WHERE ItemID = '20001'"), 2);
    EXPECT_DOUBLE_EQ(quantityHeld(conn(), QStringLiteral("400101"), QStringLiteral("C901D"), QStringLiteral("20001")), 0);
}
