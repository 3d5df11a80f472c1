// Posting returned items: one credit memo in one transaction, its stock
// card, logbook station, department file, bill-adjustment and slip lines,
// the slip, the check against what the patient still holds, a fault at any
// write, and two workstations posting at once.

#include "ReturnFixture.h"

#include "support/FaultInjection.h"
#include "services/access/frmSupervisorAccessCode.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>

#include <memory>

using namespace wardtest;
using namespace wardrequests;
using F = frmReturn;

namespace {

class ReturnPosting : public ReturnTest {
protected:
    ReturnContext context(bool supplies = false)
    {
        ReturnContext c;
        c.supplies = supplies;
        c.hospNum = QStringLiteral("400001");
        c.idNum = QStringLiteral("400101");
        c.room = QStringLiteral("DR-01");
        c.userCode = QStringLiteral("N002");
        c.remarks = QStringLiteral("UNUSED");
        c.station = QStringLiteral("DR");
        c.serverDate = QDateTime(QDate(2026, 12, 11), QTime(14, 5, 9));
        return c;
    }
    // A line as the window's pick leaves it: what the patient holds of the issue now.
    ReturnLine line(const char *slip, const char *code, const char *returned, const char *amount)
    {
        const double held = quantityHeld(conn(), QStringLiteral("400101"), QString::fromLatin1(slip), QString::fromLatin1(code));
        return {QString::fromLatin1(slip), QString::fromLatin1(code), QStringLiteral("ITEM"), QString::number(held, 'g', 15),
                QString::fromLatin1(returned), QStringLiteral("100"), QString::fromLatin1(amount)};
    }
    QStringList snapshot() const
    {
        return faults->snapshot();
    }
    void SetUp() override
    {
        ReturnTest::SetUp();
        faults = std::make_unique<testsupport::FaultInjection>(
            conn(), QStringList{"INVENTORY.tbInvCreditMemoCounter", "INVENTORY.tbInvStockCard", "INVENTORY.tbInvOnHand",
                                "STATION.tbNurseLogBook", "STATION.tbNurseCreditMemoFile", "BILLING.tbBillAdjustInfo",
                                "INVENTORY.tbInvCreditMemo"});
    }
    void TearDown() override
    {
        faults.reset();
        ReturnTest::TearDown();
    }
    std::unique_ptr<testsupport::FaultInjection> faults;
};

}   // namespace

TEST_F(ReturnPosting, TheWindowPostsOneOfTwoIssuedMedicinesUnderACreditMemoAndPrintsItsSlip)
{
    exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, RevenueID, ItemID, ReferenceNum, StationID) "
                        "VALUES ('400101', 'PC', '10001', 'C900D', 'XX')"));
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10001"), QStringLiteral("2"));
    ASSERT_TRUE(window.cmdPrintSave->isEnabled());
    reports->toEngine = true;   // the slip's layout reads the memo's lines
    closeNextModal();
    window.cmdPrintSave->click();
    ASSERT_EQ(reports->calls.size(), 1u) << prompts->texts().join('|').toStdString();
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();

    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = '5001' AND ItemID = '10001' AND RefNum = 'C900D' "
                    "AND Quantity = 2 AND Amount = 100 AND LocationID = '20' AND RevenueID = 'PC' AND Status = 'C' "
                    "AND UserID = 'N002'"),
              1);
    EXPECT_EQ(count("STATION..tbNurseCreditMemoFile WHERE CreditMemoNum = '5001' AND ItemID = '10001' AND QtyIssued = 5 "
                    "AND QtyReturned = 2 AND Amount = 100 AND RevenueID = 'PC' AND ChargeSlip = 'C900D'"),
              1);
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE RefNum = '5001' AND ItemID = '10001' AND Amount = 100 AND Quantity = 2"), 1);
    EXPECT_EQ(count("STATION..tbNurseLogBook WHERE ItemID = '10001' AND StationID = 'DR'"), 1);
    EXPECT_EQ(count("INVENTORY..tbInvCreditMemo WHERE RefNum = '5001' AND IDNum = '400101' AND Quantity = 2"), 1);

    const reportcalls::ReportCall &slip = reports->calls.back();
    EXPECT_EQ(slip.fileName(), QStringLiteral("CMSlip.rpt"));
    EXPECT_EQ(slip.title, QStringLiteral("Reprint Credit Memo Slip"));
    EXPECT_TRUE(slip.modal);
    ASSERT_EQ(slip.values.size(), 11);
    EXPECT_EQ(slip.values.at(1).toString(), QStringLiteral("400101"));
    EXPECT_EQ(slip.values.at(4).toString(), QStringLiteral("INITIAL"));
    EXPECT_EQ(slip.values.at(6).toString(), QStringLiteral("N002"));
    EXPECT_EQ(slip.values.at(7).toString(), QStringLiteral("5001"));

    // Started over: the next number, an empty grid and total, and only 3 oxytocin left to return.
    EXPECT_EQ(window.lblPatInfo[5]->text(), QStringLiteral(" 5002"));
    EXPECT_TRUE(window.lblTotal->text().trimmed().isEmpty()) << window.lblTotal->text().toStdString();
    EXPECT_TRUE(cell(window, 1, F::ColCode).isEmpty());
    EXPECT_DOUBLE_EQ(quantityHeld(conn(), QStringLiteral("400101"), QStringLiteral("C900D"), QStringLiteral("10001")), 3);
    EXPECT_DOUBLE_EQ(drug.Drug.QuantityIssued(QStringLiteral("400101"), QStringLiteral("10001")), 3);
}

TEST_F(ReturnPosting, WithTheSupervisorsConsentEveryRecordStillNamesTheNurseAndHerReason)
{
    setting("PATIENT_DATA..tbHospitalInfo", "IsAllowSupervisorCodeForCancellationOfCharges", 1);
    setting("PATIENT_DATA..tbHospitalInfo", "IsAllowEntryOfReasonForCancellation", 1);
    validations->always(QStringLiteral("N002"), QStringLiteral("ITEM NOT USED"));
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10001"), QStringLiteral("1"));
    testsupport::onNextModal([this](QWidget *dialog) {
        noteOpened(dialog->objectName());
        if (auto *supervisor = qobject_cast<frmSupervisorAccessCode *>(dialog)) {
            supervisor->txtUserID->setText(QStringLiteral("N010"));
            supervisor->txtAccessCode->setText(QStringLiteral("admin"));
            supervisor->cmdOption[0]->click();
        }
        if (dialog->isVisible())
            dialog->close();
    });
    window.cmdPrintSave->click();
    ASSERT_EQ(opened(), QStringList{"frmSupervisorAccessCode"});
    // The supervisor's dialog left her own name and "Allowed " behind.
    ASSERT_EQ(validation().ValidationRemarks, QStringLiteral("Allowed "));

    EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE RefNum = '5001' AND SupervisorCode = 'N010' "
                    "AND Remarks = 'ITEM NOT USED'"),
              1);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = '5001' AND UserID = 'N002' "
                    "AND Remarks = 'ITEM NOT USED'"),
              1);
    EXPECT_EQ(count("STATION..tbNurseCreditMemoFile WHERE CreditMemoNum = '5001' AND UserID = 'N002'"), 1);
    ASSERT_EQ(reports->calls.size(), 1u);
    const QVariantList &slip = reports->calls[0].values;
    EXPECT_EQ(slip.at(5).toString(), QStringLiteral("REYES, ANA LOPEZ")) << "the encoder is the nurse";
    EXPECT_EQ(slip.at(6).toString(), QStringLiteral("N002"));
    EXPECT_EQ(slip.at(10).toString(), QStringLiteral("ITEM NOT USED; Allowed by N010"));
}

TEST_F(ReturnPosting, RevenueAndLocationFollowTheMode)
{
    for (bool supplies : {false, true}) {
        SCOPED_TRACE(supplies);
        const QString memo = postReturns(conn(), drug,
                                         {supplies ? line("C901D", "20001", "1", "45") : line("C900D", "10001", "1", "50")},
                                         context(supplies));
        const QString revenue = supplies ? QStringLiteral("CC") : QStringLiteral("PC");
        EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = ? AND RevenueID = ? AND LocationID = ?",
                        {memo, revenue, supplies ? QStringLiteral("21") : QStringLiteral("20")}),
                  1);
        EXPECT_EQ(count("STATION..tbNurseCreditMemoFile WHERE CreditMemoNum = ? AND RevenueID = ?", {memo, revenue}), 1);
        EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE RefNum = ? AND RevenueID = ? AND Remarks = 'UNUSED'", {memo, revenue}), 1);
        EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = ? AND Remarks = 'UNUSED'", {memo}), 1);
    }
}

TEST_F(ReturnPosting, ANumberAStockCardAlreadyCarriesIsSkipped)
{
    exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, RefNum, Quantity, CreditMemoNum) "
                        "VALUES ('400999', '10001', 'C1D', 1, '5001')"));
    EXPECT_EQ(postReturns(conn(), drug, {line("C900D", "10001", "1", "50")}, context()), QStringLiteral("5002"));
    EXPECT_EQ(postReturns(conn(), drug, {line("C900D", "10004", "1", "380")}, context()), QStringLiteral("5003"));
}

TEST_F(ReturnPosting, CreditMemosAndAdjustmentsHeldOnlyInTheStationsFileNeverShareANumber)
{
    // The two counters meet: the next adjustment slip is the next credit memo.
    exec(QStringLiteral("UPDATE INVENTORY..tbInvAdjustmentSlipCounter SET AdjustmentSlip = 5001"));
    ReturnContext memo = context();
    memo.noDirectReturn = true;
    ReturnContext adjustment = context(true);
    adjustment.noDirectReturn = true;
    adjustment.adjustment = true;
    ASSERT_EQ(postReturns(conn(), drug, {line("C900D", "10001", "1", "50")}, memo), QStringLiteral("5001"));
    ASSERT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = '5001'"), 0) << "held only in the file";
    EXPECT_EQ(postReturns(conn(), drug, {line("C901D", "20001", "1", "45")}, adjustment), QStringLiteral("5002"));
    EXPECT_EQ(postReturns(conn(), drug, {line("C900D", "10001", "1", "50")}, memo), QStringLiteral("5003"))
        << "and a credit memo skips the adjustment's";
}

TEST_F(ReturnPosting, WithoutDirectReturnsOnlyTheDepartmentIsTold)
{
    ReturnContext c = context();
    c.noDirectReturn = true;
    const QString memo = postReturns(conn(), drug, {line("C900D", "10001", "1", "50")}, c);
    EXPECT_EQ(count("STATION..tbNurseCreditMemoFile WHERE CreditMemoNum = ?", {memo}), 1);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?", {memo}), 0);
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo"), 0);
}

TEST_F(ReturnPosting, MoreThanThePatientStillHoldsIsRefusedWithNothingWritten)
{
    postReturns(conn(), drug, {line("C900D", "10001", "4", "200")}, context());
    const QStringList before = snapshot();
    struct Case {
        const char *name;
        QList<ReturnLine> lines;
    };
    const Case cases[] = {
        {"above what is left", {line("C900D", "10001", "2", "100")}},
        {"two lines of one issue together", {line("C900D", "10004", "1", "380"), line("C900D", "10004", "2", "760")}},
        {"another slip's item", {line("C901D", "10001", "1", "50")}},
        {"no quantity", {line("C900D", "10004", "0", "380")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(postReturns(conn(), drug, c.lines, context()), ReturnRefused);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ReturnPosting, AFaultAtAnyWriteLeavesTheDatabaseAsItWas)
{
    exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, RevenueID, ItemID, ReferenceNum, StationID) "
                        "VALUES ('400101', 'PC', '10001', 'C900D', 'XX')"));
    const QList<ReturnLine> lines{line("C900D", "10001", "2", "100"), line("C900D", "10004", "1", "380")};
    const QStringList before = snapshot();
    const int runs = faults->failEachWriteInTurn([&] { postReturns(conn(), drug, lines, context()); },
                                                 [&] { EXPECT_EQ(snapshot(), before); });
    // The counter; for each of the two lines its stock card, the stock on
    // hand it moves, the logbook, the file, the note, the remarks and the
    // slip line; then the run that posts.
    EXPECT_EQ(runs, 16);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = '5001'"), 2) << "then the memo posted once";
}

TEST_F(ReturnPosting, AFaultAtAnyWriteOfAnAdjustmentLeavesTheDatabaseAsItWas)
{
    testsupport::FaultInjection counters(conn(), {"INVENTORY.tbInvAdjustmentSlipCounter"});
    ReturnContext c = context(true);
    c.adjustment = true;
    const QList<ReturnLine> lines{line("C901D", "20001", "2", "90")};
    const QStringList before = snapshot() + counters.snapshot();
    const int runs = faults->failEachWriteInTurn([&] { postReturns(conn(), drug, lines, c); },
                                                 [&] { EXPECT_EQ(snapshot() + counters.snapshot(), before); });
    // The line's stock card, the stock on hand it moves, the file, the note,
    // the remarks and the slip line (no logbook row to update); then the run
    // that posts.
    EXPECT_EQ(runs, 7);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = '8001' AND ItemID = '20001'"), 1)
        << "then the adjustment posted once, under the next adjustment slip";
    EXPECT_EQ(scalar(QStringLiteral("SELECT AdjustmentSlip FROM INVENTORY..tbInvAdjustmentSlipCounter")).toInt(), 8002);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCreditMemoCounter")).toInt(), 5001);
}

TEST_F(ReturnPosting, AFailedPostingKeepsTheLinesForARetryThatWritesThemOnce)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10001"), QStringLiteral("2"));
    exec(QStringLiteral("CREATE TEMP TRIGGER fail_memo BEFORE INSERT ON STATION.tbNurseCreditMemoFile "
                        "BEGIN SELECT RAISE(ABORT, 'injected fault'); END"));
    window.cmdPrintSave->click();
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_EQ(prompts->shown.size(), 1) << "the common error message";
    EXPECT_EQ(cell(window, 1, F::ColReturned), QStringLiteral("2"));
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE IDNum = '400101' AND ISNULL(CreditMemoNum, '') <> ''"), 0);
    EXPECT_EQ(window.lblPatInfo[5]->text(), QStringLiteral(" 5001")) << "the number went back with the rest";
    exec(QStringLiteral("DROP TRIGGER fail_memo"));
    window.cmdPrintSave->click();
    EXPECT_EQ(reports->calls.size(), 1u);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = '5001'"), 1);
    EXPECT_EQ(count("STATION..tbNurseCreditMemoFile"), 1);
}

TEST_F(ReturnPosting, TwoWorkstationsPostingAtOnceNeverShareACreditMemoNumber)
{
    issue(QStringLiteral("C950D"), QStringLiteral("10002"), 1000, 130000, QStringLiteral("20"), QStringLiteral("PH"));
    const int perStation = 60;
    const QSet<QString> memos = numbersFromTwoStations(perStation);
    EXPECT_EQ(memos.size(), 2 * perStation) << "no number twice";
    EXPECT_FALSE(memos.contains(QString()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT CreditMemoNum) FROM INVENTORY..tbInvStockCard WHERE ItemID = '10002'")).toInt(),
              2 * perStation);
    EXPECT_DOUBLE_EQ(quantityHeld(conn(), QStringLiteral("400101"), QStringLiteral("C950D"), QStringLiteral("10002")),
                     1000 - 2 * perStation)
        << "each return taken back once, whichever workstation posted it";
}

TEST_F(ReturnPosting, TwoWorkstationsMixingCreditMemosAndAdjustmentsInTheFileAloneNeverShareANumber)
{
    issue(QStringLiteral("C950D"), QStringLiteral("10002"), 1000, 130000, QStringLiteral("20"), QStringLiteral("PH"));
    exec(QStringLiteral("UPDATE INVENTORY..tbInvAdjustmentSlipCounter SET AdjustmentSlip = 5001"));
    const int perStation = 30;
    const QSet<QString> numbers = numbersFromTwoStations(perStation, {QStringLiteral("mixed")});
    EXPECT_EQ(numbers.size(), 2 * perStation) << "no number twice, whichever counter gave it";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT CreditMemoNum) FROM STATION..tbNurseCreditMemoFile")).toInt(),
              2 * perStation);
}
