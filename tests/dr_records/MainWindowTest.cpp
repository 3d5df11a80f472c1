// What the main window reaches of the delivery-room records: the labor
// alert, the labor command and the patient index commands.

#include "DrTestSupport.h"

#include "dr_records/frmPatientIndex.h"
#include "platform/ui/FlexGrid.h"
#include "shell/mdiDRMenu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class MainWindowRecordsTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
    }
    drtest::RecordComponents components;
};

TEST_F(MainWindowRecordsTest, TheLaborAlertFollowsTheMothersInLabor)
{
    mdiDRMenu menu;
    menu.tmrLabor_Timer();
    EXPECT_FALSE(menu.cmdLabor->isHidden());
    EXPECT_TRUE(menu.tmrButton->isActive());

    // Revoked mothers no longer count.
    conn().execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET IDNUM = CONCAT('X', IDNUM) "
                                  "WHERE IDNUM IN ('600011', '600012')"));
    menu.cmdCommunication->hide();
    menu.tmrLabor_Timer();
    EXPECT_TRUE(menu.cmdLabor->isHidden());
    EXPECT_FALSE(menu.tmrButton->isActive());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(MainWindowRecordsTest, TheCommandsOpenTheRecordWindows)
{
    mdiDRMenu menu;
    patient() = PatientContext{};
    menu.mnuLabor_Click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});

    patient().HospNum = QStringLiteral("600003");
    patient().IDNum = QStringLiteral("600013");
    for (int mode : {0, 1}) {
        int shownMode = -1;
        QString hospNum;
        int rows = 0;
        testsupport::onNextModal([&](QWidget *modal) {
            auto *index = qobject_cast<frmPatientIndex *>(modal);
            ASSERT_NE(index, nullptr);
            shownMode = index->Mode();
            hospNum = index->txtHospNum->text();
            rows = index->grdAdmissionList->Rows();
            index->cmdClose_Click();
        });
        if (mode == 0)
            menu.mnuDeliveryList_Click();
        else
            menu.mnuClinical_Click();
        EXPECT_EQ(shownMode, mode);
        EXPECT_EQ(hospNum, QStringLiteral("600003"));
        EXPECT_EQ(rows, 2);   // her cesarean section
    }
}

} // namespace
