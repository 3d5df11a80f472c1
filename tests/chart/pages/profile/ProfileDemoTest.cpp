// The demo hospital's mother shows her profile.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/profile/ProfilePage.h"

#include <QCheckBox>
#include <QPlainTextEdit>

// Adds nothing of its own: the rows checked below come with the demo station of the base fixture.
class ProfileDemoTest : public testsupport::DemoStationTest {};

TEST_F(ProfileDemoTest, DemoMotherHasAProfile)
{
    // CurrentPatientChart takes no arguments, so these fields tell the page whose profile to load,
    // and they are filled in first.
    patient().HospNum = QStringLiteral("400001");
    patient().IDNum = QStringLiteral("400101");
    patient().PatientType = QStringLiteral("I");
    patient().PatientName = QStringLiteral("DELA ROSA, MARICEL BAUTISTA");
    CurrentPatientChart chart;
    ProfilePage profile(chart);
    profile.Get_PatientProfile();
    EXPECT_TRUE(profile.chkAllergy[2]->isChecked());   // "Shrimps"
    EXPECT_TRUE(profile.chkAllergy[7]->isChecked());   // "Penicillin"
    EXPECT_TRUE(profile.chkPH[11]->isChecked());       // "Asthma"
    EXPECT_TRUE(profile.chkFH[4]->isChecked());        // "Diabetes"
    // Checked only for being filled in, so the demo wording may change freely.
    EXPECT_FALSE(profile.txtSkin->toPlainText().isEmpty());
}
