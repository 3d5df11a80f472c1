/*
 * Follows a nurse from the station's list into one mother's chart and on to the revoke of a
 * request. The steps build on one another: the row set in the list decides whose chart opens, and
 * the row set in the pending list decides which request the double-click revokes. The outcome is
 * checked in the stored request and in the list on screen.
 */
#include "support/Dialogs.h"
#include "support/chart/ChartFixtures.h"

#include "chart/RequestStatusPage.h"
#include "services/access/frmTransaction_UserValidation.h"

#include <QLabel>

// The demo hospital's mothers, as a nurse meets them after logging in.
class DemoChartTest : public testsupport::DemoStationTest {};

TEST_F(DemoChartTest, TheStationsMothersAndTheRevokeOfARequest)
{
    frmSearch &list = ui::window<frmSearch>();
    ui::FlexGrid *grid = list.mshflexList;
    const int cash = grid->findRow(frmSearch::ColIDNum, "400103");
    const int billed = grid->findRow(frmSearch::ColIDNum, "400102");
    const int mother = grid->findRow(frmSearch::ColIDNum, "400101");
    // findRow gives -1 for a number that is not listed and row 0 is the heading, so only a row
    // above 0 is a real admission.
    ASSERT_GT(cash, 0);
    ASSERT_GT(billed, 0);
    ASSERT_GT(mother, 0);
    EXPECT_EQ(grid->findRow(frmSearch::ColIDNum, "400108"), -1);   // in the OB ward
    EXPECT_EQ(grid->cellForeColor(cash, frmSearch::ColName), frmSearch::CashBasisColor);
    EXPECT_EQ(grid->cellForeColor(billed, frmSearch::ColName), frmSearch::BilledColor);
    grid->setRow(cash);
    EXPECT_EQ(list.lblLegend[1]->text(), "CASH BASIS: SETTLE THE DEPOSIT AT BILLING BEFORE DR CHARGES.");

    grid->setRow(mother);
    ASSERT_TRUE(list.mshflexList_Click());
    list.mshflexList_DblClick();
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    EXPECT_EQ(chart.txtPatient->text(), "DELA ROSA, MARICEL BAUTISTA");
    EXPECT_EQ(chart.lblPhilhealth[1]->text(), " PHIC-MEMBER");
    EXPECT_EQ(chart.txtAdiet->text(), "SOFT DIET");
    EXPECT_EQ(chart.txtPxAccount->text(), "PERSONAL");

    // Revoking the pending ultrasound through the validation dialog, with the
    // reason the hospital asks for.
    ui::FlexGrid *pending = chart.requestList(1);
    const int row = pending->findRow(pending->Cols() - 1, "40000002");
    ASSERT_GT(row, 0);
    pending->setRow(row);
    // The handler is set before the double-click, since the modal dialog holds up the code that
    // opened it until it is answered.
    testsupport::onNextModal([](QWidget *w) {
        auto *dialog = qobject_cast<frmTransaction_UserValidation *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->PostOrCancel(), 1);
        testsupport::signValidation("N001", "nurse1", "WRONG PATIENT")(dialog);
    });
    chart.requestStatus()->mshflexProcessed_DblClick(1);
    EXPECT_EQ(scalar("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE RequestNum = '40000002'").toString(), "R");
    EXPECT_EQ(scalar("SELECT RevokeRemarks FROM STATION..tbNurseCommunicationFile WHERE RequestNum = '40000002'").toString(),
              "WRONG PATIENT");
    // The request's record stays in the table with status R; only its row leaves the pending list.
    EXPECT_EQ(pending->findRow(pending->Cols() - 1, "40000002"), -1);
}
