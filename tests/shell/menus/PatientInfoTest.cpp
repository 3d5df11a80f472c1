// The patient information window (frmInfo): the patient chosen in the list.

#include "support/TestSupport.h"

#include "chart/ChartComponents.h"
#include "chart/frmSearch.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "shell/frmInfo.h"
#include "wider/clsPatientSearch.h"

#include <QLabel>
#include <QRadioButton>

using namespace testsupport;

namespace {


// Checks that the information window fills its labels from the row of the patient list remembered
// in the program-wide patient().ListRow. Each test opens the list or leaves it closed, sets that
// row, then calls Form_Load and reads the labels. The row must be set before Form_Load, and
// without a usable row the labels stay blank.
class PatientInfo : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        LoadHospitalSettings();
        LoadServerDate();
    }
    // The list's row of `idNum`, remembered as the chosen row.
    int choose(frmSearch &list, const QString &idNum)
    {
        const int row = list.mshflexList->findRow(frmSearch::ColIDNum, idNum);
        // Row 0 is the header, so a found patient is above it. EXPECT does not stop the test: a
        // failed search still stores its row.
        EXPECT_GT(row, 0) << idNum.toStdString() << " is not on the list";
        patient().ListRow = row;
        return row;
    }
    // Label 0 holds the hospital number, 1 the admission or visit number, 2 the admission time, 3
    // the room.
    QString info(frmInfo &w, int i) { return w.lblInfo[i]->text(); }
};

TEST_F(PatientInfo, ShowsTheChosenAdmission)
{
    frmSearch &list = ui::window<frmSearch>();
    choose(list, QStringLiteral("400104"));
    // Another admission held by the component must not lend its room.
    ASSERT_TRUE(chart::patientSearch().ValidateAdmission(QStringLiteral("400101")));

    frmInfo w;
    // These captions and the font must be there before Form_Load runs.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Patient Information"));
    EXPECT_EQ(w.lblHopital[2]->text(), QStringLiteral("Admission Date "));
    EXPECT_EQ(w.lblPatient->font().family(), QStringLiteral("Courier New"));
    w.Form_Load();
    EXPECT_EQ(info(w, 0), QStringLiteral("400004"));
    EXPECT_EQ(info(w, 1), QStringLiteral("400104"));
    EXPECT_FALSE(w.lblPatient->text().isEmpty());
    // With a server date of 10 March this expects 03/08 at 03:20:00 AM.
    const QDateTime admitted = QDateTime(session().ServerDate.date().addDays(-2), QTime(3, 20));
    EXPECT_EQ(info(w, 2), admitted.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
    EXPECT_TRUE(info(w, 2).endsWith(QStringLiteral(":00 AM")));
    EXPECT_EQ(info(w, 3), QStringLiteral("DR-04"));
}

TEST_F(PatientInfo, AVisitShowsEROPDAsItsRoom)
{
    frmSearch &list = ui::window<frmSearch>();
    list.optPatientType[1]->setChecked(true);
    list.optPatientType_Click(1);
    ASSERT_TRUE(list.mshflexList->isDataRow(1));
    const QString visit = list.mshflexList->TextMatrix(1, frmSearch::ColIDNum);
    // The B suffix proves the list switched from admissions to visits.
    ASSERT_TRUE(visit.endsWith(QLatin1Char('B'))) << visit.toStdString();
    choose(list, visit);

    frmInfo w;
    w.Form_Load();
    EXPECT_EQ(info(w, 1), visit);
    EXPECT_EQ(info(w, 0), list.mshflexList->TextMatrix(1, frmSearch::ColHospNum));
    EXPECT_EQ(info(w, 3), QStringLiteral("ER/OPD"));
}

TEST_F(PatientInfo, NoListOrNoRowLeavesTheWindowEmpty)
{
    patient().ListRow = 1;
    frmInfo w;
    w.Form_Load();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(info(w, i).isEmpty()) << i;

    frmSearch &list = ui::window<frmSearch>();
    // Past the end: a list of 10 rows gives 15, while its last index is 9.
    patient().ListRow = list.mshflexList->Rows() + 5;
    w.Form_Load();
    EXPECT_TRUE(info(w, 1).isEmpty());
}

} // namespace
