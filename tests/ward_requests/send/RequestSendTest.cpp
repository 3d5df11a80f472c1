// Sending a request window's lines: the refusals before anything is written,
// the rows one send writes in one transaction, a failing send that leaves
// nothing and keeps the lines, and the request form.

#include "ward_requests/RequestSend.h"
#include "ward_requests/frmCSREntry.h"
#include "ward_requests/frmPHEntry.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "services/Globals.h"
#include "services/access/frmRequestingDoctor.h"

#include "ward_requests/WardRequestsFixture.h"
#include "support/FaultInjection.h"

#include <QLineEdit>
#include <QPushButton>

using namespace wardrequests;

namespace {

using W = RequestEntryWindow;

// Every test starts with a validation that answers N002 at once and with the print engine cut off.
// Tests that need another nurse, dosage or setting override these after SetUp has run.
class RequestSend : public wardtest::WardRequestTest {
protected:
    void SetUp() override
    {
        WardRequestTest::SetUp();
        validations->always(QStringLiteral("N002"));
        reports->toEngine = false;   // the form's preview is modal
        pickers->pickCode(16, QStringLiteral("BID"));
    }
    // Two medicines with their dosages (paracetamol TID, 3 tablets at 12.5;
    // cefazolin BID, 2 vials at 380).
    W &twoMedicines()
    {
        // The dosage is answered by the prepared pick, so the pick has to be switched before each
        // dosage is typed. The second switch returns it to BID, which is what SetUp left. The
        // tests below rely on the amounts this gives: 3 × 12.5 = 37.5 for the first line and 2 ×
        // 380 = 760 for the second.
        W &w = openEntry<frmPHEntry>();
        pickers->pickCode(16, QStringLiteral("TID"));
        enter(w, QStringLiteral("10005"));
        enter(w, QStringLiteral("TID"));
        w.entry().moveTo(2, W::ColCode);
        pickers->pickCode(16, QStringLiteral("BID"));
        enter(w, QStringLiteral("10004"));
        enter(w, QStringLiteral("BID"));
        return w;
    }
    // A sent line shows up in both tables, so the two counts are used together to tell a complete
    // send from a half-written one. Both are limited to patient 400101 and the two departments,
    // which keeps rows of other patients out.
    int sentRows() { return count("STATION..tbNurseLogBook WHERE IDNum = '400101' AND RevenueID IN ('PH', 'CS')"); }
    int pendingLines() { return count("STATION..tbNurseCommunicationFile WHERE IDNum = '400101' AND RevenueID IN ('PH', 'CS')"); }
};

// Five sends are tried, each held back by a different gap in the lines. The counts at the end
// cover all five, so a refusal that asked for the nurse's code first, or wrote a row, would show
// there.
TEST_F(RequestSend, RefusalsComeBeforeAnythingIsAsked)
{
    W &empty = openEntry<frmPHEntry>();
    empty.cmdMedOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Please enter medicines to request."));

    W &w = openEntry<frmPHEntry>();
    enter(w, QStringLiteral("10005"));   // no default dosage
    w.cmdMedOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Please provide dosage for PARACETAMOL 500 MG TABLET."));
    // The pharmacy window goes away before the supply window opens, so the remaining refusals come
    // from the supply lines.
    ui::unload<frmPHEntry>();

    W &supply = openEntry<frmCSREntry>();
    enter(supply, QStringLiteral("20002"));
    // The cell is emptied in the grid itself and not by typing, so it is the check at send time
    // that has to find the gap.
    supply.mshflexEntry->setTextMatrix(1, W::ColQuantity, QString());
    supply.cmdMedOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Please enter quantity to request for IV CANNULA G18."));
    // The quantity goes back in so that the quantity check passes and the missing amount is what
    // stops the send.
    supply.mshflexEntry->setTextMatrix(1, W::ColQuantity, QStringLiteral("1"));
    supply.mshflexEntry->setTextMatrix(1, W::ColAmount, QString());
    supply.cmdMedOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Please complete or delete the request for IV CANNULA G18."))
        << "a line that would drop out of the send is named";
    // With the amount restored, row 1 is complete again and the next refusal can come from row 2
    // alone.
    supply.mshflexEntry->setTextMatrix(1, W::ColAmount, QStringLiteral("170"));
    // A code that found nothing stays typed in its line: no item, named by its row.
    supply.entry().moveTo(2, W::ColCode);
    enter(supply, QStringLiteral("99999"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Code does not exist!"));
    supply.cmdMedOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Please complete or delete row 2."));
    // The refusal leaves the cursor on the row it names, so the nurse can correct it there.
    EXPECT_EQ(supply.entry().Row(), 2);

    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(sentRows(), 0);
}

// Follows one successful send through the communication file, the logbook, the window and the
// station log. Both lines share the date, nurse, doctor and station, but each has a request number
// of its own.
TEST_F(RequestSend, OneSendWritesEveryCompleteLineWithItsOwnRequestNumber)
{
    W &w = twoMedicines();
    save(w);
    ASSERT_TRUE(w.sent()) << prompts->texts().join('|').toStdString();
    // The join on RequestNum is itself a check: a line stored under different numbers in the two
    // tables would drop out and the count would not be 2. Ordering by number also puts the lines
    // in the order they were typed, because numbers are given out in that order.
    const db::Recordset rs = conn().query(QStringLiteral(
        "SELECT c.ItemID, c.Quantity, c.Amount, c.Dosage, c.Stat, c.UserID, c.RequestDoctorName, c.RequestDate, "
        "c.RequestNum, l.RequestNum AS LoggedNum, l.StationID FROM STATION..tbNurseCommunicationFile c "
        "JOIN STATION..tbNurseLogBook l ON l.RequestNum = c.RequestNum WHERE c.IDNum = '400101' AND c.RevenueID = 'PH' "
        "ORDER BY c.RequestNum"));
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.textAt(0, "ItemID"), QStringLiteral("10005"));
    EXPECT_EQ(rs.textAt(0, "Quantity"), QStringLiteral("3"));
    // The amount is the whole line's price, 3 tablets × 12.5, stored without trailing zeros.
    EXPECT_EQ(rs.textAt(0, "Amount"), QStringLiteral("37.5"));
    EXPECT_EQ(rs.textAt(0, "Dosage"), QStringLiteral("TID"));
    EXPECT_EQ(rs.textAt(1, "ItemID"), QStringLiteral("10004"));
    EXPECT_EQ(rs.textAt(1, "Amount"), QStringLiteral("760"));
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rs.textAt(r, "Stat"), QStringLiteral("Y")) << "medicines always go as STAT";
        EXPECT_EQ(rs.textAt(r, "UserID"), QStringLiteral("N002"));
        EXPECT_EQ(rs.textAt(r, "RequestDoctorName"), QStringLiteral("SANTOS, JOSE"));
        EXPECT_EQ(rs.textAt(r, "StationID"), QStringLiteral("DR"));
        EXPECT_EQ(rs.textAt(r, "LoggedNum"), rs.textAt(r, "RequestNum"));
        // Both rows are compared with row 0, so the send must use one moment for all its lines and
        // not read the clock per line.
        EXPECT_EQ(rs.textAt(r, "RequestDate"), rs.textAt(0, "RequestDate"));
    }
    EXPECT_NE(rs.textAt(0, "RequestNum"), rs.textAt(1, "RequestNum"));
    EXPECT_FALSE(w.isVisible());
    // PrintPHCSRequest is not turned on in this test; the supply test below turns it on and
    // expects one form.
    EXPECT_TRUE(reports->calls.empty()) << "no form unless the hospital prints them";

    // Each line is logged as User Logs lists it under "Send Request", by the nurse who validated the send.
    EXPECT_EQ(testsupport::rowTexts(conn().query(QStringLiteral(
                  "SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs WHERE Remarks LIKE 'SEND REQUEST%' "
                  "ORDER BY LogID"))),
              (QStringList{"400101|SEND REQUEST: PH PARACETAMOL 500 MG TABLET|N002|DR",
                           "400101|SEND REQUEST: PH CEFAZOLIN 1 G VIAL|N002|DR"}));
}

// The next number is the highest leading number in the whole file plus one, padded with zeros to
// eight digits, and the second line takes the one after it. Longer numbers keep their length:
// 900000005 is followed by 900000006.
TEST_F(RequestSend, EachLineIsNumberedAfterTheHighestNumberOfTheFile)
{
    // What the communication file holds before the send (other patients'
    // requests), and the numbers the two medicines must get.
    struct Case {
        const char *what;
        QStringList held;
        QStringList expected;
    };
    // In the last case the held texts count as 41, 0, 52, 45 and 0. The highest is 52, so the
    // lines get 53 and 54. Picking the highest by comparing texts would choose LAB-900 instead and
    // give no usable number.
    const Case cases[] = {
        {"an empty file", {}, {"00000001", "00000002"}},
        {"the station's own numbers, not in order", {"00000041", "00000007"}, {"00000042", "00000043"}},
        {"another department's nine-digit number", {"00000041", "900000005"}, {"900000006", "900000007"}},
        {"numbers that are no numbers count by their leading digits",
         {"00000041", "LAB-900", "52X", " 00000045", ""},
         {"00000053", "00000054"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that the file holds exactly the numbers of this case. Rows
        // left by the case before would raise the highest number and shift the expected ones.
        exec("DELETE FROM STATION..tbNurseCommunicationFile");
        exec("DELETE FROM STATION..tbNurseLogBook");
        // These rows belong to another patient and another department, so the numbering has to
        // look at the whole file and not just at the patient being served.
        for (const QString &number : c.held)
            exec("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID) "
                 "VALUES (?, '499999', 'LB', 'CBC')",
                 {number});
        W &w = twoMedicines();
        save(w);
        ASSERT_TRUE(w.sent()) << prompts->texts().join('|').toStdString();
        // LogID gives the order in which the lines were logged, so the comparison also shows that
        // the first line typed gets the lower number.
        const db::Recordset sent = conn().query(QStringLiteral(
            "SELECT l.RequestNum, c.ItemID FROM STATION..tbNurseLogBook l "
            "JOIN STATION..tbNurseCommunicationFile c ON c.RequestNum = l.RequestNum WHERE l.IDNum = '400101' ORDER BY l.LogID"));
        ASSERT_EQ(sent.rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(sent.textAt(r, "RequestNum"), c.expected.at(r)) << "line " << r + 1;
        EXPECT_EQ(sent.textAt(0, "ItemID"), QStringLiteral("10005"));
        // Unloading drops the sent window, so the next case starts from a new one.
        ui::unload<frmPHEntry>();
    }
}

// A supply line goes out with Stat N, unlike medicines, which the test above finds as Y. With
// printing turned on, the same send also produces one request form.
TEST_F(RequestSend, ASupplyLineKeepsItsStatAndTheFormPrintsAsTheOriginal)
{
    // The setting is stored before the window opens, because the caption of the freshly opened
    // window is already expected to offer printing.
    setting("STATION..tbNursing_Settings", "PrintPHCSRequest", 1);
    W &w = openEntry<frmCSREntry>();
    EXPECT_EQ(w.cmdMedOption[0]->text(), QStringLiteral("Save/&Print"));
    enter(w, QStringLiteral("20002"));
    save(w);
    ASSERT_TRUE(w.sent());
    EXPECT_EQ(scalar("SELECT Stat FROM STATION..tbNurseCommunicationFile WHERE IDNum = '400101' AND ItemID = '20002'").toString(),
              QStringLiteral("N"));
    // This has to be an ASSERT: front() on an empty list of calls would be undefined.
    ASSERT_EQ(reports->calls.size(), 1u);
    const reportcalls::ReportCall &form = reports->calls.front();
    EXPECT_EQ(form.fileName(), QStringLiteral("PHCSRequest.RPT"));
    EXPECT_EQ(form.title, QStringLiteral("CSSR REQUEST FORM"));
    EXPECT_TRUE(form.modal);
    // The values are compared by position, so adding, dropping or reordering a form parameter has
    // to be matched here. The validated name comes from the validation this send made.
    EXPECT_EQ(form.values, (QVariantList{"ORIGINAL COPY", "DELA CRUZ, MARIA SANTOS", "400001", "29/F", "", "PERSONAL",
                                         "DR-01", validation().ValidatedUserName, "CS", "400101", "N002", false, ""}));
}

// The fault strikes at the second line, when the first is already written, so only a rollback of
// the whole send can leave both tables as they were.
TEST_F(RequestSend, AFailedSendLeavesNothingAndKeepsTheLines)
{
    W &w = twoMedicines();
    // The communication file is compared with its count before the send, so rows it may already
    // hold for this patient do not matter.
    const int pendingBefore = pendingLines();
    // The second logbook row fails.
    exec("CREATE TEMP TRIGGER fail_second_log BEFORE INSERT ON STATION.tbNurseLogBook "
         "WHEN NEW.ItemID = '10004' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    save(w);
    EXPECT_FALSE(w.sent());
    EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("Error While Saving Pharmacy Requests  "))) << prompts->last().toStdString();
    EXPECT_EQ(sentRows(), 0);
    EXPECT_EQ(pendingLines(), pendingBefore);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.completeLines().size(), 2);

    // The same window sends again without retyping. Two rows, and not three, show that nothing of
    // the failed try was left behind.
    exec("DROP TRIGGER fail_second_log");
    save(w);
    EXPECT_TRUE(w.sent());
    EXPECT_EQ(sentRows(), 2);
}

// The validation names nobody, so the send asks whether to try again. The answer No is queued
// before the send because the prompt is answered while save runs.
TEST_F(RequestSend, NobodyValidatedAndNoAgainWritesNothing)
{
    validations->always(QString());
    prompts->answers = {prompts::Answer::No};
    W &w = openEntry<frmCSREntry>();
    enter(w, QStringLiteral("20002"));
    save(w);
    EXPECT_EQ(prompts->last(), QStringLiteral("You entered invalid user information. Entered request(s) will not be saved! "
                                              "\r\nDo you want to save the request(s)?"));
    EXPECT_FALSE(w.sent());
    EXPECT_EQ(sentRows(), 0);
}

TEST_F(RequestSend, TheSendGatesComeFirstAgain)
{
    // The window is opened and the line typed before the gate closes, so it is the check at send
    // time that refuses and not the one on opening. The settings are loaded again because the
    // change was made in the database.
    W &w = openEntry<frmCSREntry>();
    enter(w, QStringLiteral("20002"));
    setting("STATION..tbNursing_Settings", "NoRequestingAfterFinalNotice", 1);
    exec("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS) VALUES ('400101', 'F')");
    LoadHospitalSettings();
    w.cmdMedOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Final discharge order was already sent for DELA CRUZ, MARIA SANTOS.\r\n\r\n"
                                              "You have to revoke the discharge order to send additional requests."));
    EXPECT_EQ(validations->asked, 0);
}

// Another workstation changes the mother's stay while the nurse types her
// code: the send stores nothing, says what happened, keeps the lines, and
// the chart shows her as she is now.
TEST_F(RequestSend, AGateAnotherWorkstationClosedWhileValidatingSendsNothing)
{
    struct Case {
        const char *name;
        const char *change;
        QString said;
    };
    setting("STATION..tbNursing_Settings", "NoRequestingAfterFinalNotice", 1);
    LoadHospitalSettings();
    const QString who = EmployeeLastName(QStringLiteral("N003"));
    // Each case closes a different gate and has its own message. The clearance is entered for CS,
    // the department whose window is sending.
    const Case cases[] = {
        {"discharged", "UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2026-12-11 10:00:00', DischargedBy = 'N003' WHERE IDNum = '400101'",
         "DELA CRUZ, MARIA SANTOS was discharged on 12/11/2026 10:00:00 AM meanwhile on another workstation by " + who
             + ". The window now shows it."},
        {"cleared", "INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy) "
                    "VALUES ('400101', 'CS', '2026-12-11 10:00:00', 'N003')",
         "DELA CRUZ, MARIA SANTOS was cleared by the Central Supply Department on 12/11/2026 10:00:00 AM meanwhile on "
         "another workstation by " + who + ". The window now shows it."},
        {"final order", "INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS, UserID) VALUES ('400101', 'F', 'N003')",
         "The final discharge order for DELA CRUZ, MARIA SANTOS was sent meanwhile on another workstation by " + who
             + ". The window now shows it."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        W &w = openEntry<frmCSREntry>();
        enter(w, QStringLiteral("20002"));
        // The hook runs while the nurse is being validated, after the checks on the click have
        // passed. The send therefore has to check the patient again before it writes. The change
        // goes through a second connection, as another workstation's would.
        validations->whileShown = [&] {
            validations->whileShown = nullptr;   // once
            const auto other = database->open();
            other->execute(QString::fromLatin1(c.change));
        };
        const int reloads = chart.patientReloads;
        prompts->clear();
        save(w);
        EXPECT_EQ(prompts->texts(), QStringList{c.said});
        EXPECT_FALSE(w.sent());
        EXPECT_EQ(sentRows(), 0);
        EXPECT_EQ(w.completeLines().size(), 1) << "the lines stay";
        EXPECT_EQ(chart.patientReloads, reloads + 1) << "the chart shows her as stored";
        ui::unload<frmCSREntry>();
        // The change is undone in all three places so that the next case meets just its own closed
        // gate and its own message.
        exec("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL, DischargedBy = NULL WHERE IDNum = '400101'");
        exec("DELETE FROM STATION..tbNurseDepartmentClearance WHERE IDNum = '400101'");
        exec("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = '400101'");
    }
}

// Calls the send directly, without a window. The two sends differ only in the patient the override
// names, so that alone decides whether a billing note is written.
TEST_F(RequestSend, AnOverrideCountsOnlyForThePatientItWasGivenFor)
{
    SendContext context = sendContext(Revenue::CentralSupply);
    const QList<RequestLine> lines{{"20002", "IV CANNULA G18", "", "2", "170", "", "N", ""}};

    context.override = SupervisorOverride{QStringLiteral("N010"), QStringLiteral("Allowed "), QStringLiteral("400999")};
    sendRequests(conn(), lines, context);
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE IDNum = '400101'"), 0);

    // The override now names the patient of the context, and the lines are the same as before.
    context.override->idNum = QStringLiteral("400101");
    const QStringList numbers = sendRequests(conn(), lines, context);
    const db::Recordset note = conn().query(
        QStringLiteral("SELECT Amount, Quantity, SupervisorCode, RefNum, Remarks FROM BILLING..tbBillAdjustInfo WHERE IDNum = '400101'"));
    ASSERT_EQ(note.rowCount(), 1);
    EXPECT_EQ(note.textAt(0, "RefNum"), numbers.value(0));
    EXPECT_EQ(note.textAt(0, "Amount"), QStringLiteral("170"));
    // The supervisor's remark comes first and the fixed text follows directly, so the blank
    // between them is the one that ends "Allowed ".
    EXPECT_EQ(note.textAt(0, "Remarks"), QStringLiteral("Allowed Note: By pass Cash Basis Condition For STAT Request."));
}

// Reading skips leading blanks and stops at the first character that cannot belong to a number; a
// text that starts with no number counts as 0. That is why LAB-900 counts as 0 in the numbering
// test, and not as 900. Writing drops a fraction that is not needed.
TEST(RequestNumbers, LeadingNumberOfATextAndItsPlainForm)
{
    EXPECT_EQ(numberValue(QStringLiteral("12A")), 12);
    EXPECT_EQ(numberValue(QStringLiteral(" 007")), 7);
    EXPECT_EQ(numberValue(QStringLiteral("ABC")), 0);
    EXPECT_EQ(numberValue(QStringLiteral("-1.5x")), -1.5);
    EXPECT_EQ(numberText(12.5 * 3), QStringLiteral("37.5"));
    EXPECT_EQ(numberText(150), QStringLiteral("150"));
}

}   // namespace
