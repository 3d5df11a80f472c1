// The demo hospital's mother shows her notes; the page works with the real
// validation dialog and report preview.

#include "support/Dialogs.h"
#include "support/chart/ChartFixtures.h"

#include "chart/pages/notes/NurseNotesPage.h"
#include "services/Reports.h"

#include <QPlainTextEdit>
#include <QPushButton>

class NurseNotesDemoTest : public testsupport::DemoStationTest {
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

TEST_F(NurseNotesDemoTest, DemoMotherHasNotesAndVitalSigns)
{
    CurrentPatientChart chart;
    NurseNotesPage notes(chart);
    notes.Get_NurseNotes();
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), 4);
    EXPECT_EQ(notes.mshflexPrevNotes->TextMatrix(1, 2), "2PM-10PM") << "newest first";

    EXPECT_EQ(count("STATION..tbNurseVitalSigns WHERE IDNum = '400104' AND ProtocolNum = 2"), 2);
}

TEST_F(NurseNotesDemoTest, NoteIsSavedForTheNurseWhoSignsTheValidationDialog)
{
    CurrentPatientChart chart;
    NurseNotesPage notes(chart);
    notes.Get_NurseNotes();
    notes.txtNotesEntry->setPlainText(QStringLiteral("Checked by the second nurse."));
    testsupport::answerModals({testsupport::signValidation(QStringLiteral("N002"), QStringLiteral("nurse2"))});
    notes.cmdSaveNotes[0]->click();

    EXPECT_EQ(scalar("SELECT UserID FROM STATION..tbNurseNotes WHERE Notes = 'Checked by the second nurse.'").toString(), "N002");
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(NurseNotesDemoTest, AllNotesOpenInAPreview)
{
    CurrentPatientChart chart;
    NurseNotesPage notes(chart);
    notes.Get_NurseNotes();
    notes.cmdPrintAll->click();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_NE(lastReportViewer(), nullptr);
}
