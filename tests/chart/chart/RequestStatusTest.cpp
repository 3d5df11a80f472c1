/*
 * Runs a nurse's view of a patient's requests against a test database: how requests are spread
 * over the pending, processed and result lists, and what a double-click on a pending one does. The
 * base fixture seeds one admission with requests in different states; a test then opens the chart,
 * drives a grid, and checks the prompts shown, the validations asked and the rows left in the
 * tables. A successful revoke passes a confirmation and a validation before the database changes,
 * and tests step in between these to change rows from a second connection. Derived fixtures add a
 * billed charge or run a test over several parameters. Rows that a chart is to find at its opening
 * must be written before openChart(), because a loaded list is not read again until something
 * reloads it.
 */
#include "support/FaultInjection.h"
#include "support/chart/ChartFixtures.h"
#include "support/services/UserLogs.h"

#include "chart/RequestStatusPage.h"
#include "discharge/DischargeActions.h"
#include "services/Parameters.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include <memory>

// Seeds two employees, N001 who sends and revokes and L001 who processes, and six requests: three
// pending (one of them from station OB), one processed, one with a result and one revoked. Tests
// count grid rows against this set, so another seeded request changes the expected numbers.
class RequestStatusTest : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        // The base class has to set up first, since the inserts and the validations object used
        // below come from it.
        PatientChartTest::SetUp();
        exec("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, OriginalDepartment, Status) "
             "VALUES ('N001', 'SANTOS', 'MARIA', 'CRUZ', '82', 'A'), ('L001', 'GARCIA', 'PEDRO', 'SORIANO', '31', 'A')");
        addPatient("530001", "DELA ROSA", "MARICEL", "BAUTISTA", "530001");
        addAdmission("530101", "530001", "DR-01", 20, "530001");
        // A pending request has a RecordStatus of either NULL or an empty string. This one has
        // NULL and the next has the empty string, so both forms are covered.
        request("53000001", "LB", "COMPLETE BLOOD COUNT", QVariant());
        request("53000002", "US", "PELVIC ULTRASOUND", "");
        request("53000003", "PH", "OXYTOCIN 10 IU/ML AMPULE", QVariant(), "OB");
        request("53000004", "LB", "URINALYSIS", "X");
        request("53000005", "LB", "BLOOD TYPING", "X", "DR", true);
        request("53000006", "LB", "HBSAG SCREENING", "R");
        // Every validation in a test is answered as N001 with this reason until the test sets
        // something else. The reason later turns up in RevokeRemarks, the bill and the station
        // log.
        validations->always("N001", "WRONG EXAM");
    }

    // Writes one request row for the seeded admission. The status decides whether the processing
    // columns are filled, while withResult fills the result columns on its own, so a request meant
    // for the results list needs both "X" and true.
    void request(const QString &number, const QString &dept, const QString &item, const QVariant &status,
                 const QString &station = "DR", bool withResult = false)
    {
        // A null or empty status converts to an empty string here and so counts as not processed.
        const bool processed = status.toString() == "X";
        // The request's time follows from the last digit of its number: 53000001 gets now - 7200 +
        // 60, that is 7140 seconds ago, and 53000004 gets 6960 seconds ago. Numbers with rising
        // last digits are therefore also in order of time. The item code is the department plus
        // "01", such as LB01.
        exec("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, "
             "Description, Quantity, RequestDate, UserID, StationID, RecordStatus, ProcessBy, ProcessDate, ResultBy, ResultDate) "
             "VALUES (?, '530001', '530101', 'I', ?, ?, ?, 1, ?, 'N001', ?, ?, ?, ?, ?, ?)",
             {number, dept, dept + "01", item, now.addSecs(-7200 + number.right(1).toInt() * 60), station, status,
              processed ? QVariant("L001") : QVariant(), processed ? QVariant(now.addSecs(-3600)) : QVariant(),
              withResult ? QVariant("L001") : QVariant(), withResult ? QVariant(now.addSecs(-1800)) : QVariant()});
    }

    // The chart, with the request lists the nurse looks at before acting on them.
    frmFinal &openChart()
    {
        // The qualified call is needed because this method hides the base one of the same name.
        // The base opening alone leaves the pending list unbuilt, so it is asked for here.
        frmFinal &chart = PatientChartTest::openChart("530001", "530101");
        chart.requestList(1);
        return chart;
    }

    QString status(const QString &number)
    {
        // ISNULL folds the two pending forms together, so a pending request reads as an empty
        // string whichever way it was stored.
        return scalar("SELECT ISNULL(RecordStatus, '') FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?",
                      {number})
            .toString();
    }

    // The station log's "Cancel Request" lines, as "visit|remarks|user|station".
    QStringList cancelLines()
    {
        // LogID order gives the lines in the order they were written, which lets tests compare the
        // whole list. The LIKE filter keeps other transactions of the log out.
        return testsupport::rowTexts(conn().query("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs "
                                                  "WHERE Remarks LIKE 'CANCEL REQUEST%' ORDER BY LogID"));
    }

    // Double-clicks the pending request `number`.
    void revoke(frmFinal &chart, const QString &number)
    {
        // Once built, the list comes back as it was loaded and is not read again. A request
        // changed since then is still found here, which the tests of stale lists rely on.
        ui::FlexGrid *pending = chart.requestList(1);
        // The request number is in the last column, and findRow gives -1 when it is absent. Row 0
        // is the heading, so a usable row is above 0.
        const int row = pending->findRow(pending->Cols() - 1, number);
        // A failed ASSERT leaves this helper but not the test that called it, so the expectations
        // after the call still run.
        ASSERT_GT(row, 0) << number.toStdString();
        pending->setRow(row);
        // Cleared just before the double-click, so the recorded prompts belong to this revoke.
        // Answers a test queued beforehand still have to apply after this.
        prompts->clear();
        // Index 1 is the pending list, the same index that requestList() takes.
        chart.requestStatus()->mshflexProcessed_DblClick(1);
    }

};

TEST_F(RequestStatusTest, ListsFollowTheRequestsStatus)
{
    frmFinal &chart = openChart();
    ui::FlexGrid *processed = chart.requestList(0);
    ui::FlexGrid *pending = chart.requestList(1);
    ui::FlexGrid *results = chart.requestList(2);

    // Pending: as the component delivers it; description first, department
    // third, request number last.
    EXPECT_TRUE(pending->isEnabled());
    // The heading plus 53000001, 53000002 and 53000003. The request from station OB is listed as
    // well, although revoking it is refused.
    EXPECT_EQ(pending->Rows(), 4);
    EXPECT_EQ(pending->TextMatrix(1, 1), "COMPLETE BLOOD COUNT");
    EXPECT_EQ(pending->TextMatrix(1, 3), "LB");
    EXPECT_EQ(pending->TextMatrix(1, pending->Cols() - 1), "53000001");
    EXPECT_EQ(pending->TextMatrix(1, 6), "SANTOS, MARIA");

    EXPECT_EQ(processed->Cols(), 12);
    // The heading plus the urinalysis. Blood typing also has status X, but its result moves it to
    // the results list, and the revoked screening is not counted here.
    EXPECT_EQ(processed->Rows(), 2);
    EXPECT_EQ(processed->TextMatrix(0, 1), "ITEM DESCRIPTION");
    EXPECT_EQ(processed->TextMatrix(1, 1), "URINALYSIS");
    EXPECT_EQ(processed->TextMatrix(1, 8), "GARCIA, PEDRO");
    EXPECT_TRUE(processed->TextMatrix(1, 9).isEmpty());
    EXPECT_EQ(results->TextMatrix(1, 1), "BLOOD TYPING");
    EXPECT_EQ(results->TextMatrix(1, 10), "GARCIA, PEDRO");
    // Compares the length of the text, 22 characters, and not its value: this pins the layout with
    // seconds and AM/PM without depending on the time itself.
    EXPECT_EQ(results->TextMatrix(1, 9).size(), QString("12/11/2026 08:15:00 AM").size());

    EXPECT_FALSE(chart.requestStatus()->txtMessage->isHidden());

    // Everything processed or revoked: the six-column empty layout, disabled.
    exec("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' WHERE ISNULL(RecordStatus, '') <> 'R'");
    // An assessment is kept in another table than the requests, so it still fills mshflexList
    // below while the three request lists are empty.
    exec("INSERT INTO STATION..tbDRAssessment (IDNum, AssessType, RevenueID, Description, AssessNum, Amount, UserID, "
         "AssessDate, StationID, Status) VALUES ('530101', 'C', 'LB', 'GBS SCREENING', 'DR1', 850, 'N001', ?, 'DR', '')",
         {now});
    // Reloads the grids in place: the pointers taken at the start of the test are read again after
    // it.
    chart.Get_CanPenProc();
    EXPECT_EQ(processed->Cols(), 6);
    EXPECT_EQ(processed->TextMatrix(0, 4), "DATE/TIME                     ");
    EXPECT_FALSE(processed->isEnabled());
    EXPECT_FALSE(pending->isEnabled());
    EXPECT_TRUE(pending->TextMatrix(1, 1).isEmpty());   // "no pending request", as the callers test it
    EXPECT_FALSE(results->isEnabled());
    EXPECT_TRUE(chart.requestStatus()->txtMessage->isHidden());
    EXPECT_EQ(chart.requestStatus()->mshflexList->TextMatrix(1, 3), "LB");
}

TEST_F(RequestStatusTest, RevokingAPendingRequest)
{
    frmFinal &chart = openChart();
    revoke(chart, "53000002");
    // The confirmation is the sole prompt of a successful revoke; no message follows it.
    EXPECT_EQ(prompts->texts(), QStringList{"Are you sure you want to cancel PELVIC ULTRASOUND?"});
    EXPECT_EQ(prompts->shown.first().title, "Confirmation");
    EXPECT_EQ(status("53000002"), "R");
    // The name recorded is the one given at the validation, which SetUp fixed to N001.
    EXPECT_EQ(scalar("SELECT RevokeBy FROM STATION..tbNurseCommunicationFile WHERE RequestNum = '53000002'").toString(), "N001");
    EXPECT_EQ(scalar("SELECT RevokeRemarks FROM STATION..tbNurseCommunicationFile WHERE RequestNum = '53000002'").toString(),
              "WRONG EXAM");
    // The lists were reloaded: the request is no longer pending.
    EXPECT_EQ(chart.requestList(1)->findRow(chart.requestList(1)->Cols() - 1, "53000002"), -1);
}

// What she revoked is what User Logs lists under "Cancel Request": a line a
// request, with its department, its item and her reason, and under no other
// transaction type.
TEST_F(RequestStatusTest, RevokedRequestsAreListedInUserLogsUnderCancelRequest)
{
    // Pins the server's clock to the fixture's time, so what the revokes log is stamped with a
    // known moment.
    conn().setFixedServerTime(now);
    frmFinal &chart = openChart();
    revoke(chart, "53000001");
    revoke(chart, "53000002");
    EXPECT_EQ(cancelLines(), (QStringList{"530101|CANCEL REQUEST: LB COMPLETE BLOOD COUNT: WRONG EXAM|N001|DR",
                                          "530101|CANCEL REQUEST: US PELVIC ULTRASOUND: WRONG EXAM|N001|DR"}));

    // Drops the confirmations of the two revokes, so the last check of this test covers the
    // prompts raised by the listings alone.
    prompts->clear();
    const QString listed = testsupport::userLogsListing("Cancel Request");
    EXPECT_TRUE(listed.contains(QStringLiteral("Transaction: CANCEL REQUEST"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(
        QStringLiteral("| 530101 | CANCEL REQUEST: LB COMPLETE BLOOD COUNT: WRONG EXAM | N001 SANTOS, MARIA |")))
        << listed.toStdString();
    EXPECT_TRUE(listed.contains(
        QStringLiteral("| 530101 | CANCEL REQUEST: US PELVIC ULTRASOUND: WRONG EXAM | N001 SANTOS, MARIA |")));
    // Two revokes make two entries: neither is missed and neither is listed twice.
    EXPECT_TRUE(listed.contains(QStringLiteral("Entries |  |  |  | 2"))) << listed.toStdString();
    for (const char *other : {"Change Diet", "Change Height and Weight", "Delivery Operation", "Edit Patient Profile",
                              "Revoke Discharge Order", "Send Request"})
        EXPECT_FALSE(testsupport::userLogsListing(QLatin1String(other)).contains(QStringLiteral("CANCEL REQUEST")))
            << other;
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->texts().join(" | ").toStdString();
}

// What the laboratory's direct charging wrote for a request at its sending:
// its billing row and its bill line, under the laboratory's reference.
class RevokedCharge : public RequestStatusTest {
protected:
    void SetUp() override
    {
        // The request has to exist first, because charged() updates its row.
        RequestStatusTest::SetUp();
        // Inserted before the FBS line below, so it comes first in bill() even though its
        // TransDate is 100 seconds later.
        charged("53000001", "LB01", "COMPLETE BLOOD COUNT", "L53000001", 350);
        // An earlier line of the reference, of another request: it stays.
        exec("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, "
             "Quantity, Amount, UserID, StationID) VALUES ('530101', '530001', 'LB', 'LB09', 'FBS', 'L53000001', ?, 1, 180, "
             "'N001', 'DR')",
             {now.addSecs(-7000)});
    }
    // Records a charge in three places that must agree on the reference: the request's own Amount
    // and ReferenceNum, the department charging row, and the bill line. The overload further down
    // shares the name but writes nothing; it builds the expected bill lines.
    void charged(const QString &request, const QString &item, const QString &description, const QString &reference,
                 int amount)
    {
        exec("UPDATE STATION..tbNurseCommunicationFile SET Amount = ?, ReferenceNum = ? WHERE RequestNum = ?",
             {amount, reference, request});
        exec("INSERT INTO STATION..tbNurse_DepartmentCharging (UserID, IDNum, RevenueID, RequestNum, ReferenceNum, Amount, "
             "TransDate) VALUES ('N001', '530101', 'LB', ?, ?, ?, ?)",
             {request, reference, amount, now.addSecs(-6900)});
        exec("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, "
             "Quantity, Amount, UserID, StationID) VALUES ('530101', '530001', 'LB', ?, ?, ?, ?, 1, ?, 'N001', 'DR')",
             {item, description, reference, now.addSecs(-6900), amount});
    }
    // Her bill's lines, as "item|quantity|amount|slip|user|remarks".
    QStringList bill()
    {
        // BillID order puts a reversing line after the charges, so an expected bill is the
        // starting lines with the new ones appended.
        return testsupport::rowTexts(conn().query(
            "SELECT ItemID, Quantity, Amount, RefNum, UserID, ISNULL(Remarks, '') FROM BILLING..tbBillDailyBill "
            "WHERE IDNum = '530101' ORDER BY BillID"));
    }
    // The two lines the bill starts with, in the form bill() returns, followed by whatever a
    // revoke is expected to add.
    QStringList charged(const QStringList &more = {}) const
    {
        return QStringList{"LB01|1|350|L53000001|N001|", "LB09|1|180|L53000001|N001|"} + more;
    }
};

// The charge comes off her bill as a revoked posting does: a line of the
// opposite sign under the same reference, by the nurse who revoked, with her
// reason; what the reference holds besides stays. A request never charged
// changes no bill.
TEST_F(RevokedCharge, TheRevokeTakesTheRequestsChargeOffHerBill)
{
    frmFinal &chart = openChart();
    // Revoked first, so the bill can be compared while it should still be unchanged.
    revoke(chart, "53000002");   // the ultrasound was never charged
    EXPECT_EQ(status("53000002"), "R");
    EXPECT_EQ(bill(), charged());

    revoke(chart, "53000001");
    EXPECT_EQ(status("53000001"), "R");
    EXPECT_EQ(bill(), charged({"LB01|-1|-350|L53000001|N001|WRONG EXAM"}));
    // 350 and -350 cancel out. The sum is limited to LB01 because the 180 of the other item stays
    // on the same reference.
    EXPECT_EQ(scalar("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE IDNum = '530101' AND ItemID = 'LB01'").toDouble(),
              0);
    EXPECT_EQ(scalar("SELECT StationID FROM BILLING..tbBillDailyBill WHERE Amount < 0").toString(), "DR")
        << "on the station's ledger beside the charge";
}

// Revoked twice (another workstation first, while the nurse typed her code,
// or the revoke run again), the charge comes off once.
TEST_F(RevokedCharge, RevokedTwiceTheChargeComesOffOnce)
{
    frmFinal &chart = openChart();
    const std::unique_ptr<db::Connection> other = database->open();
    validations->whileShown = [&] {
        validations->whileShown = nullptr;
        // The second workstation goes straight to the stored procedure with the number, user and
        // reason. The charge is thus reversed by the procedure and not by the chart, which is why
        // the expected line carries N002 and DUPLICATE.
        other->call("STATION..sp_Nurse_Revoke_Request", {"53000001", "N002", "DUPLICATE"});
    };
    revoke(chart, "53000001");
    EXPECT_EQ(scalar("SELECT RevokeBy FROM STATION..tbNurseCommunicationFile WHERE RequestNum = '53000001'").toString(),
              "N002");
    // Her own revoke comes too late, so she gets a message, and the first user and reason stay on
    // record.
    EXPECT_TRUE(prompts->last().startsWith("The request for COMPLETE BLOOD COUNT was revoked meanwhile on another "
                                           "workstation"))
        << prompts->last().toStdString();
    const QStringList once = charged({"LB01|-1|-350|L53000001|N002|DUPLICATE"});
    EXPECT_EQ(bill(), once);
    // Run again without the chart and its checks, so it is the procedure that must recognize a
    // request already revoked and add neither a bill line nor a log line.
    conn().call("STATION..sp_Nurse_Revoke_Request", {"53000001", "N001", "AGAIN"});
    EXPECT_EQ(bill(), once);
    EXPECT_EQ(cancelLines(), QStringList{"530101|CANCEL REQUEST: LB COMPLETE BLOOD COUNT: DUPLICATE|N002|DR"})
        << "logged once, by whoever revoked it";
}

// Its charge taken back in Post Charges before, the revoke takes nothing more off.
TEST_F(RevokedCharge, AChargeTakenBackBeforeComesOffNoFurther)
{
    // A return with the same item and reference already brings the charge to zero: 350 - 350 = 0.
    // A further line of -350 would leave her bill 350 too low.
    exec("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, "
         "Quantity, Amount, UserID, StationID) VALUES ('530101', '530001', 'LB', 'LB01', 'COMPLETE BLOOD COUNT', "
         "'L53000001', ?, -1, -350, 'N001', 'DR')",
         {now.addSecs(-600)});
    // Holds three lines, the two charges and the return, and the revoke must leave exactly these.
    const QStringList before = bill();
    frmFinal &chart = openChart();
    revoke(chart, "53000001");
    EXPECT_EQ(status("53000001"), "R");
    EXPECT_EQ(bill(), before);
}

// A fault at any write of the revoke leaves the request pending and her bill as it was.
TEST_F(RevokedCharge, AFaultAtAnyWriteOfTheRevokeLeavesTheDatabaseAsItWas)
{
    frmFinal &chart = openChart();
    // Watches the tables a revoke might touch. Two of them take no write for this request, so the
    // count of runs below is smaller than the list of tables suggests.
    testsupport::FaultInjection faults(conn(), {"STATION.tbNurseCommunicationFile", "BILLING.tbBillDailyBill",
                                                "BILLING.tbBillOPDailyOut", "STATION.tbNurse_DepartmentCharging",
                                                "STATION.tbStationLogs"});
    const QStringList before = faults.snapshot();
    // Takes the action to repeat, the check after a failed run, and a test of whether the request
    // is still pending. Each run picks the request from the pending list again, which works only
    // if the failed run before it left the request pending.
    const int runs = faults.failEachWriteInTurn([&] { revoke(chart, "53000001"); },
                                                [&] { EXPECT_EQ(faults.snapshot(), before); },
                                                [&] { return status("53000001").isEmpty(); });
    // Three writes fail one after the other and the fourth run completes. A write added to the
    // revoke raises this number, and its table must be in the list above for a fault to reach it.
    EXPECT_EQ(runs, 4) << "the charge's line, the log's line, the status, then through";
    EXPECT_EQ(status("53000001"), "R");
    EXPECT_EQ(bill(), charged({"LB01|-1|-350|L53000001|N001|WRONG EXAM"}));
    // One line after four attempts: the log lines of the failed runs were undone along with the
    // rest.
    EXPECT_EQ(cancelLines(), QStringList{"530101|CANCEL REQUEST: LB COMPLETE BLOOD COUNT: WRONG EXAM|N001|DR"});
}

// One way for a revoke to be refused. The rights are a list of numbers between bars, such as
// "|2|10|", and disableLab turns on the setting that stops laboratory cancellations.
struct RefusalCase {
    const char *name;
    const char *request;
    const char *rights;
    bool disableLab;
    const char *message;   // prefix of the one message shown
    bool asksValidation;
};

// Runs the same test body for every refusal listed further down.
class RevokeRefusals : public RequestStatusTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RevokeRefusals, LeaveTheRequestAsItWas)
{
    const RefusalCase &c = GetParam();
    grantRights("N001", c.rights);
    if (c.disableLab) {
        exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DisableLBCancellation', '1', '1')");
        // The setting is taken up by loading the parameters, so the row must be inserted before
        // this call.
        Parameters().LoadParameters();
    }
    frmFinal &chart = openChart();
    // The pending list was loaded before the department processed the request.
    if (QString(c.name) == "processed_after_listing")
        exec("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = 'L001', ProcessDate = ? "
             "WHERE RequestNum = ?", {now, c.request});
    // Read after the update above, so for the case processed in the meantime it is "X" and not
    // empty. The test asks that the refused revoke changes nothing, whatever the status was.
    const QString before = status(c.request);
    revoke(chart, c.request);
    ASSERT_FALSE(prompts->shown.isEmpty());
    // Compares the start of the text, because a message may end in a value that varies, such as
    // the time of processing.
    EXPECT_TRUE(prompts->shown.first().text.startsWith(QString::fromUtf8(c.message)))
        << prompts->shown.first().text.toStdString();
    // A single message means the refusal came in place of the confirmation and not after it.
    EXPECT_EQ(prompts->shown.size(), 1) << prompts->texts().join(" | ").toStdString();
    // No case below expects a validation: each of these refusals comes before the nurse is asked
    // for her code.
    EXPECT_EQ(validations->asked, c.asksValidation ? 1 : 0);
    EXPECT_EQ(status(c.request), before);
}

// The case name is also the suffix of the test's name, so it must be unique and made of letters,
// digits and underscores. "processed_after_listing" is compared in the test body too; renaming it
// there or here alone would skip the update that case depends on.
INSTANTIATE_TEST_SUITE_P(
    Chart, RevokeRefusals,
    ::testing::Values(
        RefusalCase{"processed_after_listing", "53000002", "|2|10|", false,
                    "Item(s)/exam(s) requested has been processed By: L001 at ", false},
        RefusalCase{"other_station", "53000003", "|2|10|", false,
                    "You can't revoked item(s)/exam(s) requested from station: OB", false},
        RefusalCase{"laboratory_cancellation_disabled", "53000001", "|2|10|", true,
                    "Sorry, cancellation of laboratory requests was disabled by your administrator.\r\n\r\n"
                    "Please notify the laboratory department to do the cancellation instead.",
                    false},
        RefusalCase{"missing_right_2", "53000002", "|10|", false,
                    "Sorry, you don't have access right to Cancel Requested Exams!", false}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST_F(RequestStatusTest, WithLaboratoryCancellationDisabledOtherDepartmentsStillRevoke)
{
    exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DisableLBCancellation', '1', '1')");
    Parameters().LoadParameters();
    frmFinal &chart = openChart();
    // The ultrasound belongs to US, so the setting that stops LB cancellations must not hold it
    // back.
    revoke(chart, "53000002");
    EXPECT_EQ(status("53000002"), "R");
}

TEST_F(RequestStatusTest, ARequestProcessedWhileValidatingIsNotRevoked)
{
    frmFinal &chart = openChart();
    // The laboratory's workstation processes the request while the nurse
    // types her code.
    const std::unique_ptr<db::Connection> laboratory = database->open();
    validations->whileShown = [&] {
        validations->whileShown = nullptr;
        // Comes after the chart has listed the request as pending and the nurse has confirmed. The
        // revoke must therefore look at the stored status once more when it writes, and not rely
        // on its earlier check.
        laboratory->execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = 'L001', "
                            "ProcessDate = ? WHERE RequestNum = '53000001'",
                            {now});
    };
    revoke(chart, "53000001");
    EXPECT_EQ(status("53000001"), "X");
    EXPECT_EQ(prompts->last(), "The request for COMPLETE BLOOD COUNT was processed meanwhile on another workstation "
                               "by GARCIA. The window now shows it.");
    // The processed status alone would not show a half-done revoke, so the revoking user and the
    // log are checked as well.
    EXPECT_TRUE(scalar("SELECT RevokeBy FROM STATION..tbNurseCommunicationFile WHERE RequestNum = '53000001'").isNull());
    EXPECT_EQ(cancelLines(), QStringList{}) << "nothing was cancelled";
    ui::FlexGrid *pending = chart.requestList(1);
    EXPECT_EQ(pending->findRow(pending->Cols() - 1, "53000001"), -1) << "the lists show it processed";
}

TEST_F(RequestStatusTest, DecliningLeavesTheRequestPending)
{
    frmFinal &chart = openChart();
    // The one answer goes to the confirmation. Saying No there ends the revoke before any
    // validation.
    prompts->answers = {prompts::Answer::No};
    revoke(chart, "53000002");
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(status("53000002"), "");

    // A refused validation, then No to trying again.
    validations->always(QString(), "WRONG EXAM");
    // Yes to the confirmation, then No to the question whether to try again.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
    revoke(chart, "53000002");
    // The count runs on from the first half of the test, where it stayed 0. Exactly 1 shows that
    // the No did not lead to a second validation.
    EXPECT_EQ(validations->asked, 1);
    EXPECT_EQ(prompts->last(), "Request was not revoked! \r\nAre you sure you want to revoke this request?");
    EXPECT_EQ(status("53000002"), "");
}

TEST_F(RequestStatusTest, ARequestWithoutDescriptionKeepsItsRowInTheProcessedList)
{
    exec("UPDATE STATION..tbNurseCommunicationFile SET Description = NULL WHERE RequestNum = '53000004'");
    // A second processed request after the one without a description, to show that the rows behind
    // it keep their place and texts.
    request("53000007", "US", "TRANSVAGINAL ULTRASOUND", "X");
    frmFinal &chart = openChart();
    ui::FlexGrid *processed = chart.requestList(0);
    // The heading, 53000004 and 53000007.
    ASSERT_EQ(processed->Rows(), 3);
    EXPECT_EQ(processed->TextMatrix(1, 1), "");
    // With no description, the item code still tells which request the row is.
    EXPECT_EQ(processed->TextMatrix(1, 5), "LB01");
    EXPECT_EQ(processed->TextMatrix(2, 1), "TRANSVAGINAL ULTRASOUND");
}

// An opening on another tab leaves the request lists to the first look at
// them: a save's reload does not build them, the first look loads them as
// they are then.
TEST_F(RequestStatusTest, ListsLoadWhenFirstLookedAt)
{
    // Calls the base opening on purpose: the fixture's own openChart() asks for the pending list,
    // which would build it at once.
    frmFinal &chart = PatientChartTest::openChart("530001", "530101");
    EXPECT_EQ(chart.mshflexProcessed[1], nullptr);
    // Reloading refreshes lists that exist; it must not create one nobody has looked at yet.
    chart.reloadRequestLists();
    EXPECT_EQ(chart.mshflexProcessed[1], nullptr);
    request("53000008", "US", "BIOPHYSICAL PROFILE", QVariant());   // sent after the opening
    ui::FlexGrid *pending = chart.requestList(1);
    ASSERT_NE(pending, nullptr);
    EXPECT_GT(pending->findRow(pending->Cols() - 1, "53000008"), 0);
    EXPECT_GT(pending->findRow(pending->Cols() - 1, "53000001"), 0);
    // The progress label must be gone once the list has loaded.
    EXPECT_FALSE(chart.lblProgress->isVisibleTo(&chart));
}

// Send Clearance judges by the pending list as the databases hold it now: a
// request another workstation sent after the chart read its lists refuses it.
TEST_F(RequestStatusTest, SendClearanceJudgesByWhatAnotherWorkstationSentMeanwhile)
{
    testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|6"));
    // Revokes the seeded pending requests, so the chart opens with none. Otherwise these would
    // cause the refusal and the test would prove nothing about the new one.
    exec("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' WHERE ISNULL(RecordStatus, '') = ''");
    frmFinal &chart = openChart();
    chart.reloadRequestLists();   // read, and nothing changed since

    const std::unique_ptr<db::Connection> other = database->open();
    // Leaves out RecordStatus, so the request counts as pending. The chart is not told of it and
    // its list is now out of date.
    other->execute("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientType, RevenueID, "
                   "ItemID, Description, Quantity, RequestDate, UserID, StationID) VALUES ('53000009', '530001', "
                   "'530101', 'I', 'LB', 'LB09', 'PLATELET COUNT', 1, ?, 'N002', 'DR')",
                   {now});
    prompts->clear();
    auto opened = std::make_shared<QStringList>();   // the discharge order window, had it gone through
    // The handler holds its own share of the list, so the list stays valid however long the
    // handler is kept. It also closes a dialog that opens against expectation, which would
    // otherwise block the test in its modal loop.
    testsupport::onNextModal([opened](QWidget *modal) {
        *opened << modal->objectName();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
    discharge::SendClearance(chart);
    EXPECT_EQ(prompts->texts(),
              QStringList{"You can`t send discharge order at this time.There are still pending requests."});
    EXPECT_TRUE(opened->isEmpty()) << opened->join(' ').toStdString();
    ui::FlexGrid *pending = chart.requestList(1);
    // The check also brought the list up to date, so the nurse can see the request that holds the
    // discharge back.
    EXPECT_GT(pending->findRow(pending->Cols() - 1, "53000009"), 0);
}

// The parameter is the index handed to the double-click handler; 1, the pending list, is left out
// because that one revokes.
class OtherListDoubleClick : public RequestStatusTest, public ::testing::WithParamInterface<int> {};

TEST_P(OtherListDoubleClick, ChangesNothingAndReloadsTheLists)
{
    frmFinal &chart = openChart();
    request("53000008", "US", "BIOPHYSICAL PROFILE", QVariant());   // sent meanwhile
    ui::FlexGrid *pending = chart.requestList(1);
    // Shows that asking for a loaded list does not read it again, so finding the request later can
    // be put down to the double-click.
    ASSERT_EQ(pending->findRow(pending->Cols() - 1, "53000008"), -1);
    prompts->clear();
    chart.requestStatus()->mshflexProcessed_DblClick(GetParam());
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(validations->asked, 0);
    // The same grid pointer now shows the new request: the reload refills the grid and does not
    // replace it.
    EXPECT_GT(pending->findRow(pending->Cols() - 1, "53000008"), 0);
    EXPECT_EQ(status("53000001"), "");
}

INSTANTIATE_TEST_SUITE_P(Chart, OtherListDoubleClick, ::testing::Values(0, 2, 3));

class AssessmentAmount : public RequestStatusTest, public ::testing::WithParamInterface<bool> {};

// The setting is written before the chart opens, since the columns are checked straight after the
// opening. Only column 5 follows it; the description in column 8 is visible and column 1 hidden
// either way.
TEST_P(AssessmentAmount, ColumnFiveShowsOnlyWithIsShowAmount)
{
    exec("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, IsShowAmount) VALUES ('GENERAL HOSPITAL', ?)",
         {GetParam() ? 1 : 0});
    exec("INSERT INTO STATION..tbDRAssessment (IDNum, AssessType, RevenueID, Description, AssessNum, Amount, UserID, "
         "AssessDate, StationID, Status) VALUES ('530101', 'C', 'LB', 'GBS SCREENING', 'DR1', 850, 'N001', ?, 'DR', '')",
         {now});
    frmFinal &chart = openChart();
    ui::FlexGrid *list = chart.requestStatus()->mshflexList;
    EXPECT_EQ(list->ColHidden(5), !GetParam());
    EXPECT_FALSE(list->ColHidden(8));   // the description
    EXPECT_TRUE(list->ColHidden(1));
}

INSTANTIATE_TEST_SUITE_P(Chart, AssessmentAmount, ::testing::Bool());

// A double-click on the pending list's heading picks no request: the nurse
// is told what to choose, and nothing is asked or revoked.
TEST_F(RequestStatusTest, RevokingWithNoRequestPickedSaysWhatToChoose)
{
    frmFinal &chart = openChart();
    ui::FlexGrid *pending = chart.requestList(1);
    // Leaves a real request as the current row. A handler that went by the current row alone would
    // go on to revoke 53000001 from a click on the heading.
    pending->setRow(1);
    prompts->clear();
    QHeaderView *heading = pending->horizontalHeader();
    // Sends a real mouse event to the header, as calling the handler directly would not show where
    // the click fell. The point is 5 pixels into column 1 at half the heading's height.
    QTest::mouseDClick(heading->viewport(), Qt::LeftButton, {},
                       QPoint(heading->sectionViewportPosition(1) + 5, heading->height() / 2));
    EXPECT_EQ(prompts->texts(), QStringList{"Please click the request first."});
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(status("53000001"), "");
    EXPECT_EQ(status("53000002"), "");
}
