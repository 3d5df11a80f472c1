#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/profile/ProfilePage.h"
#include "platform/ui/FlexGrid.h"
#include "services/ProgramState.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QPlainTextEdit>

// The demo hospital's mothers show their profiles and notes.
class DemoPagesTest : public testsupport::DemoStationTest {};

TEST_F(DemoPagesTest, DemoMotherHasAProfileAndNotes)
{
    patient().HospNum = QStringLiteral("400001");
    patient().IDNum = QStringLiteral("400101");
    patient().PatientType = QStringLiteral("I");
    patient().PatientName = QStringLiteral("DELA ROSA, MARICEL BAUTISTA");

    ProfilePage profile;
    profile.Get_PatientProfile();
    EXPECT_TRUE(profile.chkAllergy[2]->isChecked());   // "Shrimps"
    EXPECT_TRUE(profile.chkAllergy[7]->isChecked());   // "Penicillin"
    EXPECT_TRUE(profile.chkPH[11]->isChecked());       // "Asthma"
    EXPECT_TRUE(profile.chkFH[4]->isChecked());        // "Diabetes"
    EXPECT_FALSE(profile.txtSkin->toPlainText().isEmpty());

    NurseNotesPage notes;
    notes.Get_NurseNotes();
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), 4);
    EXPECT_EQ(notes.mshflexPrevNotes->TextMatrix(1, 2), "2PM-10PM") << "newest first";
}
