// What the main window's commands reach of the delivery-room records: the
// labor command and the patient index commands.

#include "support/Components.h"
#include "support/TestSupport.h"

#include "chart/frmSearch.h"
#include "dr_records/frmPatientIndex.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/mdiDRMenu.h"

#include <QLineEdit>

namespace {

class RecordCommandsTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
    }
    void TearDown() override
    {
        ui::unload<frmSearch>();
        DemoStationTest::TearDown();
    }

    // Runs a patient-index command and reports the index as it was shown.
    struct Shown {
        int mode = -1;
        QString hospNum;
        int rows = 0;
    };
    Shown runIndexCommand(mdiDRMenu &menu, int mode)
    {
        Shown shown;
        testsupport::onNextModal([&](QWidget *modal) {
            auto *index = qobject_cast<frmPatientIndex *>(modal);
            ASSERT_NE(index, nullptr);
            shown.mode = index->Mode();
            shown.hospNum = index->txtHospNum->text();
            shown.rows = index->grdAdmissionList->Rows();
            index->cmdClose_Click();
        });
        if (mode == 0)
            menu.mnuDeliveryList_Click();
        else
            menu.mnuClinical_Click();
        return shown;
    }

    testsupport::RegistryComponents components;
};

TEST_F(RecordCommandsTest, TheCommandsOpenTheRecordWindows)
{
    mdiDRMenu menu;
    patient() = PatientContext{};
    menu.mnuLabor_Click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});

    // The patient chosen in the list: her hospital number is read from the
    // list's row, so emptying the chosen-patient values (as the index does
    // when it opens a delivery record) does not lose her.
    frmSearch &list = ui::window<frmSearch>();
    const int row = list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("600013"));
    ASSERT_GT(row, 0);
    list.mshflexList->setRow(row);
    list.mshflexList_Click();
    ASSERT_EQ(patient().HospNum, QStringLiteral("600003"));
    for (int mode : {0, 1, 0}) {
        const Shown shown = runIndexCommand(menu, mode);
        EXPECT_EQ(shown.mode, mode);
        EXPECT_EQ(shown.hospNum, QStringLiteral("600003"));
        EXPECT_EQ(shown.rows, 2);   // her cesarean section
        patient().HospNum.clear();
        patient().IDNum.clear();
    }
}

TEST_F(RecordCommandsTest, WithoutAChosenListRowTheIndexOpensEmpty)
{
    mdiDRMenu menu;
    patient().HospNum = QStringLiteral("600003");   // not read: the list is not open
    EXPECT_TRUE(runIndexCommand(menu, 0).hospNum.isEmpty());

    ui::window<frmSearch>();
    patient().ListRow2 = 0;   // the list's header row: nobody chosen yet
    EXPECT_TRUE(runIndexCommand(menu, 1).hospNum.isEmpty());
}

} // namespace
