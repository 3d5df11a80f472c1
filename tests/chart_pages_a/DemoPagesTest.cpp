/*
 * Runs the profile and notes pages on their own, without a chart window, over the demo station's
 * data, and checks what they load, save and preview. The pages are handed no patient, so SetUp
 * fills the shared patient state before a test builds one and calls its Get_ method. Neither
 * validation nor reports are replaced here: a save goes through the dialog and a print opens a
 * viewer.
 */
#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/profile/ProfilePage.h"
#include "platform/ui/FlexGrid.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The demo hospital's mothers show their profiles and notes; the pages work
// with the real validation dialog and report previews.
class DemoPagesTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        patient().HospNum = QStringLiteral("400001");
        patient().IDNum = QStringLiteral("400101");
        patient().PatientType = QStringLiteral("I");
        patient().PatientName = QStringLiteral("DELA ROSA, MARICEL BAUTISTA");
    }
};

TEST_F(DemoPagesTest, DemoMotherHasAProfileAndNotes)
{
    ProfilePage profile;
    profile.Get_PatientProfile();
    EXPECT_TRUE(profile.chkAllergy[2]->isChecked());   // "Shrimps"
    EXPECT_TRUE(profile.chkAllergy[7]->isChecked());   // "Penicillin"
    EXPECT_TRUE(profile.chkPH[11]->isChecked());       // "Asthma"
    EXPECT_TRUE(profile.chkFH[4]->isChecked());        // "Diabetes"
    EXPECT_FALSE(profile.txtSkin->toPlainText().isEmpty());

    NurseNotesPage notes;
    notes.Get_NurseNotes();
    // Three notes and the heading row make 4.
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), 4);
    EXPECT_EQ(notes.mshflexPrevNotes->TextMatrix(1, 2), "2PM-10PM") << "newest first";

    // Asks the database directly, about another admission than the one chosen in SetUp; no page
    // takes part in this check.
    EXPECT_EQ(count("STATION..tbNurseVitalSigns WHERE IDNum = '400104' AND ProtocolNum = 2"), 2);
}

TEST_F(DemoPagesTest, NoteIsSavedForTheNurseWhoSignsTheValidationDialog)
{
    NurseNotesPage notes;
    notes.Get_NurseNotes();
    notes.txtNotesEntry->setPlainText(QStringLiteral("Checked by the second nurse."));
    // Must be set up before the click on save: the modal dialog holds that click until it is
    // closed, so nothing after it could fill in the boxes.
    testsupport::onNextModal([](QWidget *dialog) {
        testsupport::child<QLineEdit>(dialog, QStringLiteral("txtUserID"))->setText(QStringLiteral("N002"));
        testsupport::child<QLineEdit>(dialog, QStringLiteral("txtAccessCode"))->setText(QStringLiteral("nurse2"));
        testsupport::child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    notes.cmdSaveNotes[0]->click();

    // N002 can only have come from the dialog, since the test sets no user itself.
    EXPECT_EQ(scalar("SELECT UserID FROM STATION..tbNurseNotes WHERE Notes = 'Checked by the second nurse.'").toString(), "N002");
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(DemoPagesTest, AllNotesOpenInAPreview)
{
    NurseNotesPage notes;
    notes.Get_NurseNotes();
    notes.cmdPrintAll->click();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_NE(lastReportViewer(), nullptr);
}
