// Another workstation returns items of the same issue while the nurse
// types her code: the posting finds the issue no longer held as the window
// read it, stores nothing and says who returned it, and the window shows what
// the patient holds now; the nurse's return then posts once, never above
// what was issued. A line still complete after such a refusal is asked about
// on leaving, as any unposted line. Also: an account closed meanwhile, and a
// posting kept waiting by another workstation's lock that the nurse stops.

#include "ReturnFixture.h"

#include "charges/support/RevokedElsewhere.h"

#include "platform/db/Connection.h"
#include "services/Globals.h"
#include "support/FaultInjection.h"
#include "support/KeptEntries.h"
#include "support/LockHolder.h"
#include "support/StationRuns.h"
#include "support/StopWaiting.h"

#include <QApplication>
#include <QPushButton>

#include <functional>

using namespace wardtest;
using namespace wardrequests;
using F = frmReturn;

namespace {

class ReturnRace : public ReturnTest {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        // What return_station_process returns: ampoules of 10002 from slip C950D.
        issue(QStringLiteral("C950D"), QStringLiteral("10002"), 4, 520, QStringLiteral("20"), QStringLiteral("PH"));
    }
    void TearDown() override
    {
        db::Connection::setLockWaitObserver({});
        holder.stop();
        ReturnTest::TearDown();
    }
    // Another workstation (a program of its own on this data folder) posts
    // `count` returns of one ampoule while the validation stands open.
    void otherWorkstationReturnsWhileValidating(int count)
    {
        validations->whileShown = [this, count] {
            validations->whileShown = nullptr;   // once
            const std::vector<testsupport::StationRun> runs = testsupport::runStationsAtOnce(
                {{QStringLiteral("return_station_process"),
                  {testsupport::scriptsFolder(), database->dataFolder(), QStringLiteral("N001"), QString::number(count)}}});
            testsupport::expectDone(runs.front());
        };
    }
    double held() { return quantityHeld(conn(), QStringLiteral("400101"), QStringLiteral("C950D"), QStringLiteral("10002")); }
    int memoLines() { return count("STATION..tbNurseCreditMemoFile WHERE ItemID = '10002' AND ChargeSlip = 'C950D'"); }

    // Leaving with her line 1 complete and not posted: the close box asks
    // about the line only, "&Close" asks to leave and then about the line.
    // No to either keeps the window and the line; Yes to both closes it
    // and posts nothing.
    void expectLeavingAsksAboutHerLine(frmReturn &window)
    {
        ASSERT_TRUE(window.HasCompleteRow());
        const QString returned = cell(window, 1, F::ColReturned);
        const int memos = memoLines();
        const QString leave = QStringLiteral("Are you sure to leave this window?");
        const QString unsaved = QStringLiteral("You have unsaved entry.  Do you wish to exit?");
        struct Case {
            const char *way;
            std::function<void()> close;
            QList<prompts::Answer> answers;
            QStringList asked;
            bool closed;
        };
        const Case cases[] = {
            {"the close box, No", [&] { window.close(); }, {prompts::Answer::No}, {unsaved}, false},
            {"Close, No", [&] { window.cmdClose->click(); }, {prompts::Answer::No}, {leave}, false},
            {"Close, Yes then No", [&] { window.cmdClose->click(); }, {prompts::Answer::Yes, prompts::Answer::No},
             {leave, unsaved}, false},
            {"Close, Yes twice", [&] { window.cmdClose->click(); }, {prompts::Answer::Yes, prompts::Answer::Yes},
             {leave, unsaved}, true},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.way);
            prompts->clear();
            prompts->answers = c.answers;
            c.close();
            EXPECT_EQ(prompts->texts(), c.asked);
            for (const testsupport::FakePrompts::Shown &asked : prompts->shown) {
                EXPECT_EQ(asked.icon, prompts::Icon::Question);
                EXPECT_EQ(asked.title, QStringLiteral("Confirmation"));
            }
            EXPECT_EQ(window.isVisible(), !c.closed);
            if (!c.closed) {
                EXPECT_EQ(cell(window, 1, F::ColReturned), returned) << "her line stays";
                EXPECT_TRUE(window.HasCompleteRow());
            }
        }
        EXPECT_EQ(memoLines(), memos) << "leaving posts nothing";
    }

    // Another workstation holding the write lock, for a posting kept waiting.
    testsupport::LockHolder holder;
};

}   // namespace

TEST_F(ReturnRace, TheSecondOfTwoReturnsOfOneIssueStoresNothingAndIsTold)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10002"), QStringLiteral("4"));
    ASSERT_EQ(cell(window, 1, F::ColIssued), QStringLiteral("4"));
    const QString item = cell(window, 1, F::ColDescription).trimmed();
    testsupport::FaultInjection tables(conn(), {"INVENTORY.tbInvStockCard", "STATION.tbNurseCreditMemoFile",
                                                "BILLING.tbBillAdjustInfo", "INVENTORY.tbInvCreditMemo"});

    const QString memoShown = window.lblPatInfo[5]->text().trimmed();
    otherWorkstationReturnsWhileValidating(1);
    prompts->clear();
    testsupport::emptyClipboard();
    window.cmdPrintSave->click();
    ASSERT_EQ(memoLines(), 1) << "the other workstation's return";
    const QStringList afterOther = tables.snapshot();
    // The quantity she typed, within her reach while the line shows what is held now.
    const QString typed = "Row 1: Charge Slip: C950D, Code: 10002, Product Description: " + item
                          + ", Qty. Issued: 4, Qty. Returned: 4";
    ASSERT_EQ(prompts->texts().size(), 1);
    const testsupport::RefusalShown shown = testsupport::refusalShown(prompts->last());
    EXPECT_EQ(shown.refusal, item + " of charge slip C950D was returned meanwhile on another workstation by "
                                 + EmployeeLastName("N001") + ". The window now shows it.");
    ASSERT_EQ(shown.entries.size(), 1) << shown.entries.join('\n').toStdString();
    EXPECT_TRUE(shown.entries[0].startsWith(typed)) << shown.entries[0].toStdString();
    EXPECT_TRUE(testsupport::clipboardText().startsWith(typed)) << testsupport::clipboardText().toStdString();
    // The memo number the other workstation's memo took is shown no longer.
    const QString memoTaken =
        scalar("SELECT CreditMemoNum FROM STATION..tbNurseCreditMemoFile WHERE ItemID = '10002' AND ChargeSlip = 'C950D'")
            .toString();
    EXPECT_EQ(memoTaken, memoShown);
    EXPECT_EQ(window.lblPatInfo[5]->text().trimmed(), QString::number(memoShown.toInt() + 1));
    EXPECT_EQ(memoLines(), 1) << "nothing of the nurse's return was stored";
    EXPECT_EQ(tables.snapshot(), afterOther);
    EXPECT_DOUBLE_EQ(held(), 3);
    EXPECT_TRUE(reports->calls.empty());
    // The line shows what is held now; the 4 typed for it are no longer possible.
    EXPECT_EQ(cell(window, 1, F::ColIssued), QStringLiteral("3"));
    EXPECT_TRUE(cell(window, 1, F::ColReturned).isEmpty());
    EXPECT_FALSE(window.cmdPrintSave->isEnabled());

    // What is left goes back once, under a memo of its own.
    window.entry().moveTo(1, F::ColReturned);
    window.txtEntry->setText(QStringLiteral("3"));
    window.txtEntry_KeyDown(Qt::Key_Return);
    prompts->clear();
    window.cmdPrintSave->click();
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(memoLines(), 2);
    EXPECT_DOUBLE_EQ(held(), 0) << "never more than the 4 issued";
}

// Another workstation revokes the issue while the nurse validates its
// return: nothing is stored, and the refusal says it was revoked, by whom.
TEST_F(ReturnRace, TheReturnOfAnIssueRevokedMeanwhileIsRefusedNamingWhoRevokedIt)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10002"), QStringLiteral("2"));
    const QString item = cell(window, 1, F::ColDescription).trimmed();
    validations->whileShown = [this] {
        validations->whileShown = nullptr;
        chargetest::revokedElsewhere(*database, {"PH", "10002", "", "4", "520", "C950D", "20", "", ""}, QStringLiteral("N002"));
    };
    prompts->clear();
    window.cmdPrintSave->click();
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_EQ(testsupport::refusalShown(prompts->last()).refusal,
              item + " of charge slip C950D was revoked meanwhile on another workstation by REYES. The window now shows it.");
    EXPECT_EQ(memoLines(), 0) << "nothing of her return was stored";
    EXPECT_DOUBLE_EQ(held(), 0);
}

// The refusal emptied the quantity she typed (above what is held now); her
// lines are under the refusal and on the clipboard and nothing is complete,
// so "&Close" asks its own question only.
TEST_F(ReturnRace, AfterTheRefusalCloseAsksOnce)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10002"), QStringLiteral("4"));
    otherWorkstationReturnsWhileValidating(1);
    window.cmdPrintSave->click();
    ASSERT_EQ(memoLines(), 1) << "the other workstation's return";
    ASSERT_FALSE(window.HasCompleteRow());
    prompts->clear();
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes};
    window.cmdClose->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Are you sure to leave this window?"});
    EXPECT_FALSE(window.isVisible());
}

// Another workstation returns one of the four ampoules while she posts two:
// the posting is refused and the window shows the three held now, but her
// two still fit and her line stays complete and unposted. Leaving asks
// about it as it always does.
TEST_F(ReturnRace, AfterTheRefusalALineThatStillFitsIsAskedAboutOnLeaving)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10002"), QStringLiteral("2"));
    otherWorkstationReturnsWhileValidating(1);
    prompts->clear();
    window.cmdPrintSave->click();
    ASSERT_EQ(memoLines(), 1) << "the other workstation's return";
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_TRUE(testsupport::refusalShown(prompts->last()).refusal.endsWith(
        QStringLiteral(" of charge slip C950D was returned meanwhile on another workstation by ")
        + EmployeeLastName("N001") + QStringLiteral(". The window now shows it.")))
        << prompts->last().toStdString();
    EXPECT_DOUBLE_EQ(held(), 3);
    EXPECT_EQ(cell(window, 1, F::ColIssued), QStringLiteral("3"));
    EXPECT_EQ(cell(window, 1, F::ColReturned), QStringLiteral("2")) << "her two still fit";
    EXPECT_TRUE(window.cmdPrintSave->isEnabled());

    expectLeavingAsksAboutHerLine(window);
}

// Another workstation (a process of its own) holds the lock while she
// posts, and she stops waiting: nothing is posted, she is told so, and her
// line stays to be posted again. Leaving asks as it always does: "&Close"
// asks to leave and then about her line, the close box about her line only.
TEST_F(ReturnRace, AfterAStoppedWaitCloseAsksBothQuestions)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10002"), QStringLiteral("4"));
    ASSERT_TRUE(window.HasCompleteRow());
    conn().setCommandTimeout(120);   // as the program sets it at start-up
    ui::showLockWaits();             // as the program's start-up installs it
    QApplication::setActiveWindow(&window);   // where she presses Post
    ASSERT_TRUE(holder.hold(database->dataFolder())) << holder.output();
    prompts->clear();
    {
        const testsupport::StopWaitingWhenAsked stop;
        window.cmdPrintSave->click();
        EXPECT_TRUE(stop.stopped());
    }
    holder.stop();
    EXPECT_EQ(prompts->texts(), QStringList{"You stopped waiting for the other workstation. Nothing in \"Post Returned "
                                            "Medicines\" was saved; save again when you are ready."});
    EXPECT_EQ(memoLines(), 0);
    EXPECT_EQ(cell(window, 1, F::ColReturned), QStringLiteral("4")) << "her line stays";
    ASSERT_TRUE(window.HasCompleteRow());

    expectLeavingAsksAboutHerLine(window);
}

TEST_F(ReturnRace, AnAccountClosedWhileValidatingPostsNothing)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10002"), QStringLiteral("1"));
    validations->whileShown = [this] {
        validations->whileShown = nullptr;   // once
        const auto other = database->open();
        other->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-11 10:00:00' WHERE IDNum = '400101'"));
    };
    prompts->clear();
    window.cmdPrintSave->click();
    EXPECT_EQ(testsupport::refusalShown(prompts->last()).refusal,
              "DELA ROSA, MARICEL BAUTISTA's account was closed on 12/11/2026 10:00:00 AM meanwhile "
              "on another workstation. The window now shows it.");
    EXPECT_EQ(prompts->texts().size(), 1);
    EXPECT_EQ(memoLines(), 0);
    EXPECT_EQ(cell(window, 1, F::ColReturned), QStringLiteral("1")) << "the line stays";
}
