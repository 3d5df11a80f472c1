// The request gates: their order and their words, per department.

#include "orders/RequestGates.h"
#include "chart/ChartContext.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"

#include "orders/OrdersFixture.h"

using namespace orders;
using namespace testsupport;

namespace {

// Checks which requests are refused for the demo mother, and with which words. Each test first
// puts the database or the hospital settings into the state that should block, then asks the gates
// for a caller and a department and reads the recorded prompts. A refusal shows one prompt and
// stops there, so the prompt also tells which gate came first. The two constants hold the parts
// that the cash-basis messages share.
const QString CashBasis = QStringLiteral("The patient's account has been placed under cash basis ");
const QString AdviseWithStop = QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions.");

// Starts each test from the demo admission with an open account; the tests add only the obstacle
// they are about.
class RequestGatesTest : public orderstest::DemoMotherTest {
protected:
    // Builds the gates anew for each call, so a change made in the database or the settings
    // between two calls is taken into account. True means that the request may go on.
    bool gates(GateCaller caller, const QString &dept) { return bool(RequestGates(caller, dept, header, chosenPatient())); }
    // The flag is a column name and is put into the statement as text. Zero in it stands for cash
    // basis, and each department has its own column.
    void placeUnderCashBasis(const char *flag)
    {
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET %1 = 0 WHERE IDNum = '400101'").arg(QLatin1String(flag)));
    }
};

TEST_F(RequestGatesTest, AnOpenAccountPassesEveryDepartment)
{
    // The list ends in "ZZ", a code without a message of its own in these tests, which must pass
    // like the others. All go through the same caller and none may leave a prompt.
    for (const char *dept : {"LB", "XR", "US", "PT", "CT", "PA", "AU", "NU", "HS", "MI", "WC", "NE", "ZZ"})
        EXPECT_TRUE(gates(GateCaller::OtherDepartments, QString::fromLatin1(dept))) << dept << prompts->last().toStdString();
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(RequestGatesTest, TheUserRightIsCheckedBeforeTheClosedAccount)
{
    // Both obstacles are set, the missing right and the closed account, so the prompts show which
    // one is looked at first.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|2|3' WHERE EmployeeID = 'N001'"));
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '400101'"));
    EXPECT_FALSE(gates(GateCaller::ChartList, QStringLiteral("LB")));
    EXPECT_FALSE(gates(GateCaller::ChartList, QStringLiteral("XR")));
    EXPECT_FALSE(gates(GateCaller::OtherDepartments, QStringLiteral("CT")));
    // Three refusals give exactly three texts and none speaks of the closed account. Laboratory
    // and X-ray are named in theirs; CT, asked through the other departments, gets the general
    // wording.
    EXPECT_EQ(prompts->texts(), (QStringList{QStringLiteral("Sorry, you don't have access right to Request Laboratory Exams!"),
                                             QStringLiteral("Sorry, you don't have access right to Request Xray Exams!"),
                                             QStringLiteral("Sorry, you don't have access right to request exams!")}));
}

TEST_F(RequestGatesTest, AClosedAccountShowsOnlyItsOwnWarning)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '400101'"));
    EXPECT_FALSE(gates(GateCaller::ChartList, QStringLiteral("LB")));
    // One prompt and no more: a closed account ends the checks before a later gate can add its own
    // message.
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("The patient's account has already been closed. ")));
}

TEST_F(RequestGatesTest, AClearedDepartmentIsRefusedEvenWhenItMayCharge)
{
    // The clearance is kept per admission and department. The account's cash-basis flags are left
    // alone, so the refusal can come only from this row.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) VALUES ('400101', 'CT', GETDATE())"));
    EXPECT_FALSE(gates(GateCaller::OtherDepartments, QStringLiteral("CT")));
    EXPECT_EQ(prompts->last(), QStringLiteral("Patient is already cleared by (CT-Scan  Department). If you have requests to make, "
                                              "notify the Billing staff immediately for further instructions."));
}

TEST_F(RequestGatesTest, AFinalDischargeOrderBlocksOnlyWhenTheHospitalSaysSo)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS) VALUES ('400101', 'F')"));
    // The discharge row stays the same for both calls and only the setting changes between them,
    // which shows that the row alone does not block.
    settings().NoRequestingAfterFinalNotice = false;
    EXPECT_TRUE(gates(GateCaller::ChartList, QStringLiteral("US")));
    settings().NoRequestingAfterFinalNotice = true;
    EXPECT_FALSE(gates(GateCaller::ChartList, QStringLiteral("US")));
    EXPECT_EQ(prompts->last(), QStringLiteral("Final discharge order was already sent for DELA CRUZ, MARIA.\r\n\r\n"
                                              "You have to revoke the discharge order to send additional requests."));
    // This refusal is shown as critical, so the icon is checked along with the words.
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Critical);
}

TEST_F(RequestGatesTest, CashBasisTextsFollowTheDepartmentAndTheCaller)
{
    // Two flags are cleared in one admission, one whose message names the Billing Officer and one
    // whose message names the Credit & Collection Officer.
    placeUnderCashBasis("OkeyLab");
    placeUnderCashBasis("OkeyAU");
    EXPECT_FALSE(gates(GateCaller::ChartList, QStringLiteral("LB")));
    EXPECT_EQ(prompts->last(), CashBasis + QStringLiteral("for ( Laboratory Charges ) by the Billing Officer. ") + AdviseWithStop);
    EXPECT_FALSE(gates(GateCaller::SearchButton, QStringLiteral("LB")));
    // The search button's message is the same but for the full stop at its end, which chopped(1)
    // takes off the expected text.
    EXPECT_EQ(prompts->last(), CashBasis + QStringLiteral("for ( Laboratory Charges ) by the Billing Officer. ") + AdviseWithStop.chopped(1));
    EXPECT_FALSE(gates(GateCaller::OtherDepartments, QStringLiteral("AU")));
    EXPECT_EQ(prompts->last(), CashBasis + QStringLiteral("for ( Audiometry Charges ) by the Credit & Collection Officer. "
                                                         "Please refer to Credit & Collection Department for further instructions."));
    // The X-ray flag was not touched, so cash basis for the laboratory and audiometry must not
    // stop an X-ray request.
    EXPECT_TRUE(gates(GateCaller::ChartList, QStringLiteral("XR")));
}

}   // namespace
