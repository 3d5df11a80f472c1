// Reprinting a send's laboratory request form, and the chart's cash
// assessment command with its checks.

#include "orders/LabRequestForm.h"
#include "orders/OpenCashAssessment.h"
#include "orders/SendRequests.h"
#include "orders/frmReprintLabForm.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/Globals.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "chart/ChartExtensions.h"

#include "orders/OrdersFixture.h"
#include "support/chart/ChartFixtures.h"


using namespace orders;
using namespace testsupport;

namespace {

// Sends laboratory requests and reprints them from the list window, then runs the chart's cash
// assessment command under changing patient and hospital settings. A reprint goes from the
// selected row through the validation of an employee code to a report call and new form rows,
// which the tests read back by send. The code is queued with validations->next() before the
// command runs, and the recorded report calls are cleared after sending so that just the reprint
// is counted. Hospital switches are rows in tbNurseSetup and count once LoadParameters() has read
// them.
class ReprintTest : public orderstest::DemoMotherTest {
protected:
    void SetUp() override
    {
        DemoMotherTest::SetUp();
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DRShowReprintLab', '1', '1')"));
        Parameters().LoadParameters();
        reports->toEngine = false;
    }
    // Sends laboratory exams (code, STAT flag) as one send with its form.
    void send(const QList<std::pair<const char *, const char *>> &exams, const QString &doctor)
    {
        QList<OrderLine> lines;
        for (const auto &[code, stat] : exams) {
            OrderLine l;
            l.dept = QStringLiteral("LB");
            l.code = QString::fromLatin1(code);
            // The description repeats the code, so an exam can be looked for in the printed form
            // by its code.
            l.description = l.code;
            l.qty = QStringLiteral("1");
            l.section = QStringLiteral("HEMA");
            l.stat = QString::fromLatin1(stat);
            l.specimen = QStringLiteral("WB");
            l.amPickUp = QStringLiteral("0");
            lines << l;
        }
        SendContext c;
        c.txtPno = QStringLiteral("400001");
        c.txtId = QStringLiteral("400101");
        c.patientType = QStringLiteral("I");
        c.stationCode = QStringLiteral("DR");
        c.userCode = QStringLiteral("N001");
        // The code is the same for every send here; the doctor's name is what tells one send from
        // another on the form.
        c.doctorCode = QStringLiteral("0");
        c.doctorName = doctor;
        c.transplantID = QStringLiteral("1");
        c.dialysisID = QStringLiteral("0");
        c.serverDate = QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9));
        // Each call gets an id of its own, which ties its exams together. It is set before the
        // next line because both the requests and the form are written from this context.
        c.sendId = newSendId();
        // sendOrders() is an argument, so the requests are sent first and the form is saved from
        // what it returns.
        saveLabRequestForm(conn(), c, sendOrders(conn(), lines, c), LabFormPatient{});
    }
    int rowOf(const frmReprintLabForm &window, const QString &code)
    {
        // The search starts at row 1, below the heading, and gives -1 when the exam is not listed.
        return window.mshflexLabList->findRow(1, code);
    }
};

TEST_F(ReprintTest, ChoosingOneExamReprintsItsWholeSendEachWithItsOwnPriority)
{
    send({{"CBC", "Y"}, {"FBS", "N"}}, QStringLiteral("REYES, ANA"));
    send({{"UA", "N"}}, QStringLiteral("SANTOS, JOSE"));
    reports->calls.clear();

    frmReprintLabForm window;
    window.PxName = QStringLiteral("DELA CRUZ, MARIA");
    window.SetIDNum = QStringLiteral("400101");
    // The name and the admission must be set before the load, which uses them for the title and
    // the list.
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("List of Requested Laboratory Exams - DELA CRUZ, MARIA"));
    const int fbs = rowOf(window, QStringLiteral("FBS"));
    ASSERT_GT(fbs, 0);
    EXPECT_TRUE(window.mshflexLabList->TextMatrix(window.mshflexLabList->Rows() - 1, 1).isEmpty()) << "an empty line last";
    window.mshflexLabList->setRow(fbs);
    // The nurse who reprints is not the one who sent: N002 here, N001 in send().
    validations->next(QStringLiteral("N002"));
    window.cmdOption_Click(0);

    ASSERT_EQ(reports->calls.size(), 1u) << prompts->last().toStdString();
    const reportcalls::ReportCall &call = reports->calls[0];
    EXPECT_EQ(call.title, QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
    EXPECT_TRUE(call.modal);
    ASSERT_EQ(call.values.size(), 19);
    EXPECT_EQ(call.values[18].toString(), QStringLiteral("D"));
    // The chosen exam, FBS, is not urgent, but CBC in the same send is, and the form as a whole is
    // headed STAT. The rows checked below still carry Y for CBC and N for FBS.
    EXPECT_EQ(call.values[11].toString(), QStringLiteral("STAT"));
    EXPECT_EQ(call.values[12].toString(), QStringLiteral("Transplant"));
    EXPECT_EQ(call.values[14].toString(), QStringLiteral("REYES, ANA")) << "the request's doctor";
    EXPECT_EQ(call.values[15].toString(), QStringLiteral("In-Patient"));
    EXPECT_EQ(call.values[16].toString(), QStringLiteral("N002"));

    // The eleventh report value is the send id under which the reprint's rows were written.
    // Ordering by RowID gives the exams as they were sent, CBC and then FBS.
    const db::Recordset rows = conn().query(QStringLiteral(
        "SELECT LabExamID, Stat, BuildUserID, RequestUserID FROM LABORATORY..tbLabRequestForm WHERE SendID = ? ORDER BY RowID"),
        {call.values[10]});
    ASSERT_EQ(rows.rowCount(), 2) << "the chosen exam's whole send, not the other send";
    EXPECT_EQ(rows.textAt(0, QStringLiteral("Stat")), QStringLiteral("Y"));
    EXPECT_EQ(rows.textAt(1, QStringLiteral("Stat")), QStringLiteral("N"));
    // The reprint's rows name both people: the one who had the form built again and the one who
    // made the request.
    EXPECT_EQ(rows.textAt(1, QStringLiteral("BuildUserID")), QStringLiteral("N002"));
    EXPECT_EQ(rows.textAt(1, QStringLiteral("RequestUserID")), QStringLiteral("N001"));
    const QString printed = ReportText(call.path, call.values);
    EXPECT_TRUE(printed.contains(QStringLiteral("REPRINTED COPY")));
    // The blanks around the code keep the letters from matching inside a longer word.
    EXPECT_FALSE(printed.contains(QStringLiteral(" UA "))) << printed.toStdString();
}

// A revoked request is no longer listed; one another workstation revokes
// while the nurse types her code is not printed with its send: the reprint
// says so and the list shows what stands, which then reprints alone.
TEST_F(ReprintTest, ARequestRevokedWhileValidatingIsNotReprinted)
{
    send({{"CBC", "N"}, {"FBS", "N"}, {"UA", "N"}}, QStringLiteral("REYES, ANA"));
    reports->calls.clear();
    // Takes the connection as a parameter, so the same change can come from this workstation or
    // from another one.
    const auto revoke = [](db::Connection &on, const char *code) {
        on.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R', RevokeBy = 'N003' "
                                  "WHERE IDNum = '400101' AND RevenueID = 'LB' AND ItemID = ?"),
                   {QString::fromLatin1(code)});
    };
    revoke(conn(), "UA");
    frmReprintLabForm window;
    window.PxName = QStringLiteral("DELA CRUZ, MARIA");
    window.SetIDNum = QStringLiteral("400101");
    window.Form_Load();
    EXPECT_EQ(rowOf(window, QStringLiteral("UA")), -1) << "revoked before the list was read";
    const QString cbcRequest =
        scalar(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseCommunicationFile WHERE IDNum = '400101' AND ItemID = 'CBC'"))
            .toString();
    window.mshflexLabList->setRow(rowOf(window, QStringLiteral("FBS")));
    validations->next(QStringLiteral("N002"));
    // The other workstation's change falls between choosing the exam and printing it: the list
    // still shows CBC, but its request is revoked by the time the code has been given.
    validations->whileShown = [&] {
        validations->whileShown = nullptr;   // once
        revoke(*database->open(), "CBC");
    };
    window.cmdOption_Click(0);
    // The nurse chose FBS, yet the message is about CBC, because the reprint covers the whole send
    // and so checks each of its requests.
    EXPECT_EQ(prompts->texts(), QStringList{"The laboratory request " + cbcRequest + " (CBC) was revoked meanwhile on another "
                                            "workstation by " + EmployeeLastName("N003") + ". The window now shows it."});
    EXPECT_TRUE(reports->calls.empty());
    // Rows from the original send exist already, so the count is limited to those built under the
    // reprinting nurse's code.
    EXPECT_EQ(count(QStringLiteral("LABORATORY..tbLabRequestForm WHERE BuildUserID = 'N002'")), 0) << "no form rows written";
    EXPECT_EQ(rowOf(window, QStringLiteral("CBC")), -1) << "the list shows what stands";

    // What stands of the send reprints: FBS alone.
    window.mshflexLabList->setRow(rowOf(window, QStringLiteral("FBS")));
    validations->next(QStringLiteral("N002"));
    window.cmdOption_Click(0);
    ASSERT_EQ(reports->calls.size(), 1u) << prompts->texts().join('|').toStdString();
    // Three exams were sent and two of them, UA and CBC, are revoked, which leaves one row.
    EXPECT_EQ(count(QStringLiteral("LABORATORY..tbLabRequestForm WHERE SendID = ?"), {reports->calls[0].values[10]}), 1);
}

TEST_F(ReprintTest, APatientWithoutLaboratoryRequestsHasNothingToReprint)
{
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE RevenueID = 'LB'"));
    frmReprintLabForm window;
    window.SetIDNum = QStringLiteral("400101");
    window.Form_Load();
    EXPECT_FALSE(window.mshflexLabList->isEnabled());
    window.cmdOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("No laboratory exams was selected."));
    // The command is refused before any employee code is asked for.
    EXPECT_EQ(validations->asked, 0);
}

// --- cash assessment ---------------------------------------------------------

class CashAssessmentTest : public orderstest::DemoMotherTest {
protected:
    void TearDown() override
    {
        // The opener is shared by the whole program and the test's version refers to local
        // variables, so it must not outlive the test.
        cashAssessmentOpener() = nullptr;
        DemoMotherTest::TearDown();
    }
    FakeChart chart;
};

TEST_F(CashAssessmentTest, TheChecksFollowTheStayAndTheHospitalsSwitch)
{
    // A null refusal means that the assessment has to open.
    struct Case { const char *what; const char *idNum; const char *arrange; bool forAll; const char *refusal; };
    // The cases share one database and each change stays for those after it. "SELECT 1" changes
    // nothing, so the third case still has OkeyDR = 1 and the last still has RateType H: both were
    // refused a case earlier and now open because of the switch alone.
    const Case cases[] = {
        {"admission under cash basis", "400101", "UPDATE PATIENT_DATA..tbPatient2 SET OkeyDR = 0 WHERE IDNum = '400101'", false, nullptr},
        {"admission charged to its account", "400101", "UPDATE PATIENT_DATA..tbPatient2 SET OkeyDR = 1 WHERE IDNum = '400101'", false,
         "The patient's account has not been placed under cash basis \r\n for ( DR Charges ). Please use the Post Charges Option to enter charges."},
        {"every patient assessed", "400101", "SELECT 1", true, nullptr},
        {"cash visit", "400202B", "SELECT 1", false, nullptr},
        {"HMO visit", "400202B", "UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'H' WHERE IDNum = '400202B'", false,
         "The patient's OPD registration is tag as OPD Charge. \r\n Please use the Post Charges Option to enter charges."},
        {"HMO visit, every patient assessed", "400202B", "SELECT 1", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QString::fromLatin1(c.arrange));
        // Removes the switch an earlier case may have set, so that a case without it really runs
        // without it.
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'DREnableCashAssessmentForAll'"));
        if (c.forAll)
            conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DREnableCashAssessmentForAll', '1', '1')"));
        Parameters().LoadParameters();
        // Set to false so that the check after the command proves that the command turns it on,
        // also when it refuses to open.
        session().AllowReportPrint = false;
        prompts->clear();
        chart.shown.txtId = QString::fromLatin1(c.idNum);
        chart.shown.txtPatient = QStringLiteral("DELA CRUZ, MARIA");
        // Stays empty unless the opener is called, which is how a refusal is told from an opening.
        std::optional<CashAssessmentOpening> opened;
        cashAssessmentOpener() = [&](const CashAssessmentOpening &o) { opened = o; };
        OpenCashAssessment(chart);

        EXPECT_TRUE(session().AllowReportPrint);
        if (c.refusal) {
            EXPECT_EQ(prompts->last(), QString::fromLatin1(c.refusal));
            EXPECT_FALSE(opened);
            continue;
        }
        ASSERT_TRUE(opened) << prompts->last().toStdString();
        EXPECT_EQ(opened->caption, QStringLiteral("Cash Assessment Entry"));
        EXPECT_EQ(opened->departmentCode, QStringLiteral("DR"));
        EXPECT_FALSE(opened->departments.isEmpty());
        // Must hold before the first box is read below; each box is a pair of field name and text
        // taken from the chart.
        ASSERT_EQ(opened->headerBoxes.size(), 16);
        EXPECT_EQ(opened->headerBoxes[0], std::make_pair(QStringLiteral("txtPatient"), QStringLiteral("DELA CRUZ, MARIA")));
    }
}

TEST_F(CashAssessmentTest, TheChartButtonNeedsRight9)
{
    ChartExtensions extensions;
    registerCashAssessmentCommand(extensions);
    // The rights are numbers between bars, so this leaves the nurse with right 1 and without 9.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|' WHERE EmployeeID = 'N001'"));
    // The command is run through the chart's action 7, where the registration above put it, and
    // not by a direct call.
    extensions.actions[7](chart);
    EXPECT_EQ(prompts->last(), QStringLiteral("Sorry, you don't have access right for Assessment Entry!"));
}

}   // namespace
