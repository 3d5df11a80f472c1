// The chart's "Send Clearance" and "Room Transfer" gates, and the discharge
// order: its commands by stored status, the new order's defaults, the send,
// the revoke, a processing sheet forwarded meanwhile, the date limits, and a
// fault at any write of the send.

#include "discharge/DischargeFixture.h"
#include "support/KeptEntries.h"
#include "support/services/UserLogs.h"

#include "discharge/DischargeActions.h"
#include "discharge/frmHBPS.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Parameters.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

namespace {

using testsupport::DischargeTest;

// Tests of the order window share this fixture. They put the stored state in place first, then
// open the window for the chart's admission, and read the result back through stored().
class DischargeOrderTest : public DischargeTest {
protected:
    void TearDown() override
    {
        ui::unload<frmHBPS>();
        DischargeTest::TearDown();
    }

    frmHBPS &openOrder() { return openForChart<frmHBPS>(); }

    // A column name cannot be bound as a parameter, so it is written into the statement's text,
    // while the admission number is bound. Callers pass fixed column names.
    QVariant stored(const QString &column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?").arg(column), {Admission});
    }
};

// --- the chart's buttons -------------------------------------------------------------

struct GateCase {
    const char *name;
    // The action's position in the chart's extension table: 6 sends the clearance, 4 transfers the
    // room.
    int button;
    // Right numbers, each with a bar before it: "|4|5" grants rights 4 and 5.
    const char *rights;
    // The chart's pending request, or an empty text when there is none.
    const char *pending;
    const char *refusal;   // empty: the window opens
    const char *window;
};

// It derives from the base fixture, not from the order window's, so it has to unload that window
// itself for the case in which the gate opens it.
class ChartButtonGates : public DischargeTest, public ::testing::WithParamInterface<GateCase> {
protected:
    void TearDown() override
    {
        ui::unload<frmHBPS>();
        DischargeTest::TearDown();
    }
};

TEST_P(ChartButtonGates, RefuseWithTheirTextOrOpenTheWindow)
{
    const GateCase &c = GetParam();
    testsupport::grantRights(conn(), QStringLiteral("N001"), QString::fromLatin1(c.rights));
    chart.setPending(QString::fromLatin1(c.pending));
    ChartExtensions extensions;
    discharge::registerDischargeActions(extensions);
    // An opened window is modal and would hold the test, so its closing is arranged before the
    // action runs. In a refusal case no window appears, and nothing is arranged that would be left
    // waiting.
    if (!*c.refusal)
        closeNextModal();
    extensions.actions[std::size_t(c.button)](chart);
    // The two outcomes exclude each other: a refusal shows exactly one prompt and opens no window,
    // while a passed gate opens exactly one window and shows no prompt.
    if (*c.refusal) {
        EXPECT_EQ(prompts->texts(), QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(prompts->shown.first().title, QStringLiteral("Notification"));
        EXPECT_TRUE(opened.isEmpty());
    } else {
        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.window)});
    }
}

// A pending CBC stops the clearance even with right 6, but not the transfer. For the transfer
// either right is enough: "|4" and "|5" each open the menu, and it is refused when both are
// absent.
INSTANTIATE_TEST_SUITE_P(
    Discharge, ChartButtonGates,
    ::testing::Values(
        GateCase{"clearance_without_right_6", 6, "|4|5", "", "Sorry, you don't have access right to Send Clearance/Discharge Order!", ""},
        GateCase{"clearance_with_a_pending_request", 6, "|6", "CBC",
                 "You can`t send discharge order at this time.There are still pending requests.", ""},
        GateCase{"clearance_without_pending_requests", 6, "|6", "", "", "frmHBPS"},
        GateCase{"transfer_without_rights_4_and_5", 4, "|6", "",
                 "Sorry, you don't have access right to Discharge and Transfer Room of Patient!", ""},
        GateCase{"transfer_with_right_4_only", 4, "|4", "CBC", "", "frmDischargeMenu"},
        GateCase{"transfer_with_right_5_only", 4, "|5", "", "", "frmDischargeMenu"}),
    [](const ::testing::TestParamInfo<GateCase> &info) { return std::string(info.param.name); });

// "Send Clearance" is offered (enabled and shown) only on an in-patient
// chart of a hospital that sends discharge orders; otherwise it is hidden,
// not only disabled.
struct ClearanceStateCase {
    const char *name;
    bool inPatient;
    // When set, the hospital's switch against discharge orders is stored before the button's state
    // is worked out.
    bool disableDcrOrder;
    bool offered;
};

// No window is opened here, only the state of a button is worked out, so the base fixture's
// TearDown is enough.
class ClearanceButtonState : public DischargeTest, public ::testing::WithParamInterface<ClearanceStateCase> {};

TEST_P(ClearanceButtonState, FollowsTheCategoryAndTheSwitch)
{
    const ClearanceStateCase &c = GetParam();
    if (c.disableDcrOrder) {
        exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DRDisableDcrOrder', '1', '1')");
        // The parameters are loaded again after the insert so that the new setting takes effect
        // within this test.
        Parameters().LoadParameters();
    }
    chart.inPatient = c.inPatient;
    ChartExtensions extensions;
    discharge::registerDischargeActions(extensions);
    // An unset entry cannot be called, so the test stops here if the button was registered without
    // a state function.
    ASSERT_TRUE(extensions.actionStates[6]);
    extensions.actionStates[6](chart);
    // The fallback is the opposite of what is expected, so a state that was never set fails the
    // check. For an in-patient with orders allowed, a missing entry gives false where true is
    // expected.
    EXPECT_EQ(chart.actionEnabled.value(6, !c.offered), c.offered) << c.name;
    EXPECT_EQ(chart.actionShown.value(6, !c.offered), c.offered) << c.name;
}

// These are the four combinations of the two conditions. Only an in-patient with the switch off is
// offered the button; either condition alone is enough to hide it.
INSTANTIATE_TEST_SUITE_P(Discharge, ClearanceButtonState,
                         ::testing::Values(ClearanceStateCase{"in_patient", true, false, true},
                                           ClearanceStateCase{"in_patient_without_discharge_orders", true, true, false},
                                           ClearanceStateCase{"out_patient", false, false, false},
                                           ClearanceStateCase{"out_patient_without_discharge_orders", false, true, false}),
                         [](const ::testing::TestParamInfo<ClearanceStateCase> &info) { return std::string(info.param.name); });

// The pending CBC keeps the order window from opening, so the call returns without a modal window
// to close. The request lists must have been reloaded exactly once by then.
TEST_F(DischargeOrderTest, SendClearanceReloadsTheRequestListsBeforeItJudges)
{
    chart.setPending(QStringLiteral("CBC"));
    discharge::SendClearance(chart);
    EXPECT_EQ(chart.requestListReloads, 1);
}

// --- the window ------------------------------------------------------------------------

struct StatusCase {
    // The letter stored in RecordStatus, which also names the case.
    const char *status;
    bool send;
    bool revoke;
    // Whether the notice time appears in its panel; otherwise the panel is blank.
    bool noticeShown;
};

// Each case stores one order with the given status and opens the window on it; the commands are
// looked at, not used.
class OrderCommands : public DischargeOrderTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(OrderCommands, FollowTheStoredStatus)
{
    const StatusCase &c = GetParam();
    storeOrder(QString::fromLatin1(c.status));
    // The billing date belongs to the admission and not to the order, so it is set separately, and
    // before the window reads it.
    exec("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-10 07:00:00' WHERE IDNum = ?", {Admission});
    frmHBPS &window = openOrder();
    EXPECT_EQ(window.Command1[0]->isEnabled(), c.send);
    EXPECT_EQ(window.cmdRevoke->isEnabled(), c.revoke);
    // Closing must be possible in each of these states, even where sending and revoking are both
    // disabled.
    EXPECT_TRUE(window.Command1[1]->isEnabled());
    EXPECT_EQ(window.panels[6]->text(), c.noticeShown ? QStringLiteral("03/09/2026 03:00:00 PM") : QString());
    EXPECT_EQ(window.panels[4]->text(), QStringLiteral("03/10/2026 07:00:00 AM"));
    EXPECT_EQ(window.panels[2]->text(), QStringLiteral("N001"));
    EXPECT_EQ(window.OrderStatus, QString::fromLatin1(c.status));
    // One stored time is shared between two controls: 2026-03-09 14:20 gives 9 March in the date
    // picker and 14:20 in the time picker.
    EXPECT_EQ(window.dtpOrder->date(), QDate(2026, 3, 9));
    EXPECT_EQ(window.dtpOrderTime->time(), QTime(14, 20));
    EXPECT_EQ(window.txtMedicalFees->toPlainText(), QStringLiteral("DR. CRUZ 5,000"));
    EXPECT_EQ(window.txtRemarks->toPlainText(), QString());
}

// Sending and revoking go together here: both are open for F and S, and both closed for P and R.
// The notice time follows another rule, shown for P and F but not for R and S.
INSTANTIATE_TEST_SUITE_P(Discharge, OrderCommands,
                         ::testing::Values(StatusCase{"P", false, false, true}, StatusCase{"F", true, true, true},
                                           StatusCase{"R", false, false, false}, StatusCase{"S", true, true, false}),
                         [](const ::testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.status); });

TEST_F(DischargeOrderTest, ANewOrderStartsTodayWithoutOperationAndTheAdmissionsTexts)
{
    // With no order stored, the diagnosis and the operation's text come from the admission's
    // history. They are written there before the window is opened.
    exec("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'G1P1 DELIVERED', Procedures = 'NSD' WHERE IDNum = ?",
         {Admission});
    frmHBPS &window = openOrder();
    EXPECT_TRUE(window.Command1[0]->isEnabled());
    EXPECT_FALSE(window.cmdRevoke->isEnabled());
    EXPECT_EQ(window.OrderStatus, QString());
    // The pickers start from the server's date, the operation's picker included although it is
    // disabled.
    for (QDateEdit *picker : {window.dtpOrder, window.dtpBill, window.dtpOperation})
        EXPECT_EQ(picker->date(), ServerNow.date()) << picker->objectName().toStdString();
    EXPECT_EQ(window.dtpOrderTime->time(), ServerNow.time());
    EXPECT_EQ(window.dtpOperTime->time(), ServerNow.time());
    EXPECT_TRUE(window.optWithOperation[1]->isChecked());
    EXPECT_FALSE(window.dtpOperation->isEnabled());
    EXPECT_FALSE(window.txtOperation->isEnabled());
    EXPECT_EQ(window.txtMedDiagnosis->toPlainText(), QStringLiteral("G1P1 DELIVERED"));
    // The operation's box is filled even while No is selected and the box is disabled, so its text
    // is there if the nurse switches to Yes. A send without operation stores no procedure all the
    // same.
    EXPECT_EQ(window.txtOperation->toPlainText(), QStringLiteral("NSD"));
    EXPECT_EQ(window.panels[4]->text(), QString());
    EXPECT_EQ(window.panels[6]->text(), QString());
}

// The stored operation date and text bring the window up with Yes selected, where a new order
// starts on No. The stored 07:45 on 9 March is again split into a date and a time.
TEST_F(DischargeOrderTest, AStoredOperationSelectsYesAndFillsItsBoxes)
{
    storeOrder(QStringLiteral("F"), QStringLiteral("2026-03-09 07:45:00"), QStringLiteral("LOW SEGMENT CS"));
    frmHBPS &window = openOrder();
    EXPECT_TRUE(window.optWithOperation[0]->isChecked());
    EXPECT_TRUE(window.dtpOperation->isEnabled());
    EXPECT_TRUE(window.txtOperation->isEnabled());
    EXPECT_EQ(window.dtpOperation->date(), QDate(2026, 3, 9));
    EXPECT_EQ(window.dtpOperTime->time(), QTime(7, 45));
    EXPECT_EQ(window.txtOperation->toPlainText(), QStringLiteral("LOW SEGMENT CS"));
}

// The patient was admitted on 8 March and the server's day is 10 March. A date outside the limits
// is moved to the nearer one: the order's 20 March becomes 10 March, and its 1 March becomes 8
// March.
TEST_F(DischargeOrderTest, DatesStayBetweenTheAdmissionDayAndTodayExceptTheBillUpTo)
{
    frmHBPS &window = openOrder();
    window.dtpOrder->setDate(QDate(2026, 3, 10));   // a change applies the limits
    window.dtpOrder->setDate(QDate(2026, 3, 20));
    EXPECT_EQ(window.dtpOrder->date(), QDate(2026, 3, 10));
    window.dtpOrder->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(window.dtpOrder->date(), QDate(2026, 3, 8));
    window.dtpBill->setDate(QDate(2026, 3, 10));
    window.dtpBill->setDate(QDate(2026, 3, 14));
    // A bill may run past today, so 14 March is kept. The lower limit still holds, and 1 March
    // becomes 8 March.
    EXPECT_EQ(window.dtpBill->date(), QDate(2026, 3, 14));
    window.dtpBill->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(window.dtpBill->date(), QDate(2026, 3, 8));
    // Index 0 is Yes, which enables the operation's controls. Their picker has the upper limit of
    // the order's: 12 March becomes 10 March.
    window.optWithOperation_Click(0);
    window.dtpOperation->setDate(QDate(2026, 3, 12));
    EXPECT_EQ(window.dtpOperation->date(), QDate(2026, 3, 10));
}

TEST_F(DischargeOrderTest, TypedTextsArriveInCapitalsWithoutApostrophes)
{
    frmHBPS &window = openOrder();
    window.txtRemarks->setFocus();
    // The text goes in key by key, because the rule concerns typing. From o'k the apostrophe is
    // dropped and the letters are raised, which leaves OK.
    QTest::keyClicks(window.txtRemarks, QStringLiteral("o'k"));
    EXPECT_EQ(window.txtRemarks->toPlainText(), QStringLiteral("OK"));
}

// The order is sent twice, first without and then with an operation, to show which control or
// source each stored column comes from and that the second send keeps a single row.
TEST_F(DischargeOrderTest, SendingWritesTheFinalNoticeWithTypedDatesAndCloses)
{
    // The server's time gets 340 milliseconds here. The stored notice time is expected as plain
    // 09:30:15, so the fraction must not reach the table.
    conn().setFixedServerTime(QDateTime(ServerNow.date(), QTime(9, 30, 15, 340)));
    frmHBPS &window = openOrder();
    window.dtpOrderTime->setTime(QTime(8, 5, 9));
    window.dtpBill->setDate(QDate(2026, 3, 11));
    window.txtMedDiagnosis->setPlainText(QStringLiteral("G1P1\nDELIVERED NSD"));
    window.txtMedicalFees->setPlainText(QStringLiteral("DR. CRUZ 5,000"));
    // The validating user differs from N001, the user logged in. The stored user and discharge
    // nurse must therefore come from the validation: N002 and REYES, ANA.
    validateAs({QStringLiteral("N002")});
    window.Command1_Click(0);

    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stored("RecordStatus").toString(), QStringLiteral("F"));
    // The date comes from the untouched picker, the server's 10 March, and the time from the
    // 08:05:09 set above. The bill's date has no time control, so it is stored at midnight.
    EXPECT_EQ(stored("OrderedDate").toString(), QStringLiteral("2026-03-10 08:05:09"));
    EXPECT_EQ(stored("BillUpTo").toString(), QStringLiteral("2026-03-11 00:00:00"));
    EXPECT_EQ(stored("Noticedate").toString(), QStringLiteral("2026-03-10 09:30:15"));
    EXPECT_TRUE(stored("OperationDate").isNull()) << "an order without operation";
    EXPECT_EQ(stored("Procedures").toString(), QString());
    EXPECT_EQ(stored("FinalDiagnosis").toString(), QStringLiteral("G1P1\nDELIVERED NSD"));
    EXPECT_EQ(stored("UserID").toString(), QStringLiteral("N002"));
    EXPECT_EQ(stored("PatientName").toString(), QStringLiteral("LIMBAGA, TERESA ABELLA"));
    EXPECT_EQ(stored("PatientType").toString(), QStringLiteral("I"));
    EXPECT_EQ(stored("DischargeNurse").toString(), QStringLiteral("REYES, ANA"));

    // Sent again with an operation: the same order, replaced.
    frmHBPS &again = openOrder();
    again.optWithOperation[0]->setChecked(true);
    // Checking a radio button from code does not send its clicked signal, so the handler is called
    // by hand to enable the operation's controls.
    again.optWithOperation_Click(0);
    again.dtpOperation->setDate(QDate(2026, 3, 9));
    again.dtpOperTime->setTime(QTime(7, 45));
    again.txtOperation->setPlainText(QStringLiteral("LOW SEGMENT CS"));
    validateAs({QStringLiteral("N001")});
    again.Command1_Click(0);
    // The second send writes over the admission's order. Two rows for one admission would make the
    // single-value reads in stored() ambiguous.
    EXPECT_EQ(count("STATION..TBNURSEDISCHARGENOTICE"), 1);
    EXPECT_EQ(stored("OperationDate").toString(), QStringLiteral("2026-03-09 07:45:00"));
    EXPECT_EQ(stored("Procedures").toString(), QStringLiteral("LOW SEGMENT CS"));
}

// No user is queued, which stands for a validation that was given up. The send then ends quietly:
// no row, no message, and the window stays open for another try.
TEST_F(DischargeOrderTest, NobodyValidatingSendsNothingAndKeepsTheWindow)
{
    frmHBPS &window = openOrder();
    window.Command1_Click(0);
    EXPECT_EQ(count("STATION..TBNURSEDISCHARGENOTICE"), 0);
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_TRUE(window.isVisible());
}

// What another workstation (or Billing) does to the order between the
// window's reading and its send or revoke: nothing of the nurse's is
// stored, she is told what became of it, and the window shows it as stored.
struct MeanwhileCase {
    const char *name;
    // Status of the order the window opens on. When empty, the window opens on a new order, and
    // the other workstation is the first to store one.
    const char *storedFirst;   // "" none
    // It has one placeholder, bound to the admission number, whether it inserts an order or
    // updates one.
    const char *meanwhile;     // the other workstation's statement
    bool revoke;               // else send
    const char *told;
    // The status the other workstation left, which the refused send or revoke must not change.
    const char *statusAfter;
    // Follows from that status: an order at F may be sent again, one at P or R may not.
    bool sendEnabledAfter;
};

// Sends and revokes share one test body, since both must refuse in the same way when the order has
// changed.
class OrderChangedMeanwhile : public DischargeOrderTest, public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(OrderChangedMeanwhile, StoresNothingTellsAndShowsTheStoredOrder)
{
    const MeanwhileCase &c = GetParam();
    if (*c.storedFirst)
        storeOrder(QLatin1String(c.storedFirst));
    frmHBPS &window = openOrder();
    window.txtRemarks->setPlainText(QStringLiteral("TYPED ON THIS WORKSTATION"));
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    // The change is made while the validation is on screen: after the window has read the order
    // and the nurse has clicked, but before anything is written. A check made only at the click
    // would miss it.
    validations->whileShown = [&] {
        otherWorkstation->execute(QLatin1String(c.meanwhile), {Admission});
    };
    // The reason and the Yes serve the revoke, which asks before it validates. A send asks no
    // question and takes only the user.
    validations->next(QStringLiteral("N001"), QStringLiteral("WRONG PATIENT"));
    prompts->answers = {prompts::Answer::Yes};
    if (c.revoke)
        window.cmdRevoke_Click();
    else
        window.Command1_Click(0);

    // The message also lists the entries the nurse had typed, so only its refusal part is compared
    // with the expected text.
    EXPECT_EQ(testsupport::refusalShown(prompts->last()).refusal, QString::fromLatin1(c.told));
    EXPECT_FALSE(prompts->contains(QStringLiteral("Discharge Order Successfully Revoked!")));
    EXPECT_EQ(count("STATION..TBNURSEDISCHARGENOTICE"), 1);
    EXPECT_EQ(stored("RecordStatus").toString(), QLatin1String(c.statusAfter));
    // The remark typed here is the trace to look for: finding it in the table would mean the
    // refused send had written over the other workstation's order.
    EXPECT_NE(stored("Remarks").toString(), QStringLiteral("TYPED ON THIS WORKSTATION"));
    EXPECT_TRUE(window.isVisible());
    // The typed remark gives way to the stored one, so the nurse goes on from the order as it now
    // is.
    EXPECT_EQ(window.txtRemarks->toPlainText(), stored("Remarks").toString()) << "the window shows the order as stored";
    EXPECT_EQ(window.Command1[0]->isEnabled(), c.sendEnabledAfter);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(count("STATION..tbStationLogs"), 0) << "nothing was revoked";
}

// In the case sent_again_meanwhile the status is F both before and after, so comparing statuses
// would not reveal the change; the notice time, remarks and user do differ. The user named comes
// from UserID for a send and from RevokedBy for a revoke, while a printed sheet names nobody.
INSTANTIATE_TEST_SUITE_P(
    Discharge, OrderChangedMeanwhile,
    ::testing::Values(
        MeanwhileCase{"sent_meanwhile", "",
                      "INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus, Noticedate, Remarks, UserID) "
                      "VALUES (?, 'F', '2026-03-10 09:25:00', 'SENT BY THE OTHER', 'N002')",
                      false,
                      "LIMBAGA, TERESA ABELLA's discharge order was sent to Billing meanwhile on another workstation by "
                      "REYES. The window now shows it.",
                      "F", true},
        MeanwhileCase{"sent_again_meanwhile", "F",
                      "UPDATE STATION..TBNURSEDISCHARGENOTICE SET Noticedate = '2026-03-10 09:25:00', "
                      "Remarks = 'SENT AGAIN', UserID = 'N002' WHERE IDNum = ?",
                      false,
                      "LIMBAGA, TERESA ABELLA's discharge order was sent to Billing meanwhile on another workstation by "
                      "REYES. The window now shows it.",
                      "F", true},
        MeanwhileCase{"printed_by_billing", "F",
                      "UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'P' WHERE IDNum = ?", false,
                      "LIMBAGA, TERESA ABELLA's processing sheet was printed by Billing meanwhile on another workstation. "
                      "The window now shows it.",
                      "P", false},
        MeanwhileCase{"revoked_before_the_send", "F",
                      "UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'R', RevokedBy = 'N002' WHERE IDNum = ?",
                      false,
                      "LIMBAGA, TERESA ABELLA's discharge order was revoked meanwhile on another workstation by REYES. "
                      "The window now shows it.",
                      "R", false},
        MeanwhileCase{"printed_before_the_revoke", "F",
                      "UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'P' WHERE IDNum = ?", true,
                      "LIMBAGA, TERESA ABELLA's processing sheet was printed by Billing meanwhile on another workstation. "
                      "The window now shows it.",
                      "P", false}),
    [](const ::testing::TestParamInfo<MeanwhileCase> &info) { return std::string(info.param.name); });

// The remark is typed once, before the first run, and the same window is used for all of them. It
// can only be stored at the end if the failed sends left both the window and its text in place.
TEST_F(DischargeOrderTest, AFaultAtAnyWriteOfTheSendLeavesNoOrder)
{
    frmHBPS &window = openOrder();
    window.txtRemarks->setPlainText(QStringLiteral("FOR SENDING"));
    const int runs = failEachWriteInTurn(
        {QStringLiteral("STATION.TBNURSEDISCHARGENOTICE")},
        [&] {
            // Each run uses up one validation, so a new one is queued inside the repeated step.
            validations->next(QStringLiteral("N001"));
            window.Command1_Click(0);
        },
        [&] { EXPECT_TRUE(window.isVisible()); });
    // The first run fails at the first write and the second run at the next one; the third has no
    // write left to fail and goes through.
    EXPECT_EQ(runs, 3);   // the order's row, then its contents
    EXPECT_EQ(stored("RecordStatus").toString(), QStringLiteral("F"));
    EXPECT_EQ(stored("Remarks").toString(), QStringLiteral("FOR SENDING"));
}

// Three attempts on one window: the nurse answers No, then nobody validates, then the revoke
// succeeds. The first two must leave the order at F and the window open, or the next attempt could
// not start from the same state.
TEST_F(DischargeOrderTest, RevokingAsksValidatesWithReasonAndTellsBilling)
{
    storeOrder(QStringLiteral("F"));
    frmHBPS &window = openOrder();
    prompts->answers = {prompts::Answer::No};
    window.cmdRevoke_Click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Are you sure you want to Revoke the Discharge Order?")});
    // The question comes before the validation, so a No means that nobody is asked to identify
    // herself.
    EXPECT_EQ(validations->asked, 0);

    prompts->clear();
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};   // nobody validates, then gives up
    window.cmdRevoke_Click();
    EXPECT_EQ(prompts->last(), QStringLiteral("You have entered invalid user information! \n"
                                              "Are you sure you want to revoke  Discharge Order?"));
    EXPECT_EQ(stored("RecordStatus").toString(), QStringLiteral("F"));
    EXPECT_TRUE(window.isVisible());

    prompts->clear();
    prompts->answers = {prompts::Answer::Yes};
    // The validation supplies both the user and the reason. They end up in RevokedBy and
    // RevokeRemarks, and the reason also in the log's line.
    validations->next(QStringLiteral("N002"), QStringLiteral("WRONG PATIENT"));
    window.cmdRevoke_Click();
    // A revoke asks for the cancellation kind of validation.
    EXPECT_EQ(validations->kinds.last(), ValidationFor::Cancellation);
    EXPECT_EQ(prompts->last(), QStringLiteral("Discharge Order Successfully Revoked!"));
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Exclamation);
    EXPECT_EQ(stored("RecordStatus").toString(), QStringLiteral("R"));
    EXPECT_EQ(stored("RevokedBy").toString(), QStringLiteral("N002"));
    EXPECT_EQ(stored("RevokeRemarks").toString(), QStringLiteral("WRONG PATIENT"));
    EXPECT_FALSE(window.isVisible());

    // User Logs lists the revoke, with the reason, under its type only.
    EXPECT_EQ(count("STATION..tbStationLogs"), 1);
    // The listing is read the way User Logs shows it, so the check covers the type under which the
    // line is filed as well as its text. Looking under another type shows that the line does not
    // appear there too.
    const QString listed = testsupport::userLogsListing(QStringLiteral("Revoke Discharge Order"));
    EXPECT_TRUE(listed.contains(QStringLiteral("| 500101 | REVOKE DISCHARGE ORDER: WRONG PATIENT | N002 REYES, ANA |")))
        << listed.toStdString();
    EXPECT_FALSE(testsupport::userLogsListing(QStringLiteral("Cancel Request")).contains(QStringLiteral("REVOKE")));
}

// A revoke writes to two tables, and they must agree: no log line for an order still standing, and
// no revoked order without its line. When the second write fails, the log line already written has
// to be undone.
TEST_F(DischargeOrderTest, AFaultAtAnyWriteOfTheRevokeLeavesTheOrderAndTheLogAsTheyWere)
{
    storeOrder(QStringLiteral("F"));
    frmHBPS &window = openOrder();
    const int runs = failEachWriteInTurn(
        {QStringLiteral("STATION.TBNURSEDISCHARGENOTICE"), QStringLiteral("STATION.tbStationLogs")},
        [&] {
            // The Yes and the validation are both used up by a run, so they are queued again for
            // the next.
            prompts->answers = {prompts::Answer::Yes};
            validations->next(QStringLiteral("N002"), QStringLiteral("WRONG PATIENT"));
            window.cmdRevoke_Click();
        },
        [&] { EXPECT_TRUE(window.isVisible()); });
    EXPECT_EQ(runs, 3);   // the log's line, the order's status, then through
    EXPECT_EQ(stored("RecordStatus").toString(), QStringLiteral("R"));
    // The single log line read here belongs to the run that went through.
    EXPECT_EQ(scalar("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ?", {Admission}).toString(),
              QStringLiteral("REVOKE DISCHARGE ORDER: WRONG PATIENT"));
}

// An order at Y still opens the window. The notice that it was forwarded comes from the timer's
// handler, which shows the message and then closes the window.
TEST_F(DischargeOrderTest, AForwardedProcessingSheetClosesTheWindowAfterSayingSo)
{
    storeOrder(QStringLiteral("Y"));
    frmHBPS &window = openOrder();
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1000);
    // The handler is called directly, so the test does not have to wait for the one-second
    // interval to pass.
    window.Timer1_Timer();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("The Patient`s Processing Sheet Has Been Forwarded To Billing...")});
    EXPECT_FALSE(window.isVisible());
    // The timer must be stopped as well; left running, it would call the handler again a second
    // later for a window already closed.
    EXPECT_FALSE(window.Timer1->isActive());
}

} // namespace
