// The "Post Charges" window and the chart's command that opens it: the
// gates in their order, what the window receives, its posted-charges list,
// its buttons and keys, package rows and the doctors' meal log, and rows
// priced through the window as a nurse types them.

#include "ChargingFixture.h"

#include "charges/ChargeRevoke.h"
#include "charges/ChargeSave.h"
#include "charges/ChargeSlipPrint.h"
#include "charges/OpenDRCharges.h"
#include "charges/frmCdfViewing.h"
#include "charges/frmCharge.h"
#include "charges/frmListPackage.h"
#include "charges/frmPSIReading.h"
#include "services/access/frmTransaction_UserValidation.h"
#include "charges/support/WriteFaults.h"
#include "support/HistoryReads.h"
#include "support/MainWindowArea.h"
#include "support/MoveLog.h"
#include "support/StatementCount.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Parameters.h"
#include "services/Reports.h"
#include "services/reportcalls/ReportCall.h"
#include "support/chart/ChartFixtures.h"
#include "wider/CurrentUser.h"
#include "wider/clsListDrugs.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

using namespace chargetest;

namespace {

// Fixture for the tests that drive the window itself. It builds on the pricing data with one
// admission whose chart, session patient and rights agree, so that OpenDRCharges passes its gates
// unless a test disturbs one of them. The chart's boxes and the session's patient are two separate
// copies of the same identity: a test that changes the patient has to change both.
class ChargeWindow : public PricingTest {
protected:
    void SetUp() override
    {
        PricingTest::SetUp();
        items.setConnection(&conn());
        // The session keeps only a pointer to this fixture's own drug list, which is why TearDown
        // sets it back to null before the member is destroyed.
        session().ItemList = &items;
        // Right 3 is the one the opening asks for. With "|1|2|" instead, the gate test gets the
        // refusal to post charges and no window.
        testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|1|3|"));
        // ER is switched off for this station, so the department list is expected to hold CS, DR,
        // MD, OR, OX and PH without it.
        exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET DRActive = 'n' WHERE RevenueID = 'ER'"));
        // Both switches start on: the posted list shows its amount column and a click on it
        // enables Reprint. Tests of the other setting turn them off in settings() after the window
        // is open.
        exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, IsShowAmount, IsPrintChargeSlip) VALUES ('H', 1, 1)"));
        exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ORDRMealDoctors) VALUES (0)"));
        chart.shown.txtPatient = QStringLiteral("LIMBAGA, TERESA A");
        chart.shown.txtId = Admission;
        chart.shown.txtPno = QStringLiteral("700001");
        chart.shown.txtRoom = QStringLiteral("R-A");
        chart.shown.txtDoctor1 = QStringLiteral("SALVADOR, TERESITA");
        chart.shown.txtDiagnosis = QStringLiteral("G1P0 PREGNANCY UTERINE 39 WEEKS");
        // The same admission and hospital number as the chart's boxes above, with "I" for an
        // inpatient. The gate test switches this to "O" for its outpatient visits.
        patient().IDNum = Admission;
        patient().HospNum = QStringLiteral("700001");
        patient().PatientType = QStringLiteral("I");
    }
    // The order matters: the window goes first, while the drug list and the base fixture's session
    // and connection still exist, then the pointer is cleared, then the base takes down the rest.
    void TearDown() override
    {
        ui::unload<frmCharge>();
        session().ItemList = nullptr;
        PricingTest::TearDown();
    }
    // Null when no such window is loaded. Tests use that as the proof that an opening was refused
    // or that a close went through.
    frmCharge *window() { return ui::WindowRegistry::instance().find<frmCharge>(); }
    // Opens through the same command as the chart, gates included, and needs a chart the gates let
    // in. When they refuse, the failure prints the messages they showed, which name the gate.
    frmCharge &opened()
    {
        OpenDRCharges(chart);
        EXPECT_NE(window(), nullptr) << messages().join('|').toStdString();
        return *window();
    }
    // Types into the window's cell editor and presses Enter, as a nurse does.
    void key(frmCharge &w, const QString &text)
    {
        // Selecting first makes the typed text replace what the editor took over from the cell,
        // instead of being added to it.
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // Puts a charge straight into the billing table, past the window and its checks, as if it had
    // been posted earlier. It is one OR service from station DR for the usual admission. Only the
    // item, slip and amount vary, and an open window shows it only after its list is read again.
    void postBillLine(const QString &item, const QString &slip, double amount)
    {
        exec(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, "
                            "TransDate, Quantity, Amount, UserID, StationID) VALUES (?, '700001', 'OR', ?, 'A SERVICE', ?, "
                            "'2026-03-09 10:00:00', 1, ?, 'N001', 'DR')"),
             {Admission, item, slip, amount});
    }
    testsupport::FakeChart chart;
    clsListDrugs items;
};

// A service and a supply typed as a nurse does, then saved.
class ChargeSave : public ChargeWindow {
protected:
    // The slip counter starts at 2001, so the first save of a test numbers its slip "C2001D". A
    // save that fails must leave the counter there, and the expectations on later slips depend on
    // that.
    void SetUp() override
    {
        ChargeWindow::SetUp();
        exec(QStringLiteral("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) "
                            "VALUES (2001, 1, 1, 1)"));
    }
    // Leaves two complete rows and nothing saved: OR002, 2 x 500 = 1000, and GZ01, 10 x 12.75 =
    // 127.50. Each row takes three entries: department, item and quantity. The service is typed by
    // its full code, while "gau" is only part of a name and needs a pick.
    frmCharge &enterServiceAndSupply()
    {
        frmCharge &w = opened();
        w.show();
        key(w, QStringLiteral("or"));
        key(w, QStringLiteral("or002"));
        key(w, QStringLiteral("2"));
        // The pick is queued before "gau" is typed, because the picker opens and has to be
        // answered inside that Enter.
        pickers->pickItem(QStringLiteral("GZ01"));
        key(w, QStringLiteral("cs"));
        key(w, QStringLiteral("gau"));
        key(w, QStringLiteral("10"));
        return w;
    }
};

// The two rows take different paths under one slip number: the service becomes a bill line, the
// supply a stock card row. The test follows both into their tables, back into the posted list and
// onto the printed slip.
TEST_F(ChargeSave, SavingPostsTheRowsUnderOneSlipAndListsThem)
{
    frmCharge &w = enterServiceAndSupply();
    // The validation answers with N002 although N001 holds the right to open the window, so the
    // UserID on the posted row shows that the validated user is recorded.
    validations->next(QStringLiteral("N002"));
    // Drops whatever was shown while typing, so that the message counts below belong to the save
    // alone.
    prompts->clear();
    w.Command1_Click(0);

    ASSERT_EQ(messages().size(), 2) << messages().join('|').toStdString();
    EXPECT_TRUE(messages()[0].endsWith("Do you want to proceed in saving this charge(s)?"));
    EXPECT_EQ(messages()[1], "Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper");
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = 'OR002' AND RefNum = 'C2001D' AND UserID = 'N002'",
                    {Admission}),
              1);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'GZ01' AND RefNum = 'C2001D'", {Admission}), 1);
    EXPECT_EQ(count("STATION..tbDRChargePrint WHERE ChargeSlip = 'C2001D' AND ItemID = 'GZ01'"), 1);
    // Two rows are the header and one blank row to type into.
    EXPECT_EQ(w.mshflexEntry->Rows(), 2) << "the grid is laid out anew";
    EXPECT_EQ(w.mshflexList->TextMatrix(1, 6), QStringLiteral("C2001D"));
    EXPECT_EQ(w.mshflexList->TextMatrix(2, 6), QStringLiteral("C2001D"));
    EXPECT_TRUE(w.Command1[0]->isEnabled());

    // The slip's preview prints both posted rows, the service and the supply.
    ASSERT_EQ(reports->calls.size(), 1u);
    const reportcalls::ReportCall &slip = reports->calls[0];
    EXPECT_EQ(slip.fileName(), "Charge_Slip_New.RPT");   // Yes: the preprinted form
    EXPECT_EQ(slip.title, "Print ChargeSlip");
    ASSERT_EQ(slip.values.size(), 16);
    EXPECT_EQ(slip.values[0], "C2001D");
    // On an original slip the posting time stands in both places. The reprint test compares only
    // value 8 with the original's.
    EXPECT_EQ(slip.values[8], slip.values[9]);
    EXPECT_EQ(slip.values[15], "ORIGINAL COPY");
    const QString text = ReportText(slip.path, slip.values);
    EXPECT_TRUE(text.contains("OR002") && text.contains("RECOVERY ROOM")) << text.toStdString();
    EXPECT_TRUE(text.contains("GZ01") && text.contains("GAUZE")) << text.toStdString();
    EXPECT_TRUE(text.contains("1,127.50")) << text.toStdString();   // 1000 + 127.50
}

// A station whose drug component was never created posts nothing: the
// save says so instead of failing inside the posting.
TEST_F(ChargeSave, WithoutTheDrugComponentTheSaveRefusesAndPostsNothing)
{
    frmCharge &w = enterServiceAndSupply();
    // Removed only after the rows are typed and priced, so that the save is the first step to find
    // it gone.
    session().DrugComponent = nullptr;
    validations->next(QStringLiteral("N002"));
    prompts->clear();
    w.Command1_Click(0);

    // This is the whole list of messages: the refusal comes before the question whether to
    // proceed, so the nurse is not asked to confirm something that cannot be posted.
    EXPECT_EQ(messages(), QStringList{"The drug component is not available.\n\nPlease notify your IT department."});
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE IDNum = ?", {Admission}), 0);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE IDNum = ?", {Admission}), 0);
    // With the row still in the grid and the save button enabled again, the nurse can save later
    // without typing it anew.
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, charging::col::ItemCode).trimmed(), QStringLiteral("OR002")) << "the rows stay";
    EXPECT_TRUE(w.Command1[0]->isEnabled());
}

TEST_F(ChargeSave, BlankPaperWithoutAskingUnderNoPreprinted)
{
    // Set before the window opens, so the test holds whether the setting is read at the opening or
    // at the save.
    exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET DRNoPreprinted = 1"));
    frmCharge &w = enterServiceAndSupply();
    validations->next(QStringLiteral("N002"));
    prompts->clear();
    w.Command1_Click(0);
    // The one message left is the question whether to proceed.
    EXPECT_EQ(messages().size(), 1) << "no question under DRNoPreprinted";
    ASSERT_EQ(reports->calls.size(), 1u);
    EXPECT_EQ(reports->calls[0].fileName(), "Charge_Slip_BlankForm.RPT");
}

TEST_F(ChargeSave, AReprintShowsThePostingTimeAndTheUserWhoReprints)
{
    frmCharge &w = enterServiceAndSupply();
    validations->next(QStringLiteral("N002"));
    w.Command1_Click(0);
    ASSERT_EQ(reports->calls.size(), 1u);
    // A copy, kept because the second slip is appended to the same list of calls and is compared
    // with this one afterwards.
    const QVariantList original = reports->calls[0].values;

    // Either posted row would do, since both carry C2001D and the reprint covers the whole slip:
    // GAUZE is looked for in its text below.
    w.mshflexList->setRow(2);
    // Reprint is disabled until a row of the list has been clicked, so the click has to come
    // before it.
    w.mshflexList_Click();
    prompts->clear();
    prompts->answers.append(prompts::Answer::No);   // blank paper
    w.cmdOption_Click(0);

    EXPECT_EQ(messages(), QStringList{"Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"});
    EXPECT_EQ(prompts->shown.last().title, "Notification");
    // The second button is No, so answering with Enter alone gives blank paper.
    EXPECT_EQ(prompts->shown.last().defaultButton, prompts::DefaultButton::Second);
    ASSERT_EQ(reports->calls.size(), 2u);
    const reportcalls::ReportCall &reprint = reports->calls[1];
    EXPECT_EQ(reprint.fileName(), "Charge_Slip_BlankForm.RPT");
    EXPECT_EQ(reprint.title, "Reprint ChargeSlip");
    ASSERT_EQ(reprint.values.size(), 16);
    EXPECT_EQ(reprint.values[0], "C2001D");
    EXPECT_EQ(reprint.values[8], original[8]) << "the posting's time, not the reprint's";
    // The name is that of the signed-in user who asks for the reprint, not of N002, whose
    // validation posted the slip.
    EXPECT_EQ(reprint.values[12], session().CurrentUser->EmployeeName);
    EXPECT_EQ(reprint.values[13], "(" + session().CurrentUser->EmployeeCode.trimmed() + ") " + session().CurrentUser->EmployeeName);
    EXPECT_EQ(reprint.values[15], "REPRINTED COPY");
    EXPECT_TRUE(ReportText(reprint.path, reprint.values).contains("GAUZE"));
}

// The posted list's row showing `item`, or -1.
int listRowOf(const frmCharge &w, const QString &item)
{
    for (int r = 1; r < w.mshflexList->Rows(); ++r)
        if (w.mshflexList->TextMatrix(r, 2) == item)
            return r;
    return -1;
}

TEST_F(ChargeSave, RevokingNeedsRightTwentyTwoKeepsTheReasonAndRefusesASecondTime)
{
    // N002 is given right 22 and N001 is left without it, so the same revocation can be tried by
    // both. The user who counts is the one validated for the revocation, not the one signed in.
    testsupport::grantRights(conn(), QStringLiteral("N002"), QStringLiteral("|3|22|"));
    frmCharge &w = enterServiceAndSupply();
    validations->next(QStringLiteral("N002"));
    w.Command1_Click(0);
    ASSERT_GT(listRowOf(w, "GZ01"), 0);

    // One whole revocation as the nurse does it: select the row, click it, double-click it. The
    // user and the reason are queued before the double click, because the validation is asked for
    // inside it. Clearing the prompts leaves just this attempt's messages.
    auto revokeGauze = [&](const QString &user) {
        w.mshflexList->setRow(listRowOf(w, "GZ01"));
        w.mshflexList_Click();
        validations->next(user, QStringLiteral("wrong patient"));
        prompts->clear();
        w.mshflexList_DblClick();
    };
    // The question comes first and the right is checked only once a user has been validated, hence
    // two messages. The count of adjustments shows that the refusal wrote nothing.
    revokeGauze(QStringLiteral("N001"));   // no right "22"
    EXPECT_EQ(messages(), (QStringList{"Are you sure you want to revoke GAUZE?",
                                       "Sorry, you don't have access right to revoke charges."}));
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo"), 0);

    revokeGauze(QStringLiteral("N002"));
    EXPECT_EQ(messages(), QStringList{"Are you sure you want to revoke GAUZE?"});
    // Nothing is deleted: the revocation adds a stock row of the opposite quantity, -10 against
    // the 10 issued, under the user who revoked it.
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE ItemID = 'GZ01' AND Quantity = -10 AND Status = 'D' AND UserID = 'N002'"), 1);
    // The adjustment takes back the full amount, -(10 x 12.75) = -127.50, under the original slip
    // number. That is how the charge and its reversal stay tied together.
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE ItemID = 'GZ01' AND Amount = -127.5 AND Remarks = 'wrong patient'"
                    " AND RefNum = 'C2001D'"),
              1);
    EXPECT_FALSE(w.cmdOption[0]->isEnabled()) << "Reprint waits for the next click on the list";

    revokeGauze(QStringLiteral("N002"));
    // The charge now adds up to 127.50 - 127.50 = 0. That is found before the question is asked,
    // so the refusal is the only message and no second adjustment is written.
    EXPECT_EQ(messages(), QStringList{"Can't cancel this charge. The Total Amount is already Zero!"});
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo"), 1);
}

// The revocation's reason dialog opens centred on the window it belongs
// to; and when the window system puts it elsewhere while mapping it (a
// window manager may place a new window at the screen's corner), it goes
// back there instead of staying in the corner.
TEST_F(ChargeSave, TheRevocationReasonDialogOpensAndStaysCentredOnTheMainWindow)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    testsupport::MainWindowArea main;
    // The uneven margins move the main window's centre away from the screen's: (60 - 20) / 2 = 20
    // to the right and (40 - 10) / 2 = 15 down. A dialog centred on the screen would be some 35
    // off and fail the tolerance of 4.
    main.window.setGeometry(screen.adjusted(60, 40, -20, -10));
    frmCharge &w = enterServiceAndSupply();
    validations->next(QStringLiteral("N002"));
    w.Command1_Click(0);
    ASSERT_GT(listRowOf(w, "GZ01"), 0);
    w.mshflexList->setRow(listRowOf(w, "GZ01"));
    w.mshflexList_Click();

    // Taken from the frame, borders included, as the dialog's position is below, so that the two
    // centres are comparable.
    const QPoint centre = main.window.frameGeometry().center();
    // Allows 4 pixels across both directions together, enough for the rounding of halves but far
    // less than the distance to a wrong centre.
    const auto centred = [&](const QRect &frame) { return (frame.center() - centre).manhattanLength() <= 4; };
    QRect opened, settled;
    bool reasonAsked = false;
    // Has to be set up before the double click, which does not return while the dialog is open.
    // The checks therefore run inside the dialog's own event loop.
    testsupport::onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<frmTransaction_UserValidation *>(modal);
        // Some other modal window is closed at once so that the test goes on. reasonAsked then
        // stays false and names the failure.
        if (!dialog) {
            modal->close();
            return;
        }
        reasonAsked = dialog->fraRemarks->isVisible();
        // Until the window is exposed its frame may not have its final place or size, so it is
        // measured only after this.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        opened = dialog->frameGeometry();
        testsupport::MoveLog moves;
        // Records the places the dialog passes through. The recorder lives only in this block, and
        // Qt drops an event filter when the filter object is destroyed.
        dialog->installEventFilter(&moves);
        // Plays the window manager's part by moving the real window to the corner of the screen.
        dialog->windowHandle()->setFramePosition(screen.topLeft());
        // Both halves are needed. The dialog is centred before the move arrives, so a check for
        // the centre alone would pass at once and prove nothing. The corner has to be seen first,
        // and then the return, within three seconds.
        const bool back = QTest::qWaitFor(
            [&] { return moves.framesAt.contains(screen.topLeft()) && centred(dialog->frameGeometry()); }, 3000);
        EXPECT_TRUE(back) << "moves seen: " << moves.framesAt.size();
        settled = dialog->frameGeometry();
        // Ends the dialog without a validation, which lets the double click continue to the
        // question answered with No.
        dialog->reject();
    });
    // No validation is queued beyond the one the save used, so the revocation opens the real
    // dialog instead of taking a prepared answer.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};   // revoke it; not validated: give up
    w.mshflexList_DblClick();

    EXPECT_TRUE(reasonAsked) << "the reason dialog was not the one shown";
    EXPECT_TRUE(centred(opened)) << "opened at " << opened.x() << "," << opened.y();
    EXPECT_TRUE(centred(settled)) << "left at " << settled.x() << "," << settled.y();
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo"), 0);
}

TEST_F(ChargeSave, WhereTheHospitalAsksASupervisorRevokingWaitsForOneAndARefusalChangesNothing)
{
    // N002 has the right to revoke, so whatever stops the revocation here is the supervisor's
    // refusal and not the nurse's rights.
    testsupport::grantRights(conn(), QStringLiteral("N002"), QStringLiteral("|3|22|"));
    frmCharge &w = enterServiceAndSupply();
    validations->next(QStringLiteral("N002"));
    w.Command1_Click(0);
    // Turned on after the save, so that only the revocations below are affected.
    settings().IsAllowSupervisorCodeForCancellationOfCharges = true;
    const QString refusedAgain =
        QStringLiteral("Selected charge(s) will not be revoked! \r\nAre you sure you want to revoke this charge?");
    // Used here only to take snapshots of the three tables a revocation could touch. No fault is
    // injected.
    chargetest::WriteFaults tables(conn(), {"INVENTORY.tbInvStockCard", "BILLING.tbBillAdjustInfo", "BILLING.tbBillDailyBill"});

    struct Case {
        const char *name;
        QStringList supervisors;           // one answer each time the supervisor is asked ("": refused)
        QList<prompts::Answer> answers;    // the revoke question, then each "will not be revoked" question
        QStringList shown;
        bool revoked;
    };
    // The revoking case has to stay last. The refused ones leave the charge as it was, so the next
    // can start from it, but once revoked the charge is at zero and could not be tried again.
    const Case cases[] = {
        {"refused and given up", {""}, {prompts::Answer::Yes, prompts::Answer::No},
         {"Are you sure you want to revoke GAUZE?", refusedAgain}, false},
        {"refused, asked again, refused and given up", {"", ""},
         {prompts::Answer::Yes, prompts::Answer::Yes, prompts::Answer::No},
         {"Are you sure you want to revoke GAUZE?", refusedAgain, refusedAgain}, false},
        {"refused, asked again, consented", {"", "N010"}, {prompts::Answer::Yes, prompts::Answer::Yes},
         {"Are you sure you want to revoke GAUZE?", refusedAgain}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, directly before the attempt, so that a difference can only
        // come from that attempt.
        const QStringList before = tables.snapshot();
        w.mshflexList->setRow(listRowOf(w, "GZ01"));
        w.mshflexList_Click();
        validations->next(QStringLiteral("N002"), QStringLiteral("wrong patient"));
        for (const QString &supervisor : c.supervisors)
            supervisors->next(supervisor);
        // The counter is set back so that it can be compared with this case's list. A refusal
        // followed by Yes must ask the supervisor again: two entries, two askings.
        supervisors->asked = 0;
        prompts->clear();
        prompts->answers = c.answers;
        w.mshflexList_DblClick();

        EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(supervisors->asked, c.supervisors.size());
        if (!c.revoked) {
            // Compares the contents of the tables, not only the number of rows, so a changed row
            // would show as well as an added one.
            EXPECT_EQ(tables.snapshot(), before);
            continue;
        }
        // The supervisor goes on the adjustment; the nurse's reason stays its remarks.
        EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE ItemID = 'GZ01' AND Amount = -127.5 AND RefNum = 'C2001D'"
                        " AND SupervisorCode = 'N010' AND Remarks = 'wrong patient'"),
                  1);
        EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE ItemID = 'GZ01' AND Quantity = -10 AND Status = 'D' AND UserID = 'N002'"), 1);
    }
}

// Checks the slip's values without a save or a window. The inputs carry stray blanks on purpose: "
// 29 " and "F " have to join as "29 / F", and " N002 " has to appear as "(N002)". The afternoon
// time shows the twelve-hour form, 14:05:30 as 02:05:30 PM.
TEST_F(ChargeSave, SlipValuesJoinAgeSexAndTheUser)
{
    charges::ChargeSlipHeading heading;
    heading.age = QStringLiteral(" 29 ");
    heading.sex = QStringLiteral("F ");
    heading.postedAt = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 30));
    const QVariantList values =
        charges::chargeSlipValues("C1D", heading, {QStringLiteral(" N002 "), QStringLiteral("CRUZ, ANA"), QStringLiteral("REPRINTED COPY")});
    EXPECT_EQ(values[3], "29 / F");
    EXPECT_EQ(values[8], "03/10/2026 02:05:30 PM");
    EXPECT_EQ(values[12], "CRUZ, ANA");
    EXPECT_EQ(values[13], "(N002) CRUZ, ANA");
    EXPECT_EQ(values[14], "CRUZ, ANA");
    EXPECT_EQ(values[15], "REPRINTED COPY");
}

// Two ways to fail on the same rows: first before anything is written, because no user is
// validated, then in the middle of the writes. Neither may leave a trace, and the second attempt
// can run only because the first left the rows in the grid.
TEST_F(ChargeSave, AFailedSaveOrNoValidationKeepsTheGridAndPostsNothing)
{
    frmCharge &w = enterServiceAndSupply();
    const QStringList firstRow = w.mshflexEntry->rowData(1);

    // An empty user stands for a validation that was given up. The window then asks whether to try
    // again, which is the second answer below.
    validations->next(QString());
    prompts->answers.append(prompts::Answer::Yes);   // proceed
    prompts->answers.append(prompts::Answer::No);    // not validated: do not try again
    w.Command1_Click(0);

    // The trigger makes the insert into the print table fail, as a database error would, by which
    // time the save has other writes behind it. For the counts below to be zero, those writes have
    // to be undone along with it.
    exec(QStringLiteral("CREATE TEMP TRIGGER print_fails AFTER INSERT ON STATION.tbDRChargePrint "
                        "BEGIN SELECT RAISE(ABORT, 'the print table is full'); END"));
    validations->next(QStringLiteral("N002"));
    prompts->clear();
    w.Command1_Click(0);
    EXPECT_TRUE(prompts->texts().join('|').contains("the print table is full")) << messages().join('|').toStdString();

    EXPECT_EQ(count("BILLING..tbBillDailyBill"), 0);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard"), 0);
    // The counter is part of what is undone: the failed save does not use up 2001, so the slips
    // keep their numbers without a gap.
    EXPECT_EQ(scalar("SELECT Chargeslip FROM STATION..tbDRChargeSlip").toInt(), 2001);
    EXPECT_EQ(w.mshflexEntry->rowData(1), firstRow);
    EXPECT_EQ(w.mshflexEntry->TextMatrix(2, col::ItemCode), QStringLiteral("GZ01"));
    EXPECT_TRUE(w.Command1[0]->isEnabled());
}

// A package picked in the window: its rows and the item left out.
class PackageSave : public ChargeSave {
protected:
    // One package with an item of each kind: a service with no location, a drug from PH01 and a
    // supply from CS01. The items go through different tables when posted, so one save covers them
    // together.
    void SetUp() override
    {
        ChargeSave::SetUp();
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackage (PackageID, DepartmentID, Description, RateA, Status) "
                            "VALUES ('PK1', 'DR', 'DELIVERY PACKAGE', 4000, 'A')"));
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, DepartmentID, RevenueID, ItemID, Description, "
                            "Quantity, LocationID, RecordStatus) VALUES "
                            "('PK1', 'DR', 'OR', 'OR002', 'RECOVERY ROOM', '1', '', 'A'), "
                            "('PK1', 'DR', 'PH', '2002', 'METHERGIN AMPULE', '2', 'PH01', 'A'), "
                            "('PK1', 'DR', 'CS', 'GZ01', 'GAUZE', '10', 'CS01', 'A')"));
    }
    // "View DR Packages": the nurse picks PK1 and leaves the gauze out.
    frmCharge &pickPackage()
    {
        frmCharge &w = opened();
        w.show();
        // Set up before the button is clicked, since the picker is modal and the click returns
        // only once it has closed.
        testsupport::onNextModal([](QWidget *dialog) {
            auto *picker = qobject_cast<frmListPackage *>(dialog);
            // The handler works on the picker's own widgets, so a different dialog has to stop it
            // here.
            ASSERT_NE(picker, nullptr);
            picker->mshflexPackage->setRow(1);
            picker->mshflexPackage_Click();
            // The row is looked up by item code, so the test does not depend on the order in which
            // the picker lists the items.
            picker->mshflexPackageItems->setRow(picker->mshflexPackageItems->findRow(frmListPackage::ItemCode, "GZ01"));
            picker->mshflexPackageItems_Click();
            picker->cmdOption[1]->click();
        });
        w.Command1[1]->click();
        return w;
    }
    // The tables compared before and after an injected fault. A table that a package save comes to
    // write has to be added here, or a write left behind in it would go unnoticed.
    const QStringList writtenTables{"STATION.tbDRChargeSlip", "BILLING.tbBillDailyBill", "INVENTORY.tbInvStockCard",
                                    "STATION.tbDRChargePrint", "STATION.tbDRPackageItemsUnused", "STATION.tbStationLogs"};
};

TEST_F(PackageSave, APickedPackageIsMarkedPostedAndItsUnusedItemRecorded)
{
    frmCharge &w = pickPackage();
    // Two package rows, then the entry row the grid adds below a complete last row.
    EXPECT_EQ(w.mshflexEntry->Rows(), 4);
    // The blank department shows that the last of the four rows is the one for typing, not the
    // gauze that was left out.
    EXPECT_EQ(w.mshflexEntry->TextMatrix(3, col::Department), QString());
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, col::Package), QStringLiteral("PK1"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(2, col::ItemCode), QStringLiteral("2002"));
    // The colour that marks a row as belonging to a package.
    EXPECT_EQ(w.mshflexEntry->cellBackColor(2, col::Description), QColor(255, 192, 192));
    EXPECT_FALSE(w.txtEntry->isVisible());

    validations->next(QStringLiteral("N002"));
    w.Command1_Click(0);
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR002' AND RefNum = 'C2001D' AND PackageID = 'PK1'"), 1);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE ItemID = '2002' AND RefNum = 'C2001D' AND PackageID = 'PK1'"), 1);
    // The item left out is recorded with its price, 10 x 12.75 = 127.50, and with the slip of the
    // package, but it is not charged.
    EXPECT_EQ(count("STATION..tbDRPackageItemsUnused WHERE IDNum = ? AND ItemID = 'GZ01' AND LocationID = 'CS01' "
                    "AND Quantity = 10 AND Amount = 127.5 AND UserID = 'N002' AND ChargeSlip = 'C2001D'",
                    {Admission}),
              1);
    EXPECT_EQ(count("STATION..tbDRPackageItemsUnused"), 1);
    // Only the header is left. Items that stayed here would be recorded as unused again with the
    // next slip.
    EXPECT_EQ(w.mshflexPackageItems->Rows(), 1) << "the next slip starts without them";
}

TEST_F(PackageSave, AFaultAtAnyWriteOfAPackageSaveLeavesEveryTableAndTheGridsAsTheyWere)
{
    frmCharge &w = pickPackage();
    chargetest::WriteFaults faults(conn(), writtenTables);
    const QStringList before = faults.snapshot();
    // The two grids are remembered next to the tables because a save that fails has to be
    // repeatable: both the rows to post and the items left out must still be there.
    const QStringList firstRow = w.mshflexEntry->rowData(1);
    const QStringList unused = w.mshflexPackageItems->rowData(1);
    // Runs the save again and again with a later write failing each time. The second function
    // checks the state after a failure, and the third tells from the messages whether the injected
    // fault is what the nurse was shown.
    const int writes = faults.failEachWriteInTurn(
        [&] {
            // Both are done inside the repeated step, because each run needs a validation of its
            // own, and messages left from the run before would look like this run's fault.
            prompts->clear();
            validations->next(QStringLiteral("N002"));
            w.Command1_Click(0);
        },
        [&] {
            EXPECT_EQ(faults.snapshot(), before);
            EXPECT_EQ(w.mshflexEntry->rowData(1), firstRow);
            EXPECT_EQ(w.mshflexPackageItems->rowData(1), unused);
        },
        [&] { return prompts->texts().join('|').contains("injected fault"); });
    EXPECT_GT(writes, 5);   // the counter, the bill line, the stock card, its tag, the print row, the unused item
    // After the failures a save went through, and it still got number 2001: no failed run had used
    // up the number.
    EXPECT_EQ(count("STATION..tbDRPackageItemsUnused WHERE ChargeSlip = 'C2001D'"), 1);
}

} // namespace

TEST_F(ChargeWindow, TheGatesRefuseInTheirOrderWithTheirTexts)
{
    // An outpatient visit of the same person with rate type H. It differs from the cash visit only
    // in what the cash gate looks at, and it has to be let in.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, PatientType, RateType) "
                         "VALUES ('700203B', '700001', '700001', 'O', 'H')"));
    struct Case {
        const char *name;
        // The change in the data that makes this case's gate refuse. It runs after the loop has
        // put everything else back to a state that passes.
        std::function<void()> arrange;
        QString idNum;
        QStringList shown;
        prompts::Icon icon;
    };
    const QString closed = QStringLiteral("The patient's account has already been closed. \n\nIf you have transactions to "
                                          "make, please notify the Billing staff immediately for further instructions.");
    // The order of the gates shows in the second case, where the account is closed and the station
    // has cleared the patient too, and only the closed account is reported. The switch in the last
    // case is not put back by the loop, so a case that needs it off has to stand before it.
    const Case cases[] = {
        {"no right 3", [this] { testsupport::grantRights(conn(), "N001", "|1|2|"); }, Admission,
         {"Sorry, you don't have access right to Post Charges!"}, prompts::Icon::Information},
        {"a closed account before a cleared station",
         [this] {
             exec("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-10 08:00:00' WHERE IDNum = ?", {Admission});
             exec("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) VALUES (?, 'DR', '2026-03-10')",
                  {Admission});
         },
         Admission, {closed}, prompts::Icon::Exclamation},
        {"the station has cleared the patient",
         [this] {
             exec("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) VALUES (?, 'DR', '2026-03-10')",
                  {Admission});
         },
         Admission,
         {"Patient is already cleared by (DR Department). If you have charges to make, notify the Billing staff immediately "
          "for further instructions."},
         prompts::Icon::Information},
        {"the station's charges under cash basis",
         [this] { exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR) VALUES (?, 0)", {Admission}); }, Admission,
         {"The patient's account has been placed under cash basis for ( DR Charges ) by the Billing Officer. Please advice "
          "the patient/watcher to see the Billing staff immediately for further instructions"},
         prompts::Icon::Exclamation},
        {"an OPD cash visit", [] {}, Visit,
         {"The patient's OPD registration is tag as OPD Cash. Please use the Cash Assessment Entry Option to enter charges."},
         prompts::Icon::Exclamation},
        {"an OPD visit of another rate type", [] {}, QStringLiteral("700203B"), {}, prompts::Icon::None},
        {"an OPD cash visit where the hospital allows it", [this] { setSwitch("DRAllowPostChargeCashBasisPx"); }, Visit, {},
         prompts::Icon::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        // Undoes what the previous case arranged, so that one gate at a time is shut: the right,
        // the closing date, the clearance and the cash basis row.
        testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|3|"));
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL"));
        exec(QStringLiteral("DELETE FROM STATION..tbNurseDepartmentClearance"));
        exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2"));
        c.arrange();
        chart.shown.txtId = c.idNum;
        patient().IDNum = c.idNum;
        // The visit numbers used here end in "B" and the admission's does not, which is enough to
        // choose between outpatient and inpatient.
        patient().PatientType = c.idNum.endsWith('B') ? QStringLiteral("O") : QStringLiteral("I");
        // Starts from false so that the check below can see the opening set it.
        session().AllowReportPrint = false;
        OpenDRCharges(chart);
        EXPECT_EQ(messages(), c.shown);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(prompts->shown.value(0).icon, c.icon);
        }
        // A message and an open window exclude each other: each refusal leaves no window, and an
        // opening says nothing.
        EXPECT_EQ(window() != nullptr, c.shown.isEmpty());
        // Printing is allowed as soon as the right to post has been found, before the other gates
        // are asked. A closed account is refused with it set, while a missing right leaves it
        // false.
        EXPECT_EQ(session().AllowReportPrint, c.shown != QStringList{"Sorry, you don't have access right to Post Charges!"});
        // The next case looks for a window again, so one left over from here would make a refusal
        // look like an opening.
        ui::unload<frmCharge>();
    }
}

TEST_F(ChargeWindow, OpeningFillsTheDepartmentsTheCaptionAndTheHeader)
{
    frmCharge &w = opened();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("POST CHARGES"));
    EXPECT_EQ(w.lblDeptCode->text(), QStringLiteral("DR"));
    QStringList codes;
    for (int i = 0; i < w.lvwDepartments->topLevelItemCount(); ++i)
        codes << w.lvwDepartments->topLevelItem(i)->text(0);
    EXPECT_EQ(codes, (QStringList{"CS", "DR", "MD", "OR", "OX", "PH"}));
    EXPECT_EQ(w.lvwDepartments->topLevelItem(0)->text(1), QStringLiteral("CENTRAL SUPPLY"));
    // The chart's boxes and the window's share their names, so each copied value is found by name.
    // A renamed box would no longer be found.
    for (const auto &[name, text] : chart.shown.copiedBoxes())
        EXPECT_EQ(w.findChild<QLineEdit *>(name)->text(), text) << name.toStdString();
    // isVisibleTo asks whether the box would show once its window does, so the answer does not
    // depend on the window being on the screen.
    EXPECT_EQ(w.txtEntry->isVisibleTo(&w), true);
    EXPECT_TRUE(w.txtMessage->isVisibleTo(&w)) << "the posted charges were read when the window showed";
    EXPECT_EQ(w.mshflexList->TextMatrix(0, 3), QStringLiteral(" Item   Description    "));
    // Reprint and Revoke act on a chosen row of the posted list, so they stay disabled until one
    // has been clicked.
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    EXPECT_FALSE(w.cmdOption[1]->isEnabled());

    // Opened again while loaded: the grid keeps its rows, the departments
    // are added once more, the header is the chart's of now.
    w.entryGrid().setTextMatrix(1, col::Department, QStringLiteral("OR"));
    chart.shown.txtPatient = QStringLiteral("ANOTHER, MOTHER");
    OpenDRCharges(chart);
    // The second opening reuses the loaded window instead of making another, which is why the
    // reference w is still good.
    EXPECT_EQ(window(), &w);
    EXPECT_EQ(w.entryGrid().TextMatrix(1, col::Department), QStringLiteral("OR"));
    EXPECT_EQ(w.lvwDepartments->topLevelItemCount(), 12);
    EXPECT_EQ(w.txtPatient->text(), QStringLiteral("ANOTHER, MOTHER"));
}

// The department list draws its items once and copies them after, and
// measures its code column once per change of its rows: what the nurse
// sees is the list as the standard item drawing and the header's own
// fitting to the contents show it, pixel for pixel, at the opening and
// with a row selected and a longer code added while shown.
TEST_F(ChargeWindow, TheDepartmentListLooksAsTheStandardDrawingAndFittingShowIt)
{
    frmCharge &w = opened();
    w.show();
    QApplication::processEvents();
    QTreeWidget &list = *w.lvwDepartments;
    // Dresses the same list in Qt's plain item drawing and its own column fitting, takes width and
    // picture, and puts both back. The kept delegate has to be set again before this returns: a
    // view does not own its delegate, and the standard one ends with this block.
    const auto asStandard = [&] {
        QAbstractItemDelegate *kept = list.itemDelegate();
        QStyledItemDelegate standard;
        list.setItemDelegate(&standard);
        list.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        const int width = list.header()->sectionSize(0);
        const QImage image = list.grab().toImage();
        list.header()->setSectionResizeMode(0, QHeaderView::Fixed);
        list.setItemDelegate(kept);
        return std::make_pair(width, image);
    };
    // The steps build on each other: the selection of the second is still there when the third
    // adds a code wide enough to change the column.
    const auto steps = std::vector<std::pair<const char *, std::function<void()>>>{
        {"opened", [] {}},
        {"a row selected", [&] { list.setCurrentItem(list.topLevelItem(2)); }},
        {"a longer code added", [&] { w.addDepartment(QStringLiteral("ORWIDE"), QStringLiteral("A LONGER CODE")); }},
    };
    for (const auto &[label, step] : steps) {
        SCOPED_TRACE(label);
        step();
        QApplication::processEvents();
        // Measured and drawn before asStandard runs, because that changes the column's width
        // itself and would hide a wrong one.
        const int width = list.header()->sectionSize(0);
        const QImage image = list.grab().toImage();
        const auto [standardWidth, standardImage] = asStandard();
        EXPECT_EQ(width, standardWidth);
        EXPECT_TRUE(image == standardImage) << "the list differs from its standard drawing";
        // Drawn again from what was kept: still the same.
        EXPECT_TRUE(list.grab().toImage() == standardImage);
    }
}

TEST_F(ChargeWindow, ThePostedChargesListOrNoChargesEntered)
{
    frmCharge &w = opened();
    w.LoadPostedCharges();
    EXPECT_FALSE(w.mshflexList->isEnabled());
    EXPECT_TRUE(w.txtMessage->isVisibleTo(&w));
    EXPECT_EQ(w.txtMessage->text(), QStringLiteral("No Charges Entered"));
    // An empty list still has two rows, the headings and one blank row. The count alone therefore
    // cannot tell it from a list with one charge, so the cells are checked as well.
    EXPECT_EQ(w.mshflexList->Rows(), 2);
    EXPECT_EQ(w.mshflexList->TextMatrix(0, 1), QStringLiteral("Dept. "));
    EXPECT_EQ(w.mshflexList->TextMatrix(0, 6), QStringLiteral("ChargeSlip #"));

    postBillLine(QStringLiteral("OR002"), QStringLiteral("C000123"), 500);
    w.Command1[3]->click();   // "&Refresh"
    EXPECT_TRUE(w.mshflexList->isEnabled());
    EXPECT_FALSE(w.txtMessage->isVisibleTo(&w));
    ASSERT_EQ(w.mshflexList->Rows(), 2);
    EXPECT_EQ(w.mshflexList->TextMatrix(1, 1), QStringLiteral("OR"));
    EXPECT_EQ(w.mshflexList->TextMatrix(1, 2), QStringLiteral("OR002"));
    EXPECT_EQ(w.mshflexList->TextMatrix(1, 6), QStringLiteral("C000123"));
    // Column 5 holds the amounts. Hiding them is done by a width of 0, as the end of this test
    // shows.
    EXPECT_GT(w.mshflexList->ColWidth(5), 0);

    // A click enables Reprint and Revoke: "Reprint" only where slips are printed.
    w.mshflexList_Click();
    EXPECT_TRUE(w.cmdOption[0]->isEnabled());
    EXPECT_TRUE(w.cmdOption[1]->isEnabled());
    // The two settings take effect at different moments: Reprint is decided at each click on the
    // list, the width of the amount column when the list is read.
    settings().IsPrintChargeSlip = false;
    settings().IsShowAmount = false;
    w.mshflexList_Click();
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    w.LoadPostedCharges();
    EXPECT_EQ(w.mshflexList->ColWidth(5), 0) << "no amounts when they are not shown";
}

// A round amount of 100,000 reads as a number, and the posting time in the
// station's form, as in the lists of the other windows.
TEST_F(ChargeWindow, ThePostedListShowsPlainAmountsAndTheStationsDateTime)
{
    frmCharge &w = opened();
    // Round values are the ones at risk, since the shortest text of a floating-point number can
    // come out with an exponent, such as 1e+06.
    postBillLine(QStringLiteral("OR002"), QStringLiteral("C000123"), 100000);
    // The stored time has a fraction of a second, as a server's time does. The list has to drop
    // it: 08:10:42.097 is shown as 08:10:42 AM.
    exec(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET TransDate = '2026-12-14 08:10:42.097' WHERE RefNum = 'C000123'"));
    postBillLine(QStringLiteral("OR005"), QStringLiteral("C000124"), 1000000);
    w.Command1[3]->click();   // "&Refresh"
    ASSERT_EQ(w.mshflexList->Rows(), 3);
    QStringList amounts, dates;
    for (int r = 1; r < 3; ++r) {
        amounts << w.mshflexList->TextMatrix(r, charges::PostedColumn::Amount);
        dates << w.mshflexList->TextMatrix(r, charges::PostedColumn::TransDate);
    }
    // Sorted so that the test does not depend on the order of the rows, which is not its subject.
    amounts.sort();
    dates.sort();
    EXPECT_EQ(amounts, (QStringList{"100000", "1000000"}));
    EXPECT_EQ(dates, (QStringList{"03/09/2026 10:00:00 AM", "12/14/2026 08:10:42 AM"}));
}

// The hidden "Stat Patient" options recompute every complete row's amount.
TEST_F(ChargeWindow, TheStatOptionsRecomputeTheCompleteRows)
{
    frmCharge &w = opened();
    charging::ChargeEntryGrid &grid = w.entryGrid();
    // Fills a row directly, without typing, so that the amount can disagree with quantity and
    // price. The six values go into neighbouring columns from the department to the amount, and
    // rows are added until the wanted one exists.
    const auto row = [&grid](int r, const char *dept, const char *item, const char *qty, const char *price,
                             const char *amount, const char *section) {
        while (grid.Rows() <= r)
            grid.appendRow(QString::number(grid.Rows()));
        const QStringList cells{dept, item, QStringLiteral("ITEM"), qty, price, amount};
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, col::Department + c, cells[c]);
        grid.setTextMatrix(r, col::ORSection, QLatin1String(section));
    };
    // 2 x 1000 is 2000, so 150 of this amount is the meal. The blank after "P" is part of the
    // case: the section still has to count as "P".
    row(1, "DR", "DR001", "2", "1000", "2150", "P ");   // a meal added to its amount
    row(2, "DR", "DR002", "3", "12.75", "38.25", "OB");
    row(3, "OR", "OR002", "", "500", "77", "P");         // no quantity: not complete
    // Makes sure of the starting point: the third row has to be incomplete, or its unchanged 77
    // would show nothing.
    ASSERT_TRUE(grid.IsRowComplete(1) && grid.IsRowComplete(2) && !grid.IsRowComplete(3));
    const auto amounts = [&grid] {
        return QStringList{grid.TextMatrix(1, col::Amount), grid.TextMatrix(2, col::Amount), grid.TextMatrix(3, col::Amount)};
    };
    // The amount is worked out from quantity and price, not from the old amount: 2 x 1000 x 1.25 =
    // 2500, where a quarter on 2150 would give 2687.50. The "OB" row is worked out too and stays
    // at 3 x 12.75 = 38.25.
    w.optStat[0]->click();   // YES
    EXPECT_EQ(amounts(), (QStringList{"2500", "38.25", "77"})) << "a quarter more on the \"P\" row only";
    w.optStat[1]->click();   // NO
    EXPECT_EQ(amounts(), (QStringList{"2000", "38.25", "77"})) << "quantity x price, the meal gone";
    EXPECT_TRUE(w.fraStat->isHidden());
}

// The list of what the station posted reads the admission's lines by its
// number, not every line the station ever posted (an index that begins with
// the station would draw it there).
TEST_F(ChargeWindow, ThePostedChargesAreReadByTheAdmissionsNumber)
{
    // Started before the window opens, so that its first reading of the list is recorded as well.
    testsupport::HistoryReads reads(conn());
    frmCharge &w = opened();
    w.LoadPostedCharges();
    // The statement is picked out by this piece of its text, alias included. A change to the
    // wording or the aliases of the query has to be followed here and in the steps below.
    const QStringList steps = reads.plansOf(QStringLiteral("FROM BILLING..tbBillDailyBill b"));
    // These are SQLite's own words for a search by index, one for each of the three tables the
    // list is drawn from. A whole-table scan or another index would be worded differently and
    // fail.
    for (const char *step : {"SEARCH b USING INDEX ix_tbBillDailyBill_IDNum (IDNum=?)", "SEARCH o USING INDEX ix_tbBillOPDailyOut_IDNum (IDNum=?)",
                             "SEARCH s USING INDEX ix_tbInvStockCard_IDNum (IDNum=?)"})
        EXPECT_TRUE(steps.contains(QLatin1String(step))) << step << "\n" << steps.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChargeWindow, DeleteIgnoreAllExitAndF3)
{
    frmCharge &w = opened();
    charging::ChargeEntryGrid &grid = w.entryGrid();
    w.Command1[4]->click();
    EXPECT_EQ(messages(), QStringList{"Row cannot be deleted because there are no entries yet."});

    // The only row is blanked and keeps its number.
    prompts->clear();
    grid.setTextMatrix(1, col::Department, QStringLiteral("OR"));
    w.Command1[4]->click();
    EXPECT_EQ(messages(), QStringList{"Are you sure to delete the request?"});
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, col::Department), QString());
    EXPECT_EQ(grid.TextMatrix(1, col::Number), QStringLiteral("1"));

    // Several rows: the row goes and the numbers run from 1 again.
    for (int r = 1; r <= 3; ++r) {
        if (r > 1)
            grid.appendRow(QString::number(r));
        grid.setTextMatrix(r, col::Department, QStringLiteral("OR"));
        grid.setTextMatrix(r, col::Description, QStringLiteral("ROW %1").arg(r));
    }
    // Delete works on the row of the current cell, here the middle one, so that both the removal
    // and the renumbering of the row below can be seen.
    grid.setCurrentCell(2, col::Department);
    w.Command1[4]->click();
    // The header and two rows are left. The former third row has moved up and is now numbered 2.
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, col::Description), QStringLiteral("ROW 3"));
    EXPECT_EQ(grid.TextMatrix(2, col::Number), QStringLiteral("2"));

    // A package row is not excluded where the hospital says so; F3 deletes it.
    setSwitch(QStringLiteral("NoPackageItemExclude"));
    grid.setTextMatrix(2, col::Package, QStringLiteral("NSD1"));
    grid.setCurrentCell(2, col::Department);
    prompts->clear();
    w.Command1[4]->click();
    EXPECT_EQ(messages(), QStringList{"Sorry, you are not allowed to exclude package items.\r\n\r\nIf you want to clear the "
                                      "grid, please use Ignore All button."});
    // The rule against excluding package items is asked at the button and not at this key, so the
    // same row that was just refused goes now.
    QTest::keyClick(w.mshflexEntry, Qt::Key_F3);
    EXPECT_EQ(grid.Rows(), 2);

    // "E&xit" asks about the typed rows, and No keeps them. "&Ignore All"
    // answered Yes clears them.
    prompts->clear();
    // One answer for one question: it is used up by the exit, and "Ignore All" below then gets the
    // usual Yes.
    prompts->answers = {prompts::Answer::No};
    w.Command1[2]->click();
    EXPECT_EQ(messages(), QStringList{"There are entries in this window that were not saved. Discard them?"});
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(grid.TextMatrix(1, col::Description), QStringLiteral("ROW 1"));
    w.Command1[5]->click();
    EXPECT_EQ(messages().last(), QStringLiteral("Entered data will be cleared. Do you want to continue?"));
    EXPECT_FALSE(grid.HasAnyEntry(1));
}

TEST_F(ChargeWindow, LeavingWithTypedRowsAsksFirstAndNoKeepsThem)
{
    const QString discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    // The milder question, for leaving by the button with nothing typed. The close box asks
    // nothing in that case, and with typed rows both ways ask about discarding.
    const QString leave = QStringLiteral("Are you sure to leave Post Charges?");
    struct Case {
        const char *name;
        bool typeRow;            // a priced row; else nothing typed
        bool byExit;             // "E&xit", else the window's close box
        QList<prompts::Answer> answers;
        QStringList shown;
        bool closed;
    };
    // Four ways of leaving with a typed row and two without. In each case exactly one question at
    // most is expected, so leaving by the button with rows must not ask the discard question and
    // then the leave question.
    const Case cases[] = {
        {"close box, rows kept", true, false, {prompts::Answer::No}, {discard}, false},
        {"close box, rows dropped", true, false, {prompts::Answer::Yes}, {discard}, true},
        {"exit, rows kept", true, true, {prompts::Answer::No}, {discard}, false},
        {"exit, rows dropped", true, true, {prompts::Answer::Yes}, {discard}, true},
        {"close box, nothing typed", false, false, {}, {}, true},
        {"exit, nothing typed", false, true, {prompts::Answer::Yes}, {leave}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmCharge &w = opened();
        // Three entries make a complete, priced row, which is certainly something to lose. The
        // assertion keeps a failed price lookup from being taken for a fault in the leaving.
        if (c.typeRow) {
            key(w, QStringLiteral("OR"));
            key(w, QStringLiteral("OR002"));
            key(w, QStringLiteral("1"));
            ASSERT_TRUE(w.entryGrid().IsRowComplete(1)) << messages().join('|').toStdString();
        }
        prompts->clear();
        prompts->answers = c.answers;
        if (c.byExit)
            w.Command1[2]->click();
        else
            w.close();
        EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(window() == nullptr, c.closed);
        // The rows were kept, so the window is still open. It is closed with Yes here, since the
        // next case has to start from a new one.
        if (!c.closed) {
            EXPECT_EQ(w.entryGrid().TextMatrix(1, col::ItemCode), QStringLiteral("OR002"));
            prompts->answers = {prompts::Answer::Yes};
            w.close();
        }
        // A window that deletes itself on closing does so through a posted event. Sending those
        // events now makes sure the old window is gone before the next case opens its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In the main window's area, as the nurse works: a code typed and not
// entered, then "E&xit" clicked or the frame closed: one question, whether
// to drop what was typed.
TEST_F(ChargeWindow, LeavingWithATypedCellAsksOnce)
{
    const QString discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    // With a main window present the charge window is put into a frame of its own, and closing
    // that frame is a second path to the same question.
    testsupport::MainWindowArea main;
    QMdiArea *area = main.area;
    struct Case {
        const char *name;
        bool byExit;   // else the frame's close box
        QList<prompts::Answer> answers;
        QStringList shown;
    };
    const Case cases[] = {
        {"exit", true, {prompts::Answer::Yes}, {discard}},
        {"close box", false, {prompts::Answer::Yes}, {discard}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmCharge &w = opened();
        auto *frame = qobject_cast<QMdiSubWindow *>(w.parentWidget());
        ASSERT_NE(frame, nullptr) << "the window lives in the main window";
        // The department is entered, but the item code below is typed without Enter. It is still
        // only in the editor when the window is left, and it must neither be lost without a
        // question nor cause a second one.
        key(w, QStringLiteral("OR"));
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, QStringLiteral("OR002"));
        prompts->clear();
        prompts->answers = c.answers;
        // A mouse click is sent here instead of calling click(), because it can take the focus
        // from the editor on its way, as it does for the nurse. That is the moment at which a
        // second question could arise.
        if (c.byExit)
            QTest::mouseClick(w.Command1[2], Qt::LeftButton);
        else
            frame->close();
        // The frame goes through the event loop, so its absence has to be waited for. The limit is
        // generous for slow machines and costs nothing when the frame closes at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return area->subWindowList().isEmpty(); }, 30000)) << "the frame stays";
        EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(window(), nullptr);
    }
}

// The window left open with patient A's rows typed, then opened from
// patient B's chart: it never holds A's rows under B's header.
TEST_F(ChargeSave, OpenedForAnotherPatientWithTypedRowsAsksAndNeverMixesThePatients)
{
    const QString discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    // Only patient B has a fund with a balance.
    exec(QStringLiteral("INSERT INTO BILLING..tbParsCDFTransaction (hospnum, amount) VALUES ('700002', 1000)"));
    // Both patients start as copies of the chosen one and differ only in their numbers. The name
    // shown comes from the chart's boxes, set separately.
    ChartPatient patientA = chosenPatient();
    ChartPatient patientB = patientA;
    patientB.IDNum = QStringLiteral("700102");
    patientB.HospNum = QStringLiteral("700002");
    struct Case {
        const char *name;
        prompts::Answer answer;
        bool keepsA;
    };
    for (const Case &c : {Case{"No keeps patient A", prompts::Answer::No, true},
                          Case{"Yes takes patient B", prompts::Answer::Yes, false}}) {
        SCOPED_TRACE(c.name);
        // The chart's patient record and its boxes are set together, because the window takes its
        // identity from the one and its header from the other, and both are checked below.
        chart.openedFor = patientA;
        chart.shown.txtId = Admission;
        chart.shown.txtPno = QStringLiteral("700001");
        chart.shown.txtPatient = QStringLiteral("LIMBAGA, TERESA A");
        frmCharge &w = opened();
        w.show();
        key(w, QStringLiteral("OR"));
        key(w, QStringLiteral("OR002"));
        key(w, QStringLiteral("1"));
        ASSERT_TRUE(w.entryGrid().IsRowComplete(1)) << messages().join('|').toStdString();
        // Patient A has no fund, so the button is hidden. After the second opening it tells whose
        // fund was read.
        EXPECT_TRUE(w.cmdCDF->isHidden());

        chart.openedFor = patientB;
        chart.shown.txtId = patientB.IDNum;
        chart.shown.txtPno = patientB.HospNum;
        chart.shown.txtPatient = QStringLiteral("DELA CRUZ, MARIA S");
        prompts->clear();
        prompts->answers = {c.answer};
        OpenDRCharges(chart);
        EXPECT_EQ(messages(), QStringList{discard});
        // The same window stays in both cases. It is refilled for patient B or left alone, not
        // replaced.
        ASSERT_EQ(window(), &w);
        // On No, nothing of the second opening may get through: not the header, not the patient
        // the save would post to, not the fund button. A change to just one of them would be the
        // mixture this test guards against.
        if (c.keepsA) {
            EXPECT_EQ(w.txtId->text(), Admission);
            EXPECT_EQ(w.txtPatient->text(), QStringLiteral("LIMBAGA, TERESA A"));
            EXPECT_EQ(w.openedFor().IDNum, Admission);
            EXPECT_EQ(w.entryGrid().TextMatrix(1, col::ItemCode), QStringLiteral("OR002"));
            EXPECT_TRUE(w.cmdCDF->isHidden());
        } else {
            EXPECT_EQ(w.txtId->text(), patientB.IDNum);
            EXPECT_EQ(w.txtPno->text(), patientB.HospNum);
            EXPECT_EQ(w.txtPatient->text(), QStringLiteral("DELA CRUZ, MARIA S"));
            EXPECT_EQ(w.openedFor().IDNum, patientB.IDNum);
            EXPECT_FALSE(w.entryGrid().HasAnyEntry(1));
            EXPECT_FALSE(w.hasUnsavedEntries());
            EXPECT_FALSE(w.cmdCDF->isHidden()) << "patient B's fund";
            // Saving now posts nothing of patient A's, to anyone.
            validations->always(QStringLiteral("N001"));
            prompts->clear();
            w.Command1[0]->click();
            EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR002'"), 0) << messages().join('|').toStdString();
        }
        // Where patient A's rows were kept, unloading may ask about them again. Yes lets the
        // window go.
        prompts->answers = {prompts::Answer::Yes};
        ui::unload<frmCharge>();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ChargeSave, ASavedGridClosesWithoutAQuestion)
{
    // Holds for the whole test, so the save cannot stop for want of a user.
    validations->always(QStringLiteral("N001"));
    frmCharge &w = enterServiceAndSupply();
    w.Command1[0]->click();
    ASSERT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR002'"), 1) << messages().join('|').toStdString();
    // The save's own questions are dropped, so the empty list below speaks of the closing alone:
    // once posted, the rows no longer count as unsaved.
    prompts->clear();
    w.close();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(window(), nullptr);
}

TEST_F(ChargeWindow, AnApostropheNeverReachesTheEditor)
{
    frmCharge &w = opened();
    w.txtEntry->setFocus();
    // Typed one key at a time, so the apostrophe is dropped as it comes and the letters around it
    // are kept. The result also shows that the editor turns letters into capitals.
    QTest::keyClicks(w.txtEntry, QStringLiteral("o'r"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("OR"));
}

TEST_F(ChargeWindow, PackageRowsAreColouredAndTheirPricesHiddenWhereAsked)
{
    frmCharge &w = opened();
    charging::ChargeEntryGrid &grid = w.entryGrid();
    // Row 1 stays an ordinary row, so that the colouring can be seen to pick out the package row
    // and leave its neighbour alone.
    grid.appendRow(QStringLiteral("2"));
    grid.setTextMatrix(2, col::Package, QStringLiteral("NSD1"));
    w.MarkPackageRows();
    // The first of the two colours is the background, the second the text. An invalid colour means
    // that none was set and the grid's own is used.
    EXPECT_EQ(grid.cellColors(2, col::Description).first, QColor(255, 192, 192));
    EXPECT_FALSE(grid.cellColors(1, col::Description).first.isValid());
    EXPECT_FALSE(grid.cellColors(2, col::Amount).second.isValid());
    EXPECT_EQ(w.mshflexEntry->cellBackColor(2, col::Description), QColor(255, 192, 192));

    setSwitch(QStringLiteral("HidePackageItemPrice"));
    // The marking is not redone by the switch itself, so it is called again. The prices stay in
    // their cells and are hidden by writing them in the colour of their background.
    w.MarkPackageRows();
    EXPECT_EQ(grid.cellColors(2, col::Amount).second, QColor(255, 192, 192));
    EXPECT_EQ(grid.cellColors(2, col::UnitPrice).second, QColor(255, 192, 192));
}

TEST_F(ChargeWindow, TheFundButtonShowsTheFundsFiguresAndAFailingFundNeverStopsTheWindow)
{
    // The second line is the fund's payment. It lowers the hospital bill to 1,234.50 - 300 =
    // 934.50 and at the same time counts as the part of the fund already used.
    exec(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES "
                        "(?, 'LB', 'CBC', 1234.5), (?, 'CP', '', -300)"),
         {Admission, Admission});
    exec(QStringLiteral("INSERT INTO BILLING..tbParsCDFTransaction (hospnum, amount) VALUES ('700001', 1000)"));
    frmCharge &w = opened();
    EXPECT_TRUE(w.cmdCDF->isEnabled());
    EXPECT_FALSE(w.cmdCDF->isHidden());
    QStringList shown;
    testsupport::onNextModal([&](QWidget *box) {
        auto *view = qobject_cast<frmCdfViewing *>(box);
        ASSERT_NE(view, nullptr);
        // The order of the boxes is the order of the expected figures: the bill, the fund, what
        // was paid from it, its balance, and the net bill, 934.50 - 700.00 = 234.50.
        for (QLineEdit *t : {view->txtHospBill, view->txtTotalCDF, view->txtPaidCDF, view->txtCDFBalance, view->txtNetHospBill})
            shown << t->text();
        view->cmdClose->click();
    });
    w.cmdCDF->click();
    // The payment from the fund was stored negative: 300.00 of it is used, 700.00 left.
    EXPECT_EQ(shown, (QStringList{"934.50", "1,000.00", "300.00", "700.00", "234.50"}));

    // The fund read fails: the window opens all the same, without the button.
    ui::unload<frmCharge>();
    // Replaces the procedure that reads the used part of the fund with one that throws, for as
    // long as this object lives. The window has to be opened after it is in place.
    testsupport::ProcedureOverride broken(QStringLiteral("Billing..sp_Pars_Get_UtilizedCDF"),
                                          [](db::Connection &, const QVariantList &) -> db::Recordset {
                                              throw db::DbError(QStringLiteral("billing is down"));
                                          });
    frmCharge &again = opened();
    EXPECT_FALSE(again.cmdCDF->isEnabled());
    EXPECT_TRUE(again.cmdCDF->isHidden());
    // The failure is not reported to the nurse either: the missing button is the only sign of it.
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// An opening from the chart reads each of its rows once: the fund serves
// the window's load and the chart's patient alike, and the activation that
// follows the showing takes the posted charges the showing read. The list
// is read again at that activation when another workstation posted
// meanwhile, and at every later activation.
TEST_F(ChargeWindow, AnOpeningReadsEachRowOnceAndAnActivationReadsWhatAnotherWorkstationPosted)
{
    exec(QStringLiteral("INSERT INTO BILLING..tbParsCDFTransaction (hospnum, amount) VALUES ('700001', 1000)"));
    postBillLine(QStringLiteral("OR001"), QStringLiteral("C000120"), 300);
    // Counting starts before the opening, so that the load, the showing and the activation are all
    // included.
    testsupport::StatementCount sent(conn());
    // The event is sent directly and handled before this returns, so the test does not depend on
    // the window system giving the window the focus.
    const auto send = [](QWidget &window, QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(&window, &event);
    };
    frmCharge &w = opened();
    send(w, QEvent::WindowActivate);
    // Guards the next check: had the counter recorded nothing, there would be no statement sent
    // twice and the test would pass for no reason.
    EXPECT_GT(sent.times().size(), 5);
    EXPECT_EQ(sent.sentTwice(), QStringList());
    EXPECT_TRUE(w.cmdCDF->isVisibleTo(&w));
    ASSERT_EQ(w.mshflexList->Rows(), 2);

    // Another workstation posts before the activation comes.
    send(w, QEvent::WindowDeactivate);
    ui::unload<frmCharge>();
    frmCharge &again = opened();
    // A second connection to the same database takes the place of the other workstation, so its
    // insert does not pass through the connection the window reads by.
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    otherWorkstation->execute(
        QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, "
                       "TransDate, Quantity, Amount, UserID, StationID) VALUES (?, '700001', 'OR', 'OR002', 'A SERVICE', "
                       "'C000121', '2026-03-09 11:00:00', 1, 500, 'N002', 'DR')"),
        {Admission});
    send(again, QEvent::WindowActivate);
    // The heading, the charge of the first opening and the new one. The list had been read at the
    // showing, so the activation must have noticed the change and read again.
    ASSERT_EQ(again.mshflexList->Rows(), 3);
    EXPECT_EQ(again.mshflexList->TextMatrix(2, 6), QStringLiteral("C000121"));

    // Left and come back to: read again, changed or not.
    const QString list = QStringLiteral("The charges the station posted");
    // Counted as a difference, because the openings above have already sent the same statement.
    const int before = sent.timesOf(list);
    send(again, QEvent::WindowDeactivate);
    send(again, QEvent::WindowActivate);
    EXPECT_EQ(sent.timesOf(list), before + 1);
}

// A save asks its questions in modal dialogs and reads the posted charges
// itself once it has written them: coming back from the dialogs reads them
// no second time, unless another workstation posted since that reading
// while a dialog was up.
TEST_F(ChargeWindow, ComingBackFromASavesDialogReadsThePostedChargesOnlyWhenChangedSince)
{
    frmCharge &w = opened();
    const auto told = [&w](QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(&w, &event);
    };
    told(QEvent::WindowActivate);
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    // Every posted charge gets its own number, from C000201 on, so that no two of them look like
    // the same line.
    int slip = 200;
    const auto post = [&](db::Connection &c) {
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, "
                                 "TransDate, Quantity, Amount, UserID, StationID) VALUES (?, '700001', 'OR', 'OR002', "
                                 "'A SERVICE', ?, '2026-03-09 11:00:00', 1, 500, 'N002', 'DR')"),
                  {Admission, QStringLiteral("C000%1").arg(++slip)});
    };
    const QString list = QStringLiteral("The charges the station posted");
    // Plays one dialog over the window and returns how often the activation that follows it reads
    // the posted list. What happens in meanwhile falls between the dialog's closing and the
    // window's return, and readings made there are not counted.
    const auto overADialog = [&](const std::function<void()> &meanwhile) {
        QDialog question(&w);
        question.setModal(true);
        question.show();
        told(QEvent::WindowDeactivate);
        question.close();
        meanwhile();
        // The window system may report the loss of focus more than once. A second report must not
        // undo what the window noted about its own reading in between.
        told(QEvent::WindowDeactivate);   // told again, no window active yet
        // Created only now, so that it sees the activation and nothing that was read earlier.
        const testsupport::StatementCount sent(conn());
        told(QEvent::WindowActivate);
        return sent.timesOf(list);
    };

    // The charge was posted through the window's own connection and the list was read after it, so
    // it is up to date and the activation has nothing to fetch.
    EXPECT_EQ(overADialog([&] {
                  post(conn());
                  w.LoadPostedCharges();   // as the save does after its commit
              }),
              0);
    const int rows = w.mshflexList->Rows();
    // Nothing read the list after the other workstation's insert, so this time the activation has
    // to.
    EXPECT_EQ(overADialog([&] { post(*otherWorkstation); }), 1);
    EXPECT_EQ(w.mshflexList->Rows(), rows + 1) << "the other workstation's charge";

    // The save's own reading once its dialog has gone is her return: the
    // activation told for it afterwards reads nothing more, whatever was
    // posted since; her next return reads it.
    EXPECT_EQ(overADialog([&] {
                  w.LoadPostedCharges();
                  post(*otherWorkstation);
              }),
              0);
    told(QEvent::WindowDeactivate);
    const testsupport::StatementCount sent(conn());
    told(QEvent::WindowActivate);
    EXPECT_EQ(sent.timesOf(list), 1);
    // Two more than after the first dialog: both charges of the other workstation are in the list
    // now, the second of them one return late.
    EXPECT_EQ(w.mshflexList->Rows(), rows + 2);
}

TEST_F(ChargeWindow, TheDoctorsMealSettingAndLog)
{
    frmCharge &w = opened();
    EXPECT_FALSE(charging::chargingValues().DoctorsMealSetting);
    // Changing the table alone has no effect on the window, which keeps the value it read.
    // LoadMealSetting has to be called for it to be read again.
    exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ORDRMealDoctors = 1"));
    w.LoadMealSetting();
    EXPECT_TRUE(charging::chargingValues().DoctorsMealSetting);

    // The details are packed into one remark, joined by colons: slip, item, amount, note. The
    // amount is written as it is, 37.5, without being filled up to two decimals.
    w.LogDoctorMeal(Admission, QStringLiteral("C000077"), QStringLiteral("DR001"), Decimal::leading("37.5"),
                    QStringLiteral("two doctors"), QStringLiteral("N001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ?"), {Admission}).toString(),
              QStringLiteral("DOCTOR MEAL:C000077:DR001:37.5:two doctors"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT StationID FROM STATION..tbStationLogs WHERE Idnum = ?"), {Admission}).toString(),
              QStringLiteral("DR"));
}

TEST_F(ChargeWindow, ANurseEntersAServiceADrugAndASupplyAndSeesEachPriced)
{
    frmCharge &w = opened();
    w.show();
    key(w, QStringLiteral("or"));
    key(w, QStringLiteral("or002"));
    key(w, QStringLiteral("2"));
    // Each pick is queued just before the row that needs it, since "meth" and "gau" are parts of
    // names. The service needs none, being typed by its full code.
    pickers->pickItem(QStringLiteral("2002"));
    key(w, QStringLiteral("ph"));
    key(w, QStringLiteral("meth"));
    key(w, QStringLiteral("3"));
    pickers->pickItem(QStringLiteral("GZ01"));
    key(w, QStringLiteral("cs"));
    key(w, QStringLiteral("gau"));
    key(w, QStringLiteral("10"));
    // Typing three good rows has to go through without a question or a warning.
    EXPECT_EQ(messages(), QStringList());
    const ui::FlexGrid &g = *w.mshflexEntry;
    // The first seven columns in their order: number, department, item, description, quantity,
    // price, amount. Each amount is quantity x price, as 3 x 98.5 = 295.5, and is shown without
    // filling up the decimals.
    const QStringList rows[] = {
        {"1", "OR", "OR002", "RECOVERY ROOM", "2", "500", "1000"},
        {"2", "PH", "2002", "METHERGIN AMPULE", "3", "98.5", "295.5"},
        {"3", "CS", "GZ01", "GAUZE", "10", "12.75", "127.5"},
    };
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(g.rowData(r + 1).mid(0, 7), rows[r]) << r + 1;
    EXPECT_EQ(g.TextMatrix(2, col::Location), QStringLiteral("PH01"));
    // The heading, three rows and the blank one. The cursor is already in its department cell, so
    // the nurse can go on typing without touching the mouse.
    EXPECT_EQ(g.Rows(), 5) << "a new row waits";
    EXPECT_EQ(w.entryGrid().Row(), 4);
    EXPECT_EQ(w.entryGrid().Col(), col::Department);
}

// Values typed into the window as a nurse types them: a tank number is kept
// as the text typed, and a quantity no station dispenses, or whose amount
// no slip holds, is refused where it is typed; only what was taken is posted.
struct TypedValueCase {
    // Becomes the last part of the test's name in GoogleTest, which takes only letters, digits and
    // underscores there.
    const char *name;
    const char *item;
    const char *typed;    // the quantity, or the tank number of an oxygen reading
    // The test looks only at whether this text is empty. If it is, the value must be taken, so no
    // correction is typed and the value itself is looked for in the table.
    const char *refusal;  // empty: taken
    const char *posted;   // the quantity posted ("2" typed after a refusal), or the tank number stored
    const char *amount;
};

// Shared by the quantity and the tank tests: the same price list, the same slip counter and the
// same way of saving, with the typed value as the parameter.
class ChargeTypedValue : public ChargeSave, public ::testing::WithParamInterface<TypedValueCase> {
protected:
    void SetUp() override
    {
        ChargeSave::SetUp();
        // A service dear enough to reach the limit on the amount with a small quantity: at
        // 20,000,000 each, 49 come to 980,000,000 and 50 to 1,000,000,000, just past it. The
        // quantity alone would be accepted in both cases.
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, "
                            "SectionID, RateA) VALUES ('OR009', 'OR', 'HYPERBARIC SUITE', 'SRV', 20000000)"));
    }
    void save(frmCharge &w)
    {
        validations->next(QStringLiteral("N002"));
        // Leaves only the save's messages for the failure texts. What was shown while typing has
        // to be checked before this is called.
        prompts->clear();
        w.Command1_Click(0);
    }
};

constexpr const char *TooManyText = "Quantity should not be more than 99,999. Please check the quantity entered.";
constexpr const char *TooDearText =
    "Amount should not be more than 999,999,999.99. Please check the quantity and the price entered.";

TEST_P(ChargeTypedValue, QuantityIsRefusedWhereTypedWhenTooLarge)
{
    const TypedValueCase &c = GetParam();
    const QString item = QLatin1String(c.item);
    frmCharge &w = opened();
    w.show();
    // The department is the first two letters of the item code in these cases.
    key(w, item.left(2));
    key(w, item);
    // The item has to be accepted and the cursor has to be in the quantity cell, or the value
    // would be typed into the wrong column and the refusal would mean nothing.
    ASSERT_EQ(w.mshflexEntry->Col(), col::Quantity) << messages().join('|').toStdString();
    prompts->clear();
    key(w, QLatin1String(c.typed));
    // After a refusal the value must not be in the row and the cursor must not have moved. The 2
    // typed next goes into the same cell, which shows that the nurse can simply correct it.
    if (*c.refusal) {
        EXPECT_EQ(messages(), QStringList{QLatin1String(c.refusal)});
        EXPECT_EQ(w.mshflexEntry->Col(), col::Quantity) << "the editor stays where the quantity is typed";
        EXPECT_NE(w.mshflexEntry->TextMatrix(1, col::Quantity), QLatin1String(c.typed)) << "the row keeps what it had";
        key(w, QStringLiteral("2"));
    }
    save(w);
    // First exactly one line for the item, then that this line has the expected values. A second
    // line with the refused quantity would fail the first check although the other passed.
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = ?", {item}), 1) << messages().join('|').toStdString();
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = 'C2001D' AND ItemID = ? AND Quantity = ? AND Amount = ?",
                    {item, QLatin1String(c.posted), QLatin1String(c.amount)}),
              1)
        << scalar("SELECT Quantity || ' ' || Amount FROM BILLING..tbBillDailyBill").toString().toStdString();
}

// The cases stand on both sides of each limit. 99999 is taken, 99999 x 500 = 49999500, and 100000
// is refused. The twenty digits are more than a 64-bit integer holds, so they also show that the
// check does not depend on the number fitting one.
INSTANTIATE_TEST_SUITE_P(Quantities, ChargeTypedValue,
                         ::testing::Values(TypedValueCase{"twenty_digits", "OR002", "99999999999999999999", TooManyText, "2", "1000"},
                                           TypedValueCase{"one_above_the_bound", "OR002", "100000", TooManyText, "2", "1000"},
                                           TypedValueCase{"the_bound_itself", "OR002", "99999", "", "99999", "49999500"},
                                           TypedValueCase{"an_amount_no_slip_holds", "OR009", "50", TooDearText, "2", "40000000"},
                                           TypedValueCase{"the_largest_amount_taken", "OR009", "49", "", "49", "980000000"}),
                         [](const ::testing::TestParamInfo<TypedValueCase> &info) { return std::string(info.param.name); });

// Adds nothing, but the type itself is needed: GoogleTest gives the cases of a suite to each of
// its tests, and without a suite of their own the tank numbers would run as quantities too.
class ChargeTankNumber : public ChargeTypedValue {};

TEST_P(ChargeTankNumber, IsSavedAsTheTextTyped)
{
    const TypedValueCase &c = GetParam();
    frmCharge &w = opened();
    w.show();
    key(w, QStringLiteral("OX"));
    key(w, QStringLiteral("OX001"));
    // Entering the quantity of an oxygen item raises a question before the readings are asked for,
    // and Yes goes on to them.
    prompts->answers = {prompts::Answer::Yes};
    // Set up before the quantity is typed, because the reading dialog opens inside that Enter.
    testsupport::onNextModal([&c](QWidget *dialog) {
        auto *reading = qobject_cast<frmPSIReading *>(dialog);
        ASSERT_NE(reading, nullptr);
        // Each box is completed with Enter as the nurse does it, the tank first, then the reading
        // before and the reading after.
        for (auto [box, text] : {std::pair{reading->txtTank, c.typed}, std::pair{reading->txtInitialReading, "2000"},
                                 std::pair{reading->txtLastReading, "1850"}}) {
            QTest::keyClicks(box, QLatin1String(text));
            QTest::keyClick(box, Qt::Key_Return);
        }
        reading->lblExit[1]->click();
    });
    key(w, QStringLiteral("1"));
    save(w);
    // The quantity used is the difference of the readings, 2000 - 1850 = 150. The stored type is
    // checked too, since SQLite could keep "0105" as the number 105 if the value or the column
    // were numeric, and the leading zero would be gone.
    EXPECT_EQ(count("STATION..tbDROxygenMonitoring WHERE ChargeSlip = 'C2001D' AND TankNumber = ? "
                    "AND typeof(TankNumber) = 'text' AND Quantity = '150'",
                    {QLatin1String(c.posted)}),
              1)
        << messages().join('|').toStdString() << " stored: "
        << scalar("SELECT TankNumber FROM STATION..tbDROxygenMonitoring").toString().toStdString();
}

// Each number would be damaged in its own way if it were read as a value: 0105 would lose its
// zero, 12/3 is no number at all, and 007.50 would become 7.5. Only the blanks around the text are
// taken off.
INSTANTIATE_TEST_SUITE_P(Tanks, ChargeTankNumber,
                         ::testing::Values(TypedValueCase{"leading_zero", "OX001", "0105", "", "0105", ""},
                                           TypedValueCase{"slash_and_blanks", "OX001", " 12/3 ", "", "12/3", ""},
                                           TypedValueCase{"zeros_kept", "OX001", "007.50", "", "007.50", ""}),
                         [](const ::testing::TestParamInfo<TypedValueCase> &info) { return std::string(info.param.name); });
