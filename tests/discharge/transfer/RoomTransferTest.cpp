// The room transfer from the chart: the new-room check, the refusals in
// their order, the confirmation and validation, the transfer with the
// release of a kept room in one transaction (and a fault at any of its
// writes), and the transfer request.

#include "discharge/DischargeFixture.h"

#include "discharge/DischargeActions.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// Builds on the shared discharge fixture so that each test starts with the patient in DR-01 and
// one kept-room row for OB-201 in status 'M'. Tests read the database back through roomNow and
// keptRoomStatus: 'M' afterwards means the kept room was left alone, 'R' that the transfer
// released it.
class RoomTransferTest : public testsupport::DischargeTest {
protected:
    void SetUp() override
    {
        DischargeTest::SetUp();
        // OB-201 is also the room most tests transfer to, so the row has to change there from 'M'
        // to 'R', while the refused and request paths must leave it as inserted here.
        exec("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, Status, MaintainedBy) VALUES (?, 'OB-201', 'M', 'N002')",
             {Admission});
    }
    void TearDown() override
    {
        // The window goes before the base teardown, while what the base fixture set up for it
        // still exists.
        ui::unload<frmDischargeMenu>();
        DischargeTest::TearDown();
    }

    frmDischargeMenu &openTransfer() { return openForChart<frmDischargeMenu>(); }

    // Types a room and leaves the box as Enter does.
    void typeRoom(frmDischargeMenu &window, const QString &room)
    {
        window.txtNewRoom->setText(room);
        // setText sends no key events, so the room check is called directly. Its result is
        // dropped, which lets a case pass an empty room and go on to the button.
        window.txtNewRoom_Validate();
    }

    // Reads the room from the table and not from the window, so a test sees what was really
    // stored.
    QString roomNow() { return scalar("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?", {Admission}).toString(); }
    QString keptRoomStatus()
    {
        return scalar("SELECT Status FROM STATION..tbNurseMaintainedRoom WHERE IDNum = ?", {Admission}).toString();
    }
};

TEST_F(RoomTransferTest, OpensWithTheOldRoomAndStationAndTheServerTime)
{
    frmDischargeMenu &window = openTransfer();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Discharges /Room Transfer"));
    EXPECT_EQ(window.txtOldRoom->text(), QStringLiteral("DR-01"));
    EXPECT_EQ(window.txtOldStation->text(), QStringLiteral("Delivery Room"));
    EXPECT_EQ(window.dtpTimeTransfer->time(), ServerNow.time());
}

// Covers both results of the room check. An accepted room fills the new station and the rate, and
// a refused one returns false without a prompt from the window.
TEST_F(RoomTransferTest, TheRoomCheckTakesTheComponentsRoomOrKeepsTheFocus)
{
    frmDischargeMenu &window = openTransfer();
    window.txtNewRoom->setFocus();
    // Sent as key clicks because the box corrects input while it is typed: the letters turn to
    // upper case and the apostrophe is dropped, so ob-2'01 becomes OB-201.
    QTest::keyClicks(window.txtNewRoom, QStringLiteral("ob-2'01"));
    EXPECT_EQ(window.txtNewRoom->text(), QStringLiteral("OB-201"));
    QTest::keyClick(window.txtNewRoom, Qt::Key_Return);
    EXPECT_EQ(window.txtNewStation->text(), QStringLiteral("OB-GYNE WARD"));
    // The rate is read through a free function and not from a field of the window. 1250.5 has an
    // exact binary value, so comparing it with EXPECT_EQ is sound.
    EXPECT_EQ(discharge::NewRoomRate(), 1250.5);

    window.txtNewRoom->setText(QStringLiteral("OB-209"));   // not active
    EXPECT_FALSE(window.txtNewRoom_Validate());
    EXPECT_TRUE(prompts->shown.isEmpty()) << "the window says nothing of its own";
}

// One row for the refusals. The name becomes part of the test name, so it may hold just letters,
// digits and underscores. An empty pending text means that no request is open. The room is OB-201
// or empty, because the expected confirmation text has OB-201 written into it.
struct RefusalCase {
    const char *name;
    const char *room;
    bool accountClosed;
    const char *pending;
    bool pendingAllowed;
    const char *message;   // empty: it goes on to the confirmation
};

class TransferRefusals : public RoomTransferTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TransferRefusals, StopBeforeAnythingIsAsked)
{
    const RefusalCase &c = GetParam();
    // Account state, setting and pending request are all in place before the window opens, so both
    // its loading and the button see the same situation.
    if (c.accountClosed)
        exec("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-10 07:00:00' WHERE IDNum = ?", {Admission});
    settings().IsAllowRoomTransferWithPendingRequest = c.pendingAllowed;
    chart.setPending(QString::fromLatin1(c.pending));
    frmDischargeMenu &window = openTransfer();
    typeRoom(window, QString::fromLatin1(c.room));
    // A single No is enough: cases with a message are refused before the confirmation, and the
    // others stop at it. No case gets as far as the validation, which is why the asked count below
    // is 0 throughout.
    prompts->answers = {prompts::Answer::No};   // the confirmation, where it comes
    window.cmdTransfer_Click(0);

    if (*c.message) {
        EXPECT_EQ(prompts->last(), QString::fromLatin1(c.message));
        EXPECT_TRUE(window.isVisible());
    } else {
        EXPECT_EQ(prompts->last(), QStringLiteral("Are you sure you want to send this notification of room transfer  to Room OB-201?"));
        EXPECT_FALSE(window.isVisible()) << "No to the confirmation closes the window";
    }
    // The chart's request list is reloaded just when the pending check is reached and counts. This
    // pins the order: account, room, then pending requests. account_closed and no_room stop
    // earlier and give 0, pending_request_allowed skips the check and gives 0, while
    // pending_request and nothing_pending each give 1.
    EXPECT_EQ(chart.requestListReloads, c.pendingAllowed || c.accountClosed || !*c.room ? 0 : 1);
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(roomNow(), QStringLiteral("DR-01"));
}

INSTANTIATE_TEST_SUITE_P(
    Discharge, TransferRefusals,
    ::testing::Values(
        RefusalCase{"account_closed", "OB-201", true, "", false,
                    "The patient's account has already been closed. \n\nIf you have transactions to make, please notify "
                    "the Billing staff immediately for further instructions."},
        RefusalCase{"no_room", "", false, "", false, "Please provide a new room."},
        RefusalCase{"pending_request", "OB-201", false, "CBC", false,
                    "Patient can't be transferred at this time. There are still pending requests."},
        RefusalCase{"pending_request_allowed", "OB-201", false, "CBC", true, ""},
        RefusalCase{"nothing_pending", "OB-201", false, "", false, ""}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// Both modes run in one test on the same database. The plain transfer has to come first, because
// the setup row that switches to requests stays in place once it is inserted.
TEST_F(RoomTransferTest, TheRoomSheIsInIsRefusedAndNothingIsWritten)
{
    // Typed as the nurse types it, and saved by the button: no transfer of
    // DR-01 to DR-01 at the room's rate.
    for (const bool notices : {false, true}) {
        SCOPED_TRACE(notices ? "transfer request" : "transfer");
        if (notices) {
            exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DisableRoomTransferNotice', '1', '1')");
            Parameters().LoadParameters();
        }
        // The check below compares the whole list of prompts, so those of the pass before must be
        // gone.
        prompts->clear();
        frmDischargeMenu &window = openTransfer();
        window.txtNewRoom->setFocus();
        // No Enter follows the typing, so the button has to deal with a room that was not
        // confirmed in the box. The lower-case entry must still be recognised as DR-01.
        QTest::keyClicks(window.txtNewRoom, QStringLiteral("dr-01"));
        QTest::mouseClick(window.cmdTransfer[0], Qt::LeftButton);
        EXPECT_EQ(prompts->texts(),
                  QStringList{QStringLiteral("The patient is already in room DR-01. Type the room she moves to.")});
        EXPECT_EQ(validations->asked, 0);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.transferSent());
        EXPECT_EQ(roomNow(), QStringLiteral("DR-01"));
        EXPECT_EQ(count("PATIENT_DATA..tbPatientRoomTransfer"), 0);
        EXPECT_EQ(count("STATION..tbNurseRoomTransferRequest"), 0);
        EXPECT_EQ(keptRoomStatus(), QStringLiteral("M"));
        // Yes is set before closing, so that a question asked on the way out has its answer and
        // the next pass can open the window again.
        prompts->answers = {prompts::Answer::Yes};
        window.close();
    }
}

// Yes answers the confirmation and No the question that follows the failed validation. No user is
// queued for the validation, so it is refused, and the last prompt must be the one that asks
// again.
TEST_F(RoomTransferTest, ARefusedValidationAsksAgainAndNoKeepsTheWindowOpen)
{
    frmDischargeMenu &window = openTransfer();
    typeRoom(window, QStringLiteral("OB-201"));
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
    window.cmdTransfer_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Selected patient will not be transfered to room OB-201 \n"
                                              "Are you sure you want to transfer this patient?"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(roomNow(), QStringLiteral("DR-01"));
    EXPECT_EQ(count("PATIENT_DATA..tbPatientRoomTransfer"), 0);
}

// Follows a complete transfer to its stored rows: the patient's room, the transfer record and the
// kept room. The typed 14:30 is joined to the server's day, and the rate is the one the room check
// found for OB-201.
TEST_F(RoomTransferTest, TheTransferMovesThePatientReleasesTheKeptRoomThenSaysSo)
{
    frmDischargeMenu &window = openTransfer();
    typeRoom(window, QStringLiteral("OB-201"));
    window.dtpTimeTransfer->setTime(QTime(14, 30));
    // The leading space is deliberate: the transfer record and the kept room's UpdatedBy must both
    // hold the ID exactly as the validation returned it. The transfer request further down stores
    // it without spaces.
    validateAs({QStringLiteral(" N002")});
    window.cmdTransfer_Click(0);

    EXPECT_EQ(prompts->last(), QStringLiteral("Patient successfully transfered to OB-201."));
    // The prompt recorder notes for each message whether a transaction was open at that moment.
    // The success message has to come with none open, otherwise it could announce a transfer that
    // is still rolled back.
    EXPECT_EQ(shown().openTransactionAt.last(), false) << "the message comes after the commit";
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.transferSent());
    EXPECT_EQ(roomNow(), QStringLiteral("OB-201"));
    EXPECT_EQ(count("PATIENT_DATA..tbPatientRoomTransfer WHERE IDNum = ? AND FromRoomID = 'DR-01' AND ToRoomID = 'OB-201' "
                    "AND TransferDate = '2026-03-10 14:30:00' AND RoomRate = 1250.5 AND UserID = ' N002' AND StationID = 'DR'",
                    {Admission}),
              1);
    EXPECT_EQ(keptRoomStatus(), QStringLiteral("R"));
    EXPECT_EQ(scalar("SELECT UpdatedBy FROM STATION..tbNurseMaintainedRoom WHERE IDNum = ?", {Admission}).toString(),
              QStringLiteral(" N002"));
}

TEST_F(RoomTransferTest, WithoutAKeptRoomOnlyThePatientMoves)
{
    // Removes the row from SetUp. The transfer must then succeed with nothing to release, and must
    // not create a kept-room row of its own.
    exec("DELETE FROM STATION..tbNurseMaintainedRoom");
    frmDischargeMenu &window = openTransfer();
    typeRoom(window, QStringLiteral("DR-02"));
    validateAs({QStringLiteral("N001")});
    window.cmdTransfer_Click(0);
    EXPECT_EQ(roomNow(), QStringLiteral("DR-02"));
    EXPECT_EQ(count("STATION..tbNurseMaintainedRoom"), 0);
}

// One window serves all attempts and the room is typed once, so after each fault the window must
// stay open and usable for another try with the same entry.
TEST_F(RoomTransferTest, AFaultAtAnyWriteOfTheTransferLeavesThePatientWhereSheWas)
{
    frmDischargeMenu &window = openTransfer();
    typeRoom(window, QStringLiteral("OB-201"));
    const int runs = failEachWriteInTurn(
        {QStringLiteral("PATIENT_DATA.tbPatient"), QStringLiteral("PATIENT_DATA.tbPatientRoomTransfer"),
         QStringLiteral("STATION.tbNurseMaintainedRoom")},
        [&] {
            // Each attempt uses up its answer and its validation, so both are supplied again
            // before the button is pressed.
            prompts->answers = {prompts::Answer::Yes};
            validations->next(QStringLiteral("N001"));
            window.cmdTransfer_Click(0);
        },
        [&] {
            EXPECT_TRUE(window.isVisible());
            EXPECT_FALSE(prompts->contains(QStringLiteral("Patient successfully transfered to OB-201.")));
        });
    // Three tables give three failing runs, and the fourth goes through. That last run is why the
    // patient is in OB-201 and the kept room released at the end.
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(roomNow(), QStringLiteral("OB-201"));
    EXPECT_EQ(keptRoomStatus(), QStringLiteral("R"));
}

TEST_F(RoomTransferTest, WithTransferNoticesOnlyARequestIsSent)
{
    // With this field at '1' the button writes a request and leaves the patient's room alone. The
    // parameters are held in memory, so they must be reloaded after the insert and before the
    // window opens.
    exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DisableRoomTransferNotice', '1', '1')");
    Parameters().LoadParameters();
    frmDischargeMenu &window = openTransfer();
    typeRoom(window, QStringLiteral("OB-201"));
    validateAs({QStringLiteral(" N002 ")});
    window.cmdTransfer_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Request for room transfer to OB-201 sent."));
    EXPECT_EQ(roomNow(), QStringLiteral("DR-01"));
    EXPECT_EQ(keptRoomStatus(), QStringLiteral("M"));
    // The time was not touched, so the request carries the server time the window opened with,
    // 09:30:15. The user ID is stored without the spaces around it: ' N002 ' becomes N002.
    EXPECT_EQ(count("STATION..tbNurseRoomTransferRequest WHERE IDNum = ? AND RoomID = 'OB-201' AND UserID = 'N002' "
                    "AND RoomRate = 1250.5 AND Flag = '0' AND TransferDate = '2026-03-10 09:30:15'",
                    {Admission}),
              1);
    EXPECT_FALSE(window.isVisible());
}

// Another workstation discharges or moves her, or Billing closes her account,
// while the nurse signs the transfer: nothing is sent, she is told, and the
// old room and its station show where the patient is now; the room she
// typed stays for another try.
struct TransferMeanwhileCase {
    const char *name;
    bool requestOnly;   // DisableRoomTransferNotice
    // Selects the other workstation's change: "move" and "close" are compared by text, and
    // whatever else is given runs the discharge.
    const char *meanwhile;
    const char *told;
    const char *roomAfter;
    const char *stationAfter;
};

class TransferChangedMeanwhile : public RoomTransferTest, public ::testing::WithParamInterface<TransferMeanwhileCase> {};

TEST_P(TransferChangedMeanwhile, SendsNothingAndSaysWhatHappened)
{
    const TransferMeanwhileCase &c = GetParam();
    if (c.requestOnly) {
        exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DisableRoomTransferNotice', '1', '1')");
        Parameters().LoadParameters();
    }
    frmDischargeMenu &window = openTransfer();
    // Real key and mouse events follow, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(window.txtNewRoom, QStringLiteral("dr-02"));
    QTest::keyClick(window.txtNewRoom, Qt::Key_Return);
    // The new station is expected in capitals and the old one as "Delivery Room", although both
    // mean the same station. The two boxes get their text differently, so the expected values must
    // not be made alike.
    ASSERT_EQ(window.txtNewStation->text(), QStringLiteral("DELIVERY ROOM"));
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    // Runs while the validation is on screen, after the first checks have passed and before
    // anything is written. The change goes through a second connection, so the window can learn of
    // it only by reading the patient again. The captured locals outlive the click that triggers
    // this.
    validations->whileShown = [&] {
        if (QLatin1String(c.meanwhile) == QLatin1String("move"))
            otherWorkstation->call(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
                                   {Admission, QStringLiteral("OB-201"), ServerNow, QStringLiteral("N002"), 1250.5,
                                    QStringLiteral("0"), QStringLiteral("OB")});
        else if (QLatin1String(c.meanwhile) == QLatin1String("close"))
            otherWorkstation->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-10 08:00:00' "
                                                     "WHERE IDNum = ?"),
                                      {Admission});
        else
            otherWorkstation->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2026-03-10 08:00:00', "
                                                     "DischargedBy = 'N002' WHERE IDNum = ?"),
                                      {Admission});
    };
    // The validation itself succeeds, so the change made meanwhile is the one thing left that can
    // stop the transfer.
    validations->next(QStringLiteral("N001"));
    QTest::mouseClick(window.cmdTransfer[0], Qt::LeftButton);
    EXPECT_EQ(prompts->last(), QString::fromLatin1(c.told));
    EXPECT_EQ(roomNow(), QLatin1String(c.roomAfter));
    // Limited to DR-02, because the other workstation's move to OB-201 may leave a transfer record
    // of its own.
    EXPECT_EQ(count("PATIENT_DATA..tbPatientRoomTransfer WHERE ToRoomID = 'DR-02'"), 0);
    EXPECT_EQ(count("STATION..tbNurseRoomTransferRequest"), 0);
    // Holds in the "move" cases too: the procedure the other workstation calls does not release
    // the kept room, so the release is a separate step of this window's transfer.
    EXPECT_EQ(keptRoomStatus(), QStringLiteral("M"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.transferSent());
    EXPECT_EQ(window.txtOldRoom->text(), QLatin1String(c.roomAfter));
    EXPECT_EQ(window.txtOldStation->text(), QLatin1String(c.stationAfter));
    EXPECT_EQ(window.txtNewRoom->text(), QStringLiteral("DR-02"));
    EXPECT_EQ(window.txtNewStation->text(), QStringLiteral("DELIVERY ROOM"));
}

// Moves and discharges name the user recorded with them. Closing the account sets just the billing
// date, so its message names nobody. Only a move changes the expected old room and station.
INSTANTIATE_TEST_SUITE_P(
    Discharge, TransferChangedMeanwhile,
    ::testing::Values(
        TransferMeanwhileCase{"moved", false, "move",
                              "LIMBAGA, TERESA ABELLA was moved to room OB-201 meanwhile on another workstation by REYES. "
                              "The window now shows it.",
                              "OB-201", "OB-GYNE WARD"},
        TransferMeanwhileCase{"discharged", false, "discharge",
                              "LIMBAGA, TERESA ABELLA was discharged on 03/10/2026 08:00:00 AM meanwhile on another "
                              "workstation by REYES. The window now shows it.",
                              "DR-01", "Delivery Room"},
        TransferMeanwhileCase{"moved_before_the_request", true, "move",
                              "LIMBAGA, TERESA ABELLA was moved to room OB-201 meanwhile on another workstation by REYES. "
                              "The window now shows it.",
                              "OB-201", "OB-GYNE WARD"},
        TransferMeanwhileCase{"account_closed", false, "close",
                              "LIMBAGA, TERESA ABELLA's account was closed on 03/10/2026 08:00:00 AM meanwhile on another "
                              "workstation. The window now shows it.",
                              "DR-01", "Delivery Room"},
        TransferMeanwhileCase{"account_closed_before_the_request", true, "close",
                              "LIMBAGA, TERESA ABELLA's account was closed on 03/10/2026 08:00:00 AM meanwhile on another "
                              "workstation. The window now shows it.",
                              "DR-01", "Delivery Room"}),
    [](const ::testing::TestParamInfo<TransferMeanwhileCase> &info) { return std::string(info.param.name); });

} // namespace

// After a transfer the chart closes without its question; where the nurse
// keeps typed entries it stays and shows the patient again. Nothing sent:
// the chart stays as it was.
struct AfterTransferCase {
    // closes counts the attempts to close the chart, including a refused one. With entries kept,
    // the chart is therefore asked once, refuses, and is reloaded once: 1 and 1.
    const char *name;
    bool send;
    bool closeRefused;
    int closes;
    int reloads;
};

class AfterTransfer : public RoomTransferTest, public ::testing::WithParamInterface<AfterTransferCase> {};

TEST_P(AfterTransfer, TheChartClosesOrShowsThePatientAgain)
{
    const AfterTransferCase &c = GetParam();
    chart.closeRefused = c.closeRefused;
    // Has to be registered before RoomTransfer is called, because that call shows the window
    // modally and returns only after it is closed. The lambda plays the nurse inside it.
    testsupport::onNextModal([&](QWidget *w) {
        auto *window = qobject_cast<frmDischargeMenu *>(w);
        ASSERT_NE(window, nullptr);
        if (c.send) {
            typeRoom(*window, QStringLiteral("OB-201"));
            validateAs({QStringLiteral(" N002")});
            window->cmdTransfer_Click(0);
        }
        // A sent transfer has already closed the window. In the case that sends nothing it is
        // still open and must be rejected here, or RoomTransfer would not return.
        if (window->isVisible())
            window->reject();
    });
    discharge::RoomTransfer(chart);
    EXPECT_EQ(chart.chartCloses, c.closes) << c.name;
    EXPECT_EQ(chart.patientReloads, c.reloads) << c.name;
    EXPECT_EQ(chart.exits, 0) << "the chart's own leaving asks its question";
}

INSTANTIATE_TEST_SUITE_P(Discharge, AfterTransfer,
                         ::testing::Values(AfterTransferCase{"sent", true, false, 1, 0},
                                           AfterTransferCase{"sent_entries_kept", true, true, 1, 1},
                                           AfterTransferCase{"nothing_sent", false, false, 0, 0}),
                         [](const ::testing::TestParamInfo<AfterTransferCase> &info) { return std::string(info.param.name); });
