// The posted-items list: what was issued, returned and revoked with its
// four totals, the senior flag, and the reprint of a return's credit memo.

#include "ReturnFixture.h"

#include "ward_requests/frmListPosted.h"

#include <QCheckBox>
#include <QPushButton>

using namespace wardtest;
using namespace wardrequests;

namespace {

// The tests change the posted data in the database, then open the list and read its labels, rows
// and buttons. The base fixture has already issued medicines for 250.00 and 760.00 and supplies
// for 135.00 to visit 400101, and the expected totals build on those sums. openList sets the mode
// and the visit before it shows the window, while context carries the visit, user and reason that
// postReturns takes. A window is unloaded before the next one opens, so the second reading comes
// from a list opened after the new postings.
class PostedList : public ReturnTest {
protected:
    frmListPosted &openList(bool supplies = false, const QString &idNum = QStringLiteral("400101"))
    {
        frmListPosted &window = ui::window<frmListPosted>();
        window.isCSRMode = supplies;
        window.IDNum = idNum;
        window.show();
        return window;
    }
    // The list row whose transaction is `kind`; 0 when none.
    static int rowOf(frmListPosted &window, const QString &kind)
    {
        // Row 0 holds the headings, so the search starts at 1 and 0 is free to mean "not found".
        for (int r = 1; r < window.flexMSHList->Rows(); ++r)
            if (window.flexMSHList->TextMatrix(r, frmListPosted::ColTransaction) == kind)
                return r;
        return 0;
    }
    ReturnContext context()
    {
        ReturnContext c;
        c.idNum = QStringLiteral("400101");
        c.hospNum = QStringLiteral("400001");
        c.userCode = QStringLiteral("N002");
        c.remarks = QStringLiteral("SPOILED");
        c.serverDate = QDateTime::currentDateTime();
        return c;
    }
};

}   // namespace

TEST_F(PostedList, TheTotalsFollowIssuesReturnsAndRevokedIssues)
{
    frmListPosted &before = openList();
    EXPECT_EQ(before.windowTitle(), QStringLiteral("List of Posted Medicines"));
    EXPECT_EQ(before.lblTotalPosted->text(), QStringLiteral("1,010.00"));
    EXPECT_EQ(before.lblTotalReturn->text(), QStringLiteral("0.00"));
    EXPECT_EQ(before.lblTotal->text(), QStringLiteral("1,010.00"));
    EXPECT_FALSE(before.cmdPrint->isEnabled());
    ui::unload<frmListPosted>();

    postReturns(conn(), drug, {{"C900D", "10001", "OXYTOCIN", "5", "2", "120", "100"}}, context());
    // A revoked issue is one more stock row for the same slip and item, with quantity and amount
    // negative. One of the two cefazolin goes back at 760 / 2 = 380; the posted total stays at
    // 1,010.00 and the sum shows as a positive adjustment.
    issue(QStringLiteral("C900D"), QStringLiteral("10004"), -1, -380, QStringLiteral("20"), QStringLiteral("PH"));
    frmListPosted &after = openList();
    EXPECT_EQ(after.lblTotalPosted->text(), QStringLiteral("1,010.00"));
    EXPECT_EQ(after.lblTotalReturn->text(), QStringLiteral("100.00"));
    EXPECT_EQ(after.lblAdjusted->text(), QStringLiteral("380.00"));
    // 1,010.00 posted - 100.00 returned - 380.00 revoked = 530.00.
    EXPECT_EQ(after.lblTotal->text(), QStringLiteral("530.00"));
    ui::unload<frmListPosted>();

    frmListPosted &supplies = openList(true);
    EXPECT_EQ(supplies.windowTitle(), QStringLiteral("List of Posted Supplies"));
    EXPECT_EQ(supplies.lblTotalPosted->text(), QStringLiteral("135.00"));
}

TEST_F(PostedList, ReprintingAReturnPrintsTheRowsTheFirstPrintRead)
{
    const QString memo = postReturns(conn(), drug, {{"C900D", "10001", "OXYTOCIN", "5", "2", "120", "100"}}, context());
    // GROUP_CONCAT folds the memo's rows into one string, so the comparison after the reprint
    // notices a changed, added or missing row.
    const QString firstLines = scalar(QStringLiteral("SELECT GROUP_CONCAT(Description || '|' || Quantity || '|' || Amount) "
                                                     "FROM INVENTORY..tbInvCreditMemo WHERE RefNum = ?"),
                                      {memo}).toString();
    frmListPosted &window = openList();
    const int row = rowOf(window, QStringLiteral("Returned"));
    ASSERT_GT(row, 0);
    window.flexMSHList->setRow(row);
    // The row has to be current before the handler runs, because the call itself names no row.
    window.flexMSHList_Click();
    ASSERT_TRUE(window.cmdPrint->isEnabled());
    window.cmdPrint->click();
    ASSERT_EQ(reports->calls.size(), 1u) << prompts->texts().join('|').toStdString();
    const reportcalls::ReportCall &slip = reports->calls.back();
    EXPECT_EQ(slip.fileName(), QStringLiteral("CMSlip.rpt"));
    EXPECT_EQ(slip.values.at(7).toString(), memo);
    EXPECT_EQ(slip.values.at(10).toString(), QStringLiteral("SPOILED"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(Description || '|' || Quantity || '|' || Amount) "
                                    "FROM INVENTORY..tbInvCreditMemo WHERE RefNum = ?"),
                     {memo}).toString(),
              firstLines);

    // An issue's row reprints nothing.
    window.flexMSHList->setRow(rowOf(window, QStringLiteral("ISSUED")));
    window.flexMSHList_Click();
    EXPECT_FALSE(window.cmdPrint->isEnabled());
}

TEST_F(PostedList, AnUnknownVisitIsSaidAndTheSeniorFlagOnlyShows)
{
    openList(false, QStringLiteral("999999"));
    EXPECT_TRUE(prompts->contains(QStringLiteral("Patient number not found.")));
    ui::unload<frmListPosted>();

    // The flag comes from the patient record, so it is set before the list opens.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET PharmaSeniorDiscounted = 1 WHERE IDNum = '400101'"));
    frmListPosted &window = openList();
    EXPECT_TRUE(window.chkSenior->isChecked());
    EXPECT_FALSE(window.chkSenior->isEnabled());
}
