// The demo hospital's mother shows her notes; the page works with the real
// validation dialog and report preview.

#include "support/Dialogs.h"
#include "support/GridClicks.h"
#include "support/chart/ChartFixtures.h"

#include "chart/pages/notes/NurseNotesPage.h"
#include "platform/ui/FlexGrid.h"
#include "services/Reports.h"

#include <QPlainTextEdit>
#include <QPushButton>

// Runs on the notes that the demo data already holds. SetUp chooses the mother in the shared
// patient record before a page exists, since the page takes its patient from there.
class NurseNotesDemoTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        patient().HospNum = QStringLiteral("400001");
        patient().IDNum = QStringLiteral("400101");
        // The page enables Save while typing for an in-patient; with an out-patient's type the
        // saving test below couldn't click it.
        patient().PatientType = QStringLiteral("I");
        patient().PatientName = QStringLiteral("DELA ROSA, MARICEL BAUTISTA");
    }
};

TEST_F(NurseNotesDemoTest, DemoMotherHasNotesAndVitalSigns)
{
    CurrentPatientChart chart;
    NurseNotesPage notes(chart);
    notes.Get_NurseNotes();
    // Four rows are the heading and three notes; row 1 is the first note.
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), 4);
    EXPECT_EQ(notes.mshflexPrevNotes->TextMatrix(1, 2), "2PM-10PM") << "newest first";

    EXPECT_EQ(count("STATION..tbNurseVitalSigns WHERE IDNum = '400104' AND ProtocolNum = 2"), 2);
}

// The note must carry the user who signs the dialog, N002, and the real dialog has to deliver that
// number to the page.
TEST_F(NurseNotesDemoTest, NoteIsSavedForTheNurseWhoSignsTheValidationDialog)
{
    CurrentPatientChart chart;
    NurseNotesPage notes(chart);
    notes.Get_NurseNotes();
    notes.txtNotesEntry->setPlainText(QStringLiteral("Checked by the second nurse."));
    // Set before the click, as the dialog opens and is answered within it.
    testsupport::answerModals({testsupport::signValidation(QStringLiteral("N002"), QStringLiteral("nurse2"))});
    notes.cmdSaveNotes[0]->click();

    EXPECT_EQ(scalar("SELECT UserID FROM STATION..tbNurseNotes WHERE Notes = 'Checked by the second nurse.'").toString(), "N002");
    // The text after << is evaluated only when the check fails, so last() isn't called on an empty
    // list.
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

// The grid has a current row even when nobody clicked. Delete must go by the click, not by that
// row, or it would remove the newest note.
TEST_F(NurseNotesDemoTest, DeleteWithNoNoteClickedDeletesNothing)
{
    CurrentPatientChart chart;
    NurseNotesPage notes(chart);
    notes.Get_NurseNotes();
    // Turns to the page of the notebook that holds the list, so that later clicks reach a visible
    // grid.
    notes.SSNotebookNotes->setCurrentIndex(1);
    ASSERT_EQ(notes.mshflexPrevNotes->Rows(), 4);
    const int before = count("STATION..tbNurseNotes WHERE IDNum = '400101'");

    // The list's cursor rests on the newest note, Reyes' or anybody's: not a choice.
    notes.cmdDeleteNote->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Please click the note to delete first."});
    // The refusal comes before the validation: nobody signs for a delete that can't happen.
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(count("STATION..tbNurseNotes WHERE IDNum = '400101'"), before);
    EXPECT_EQ(count("STATION..tbStationLogs WHERE Remarks LIKE 'DELETED NURSE NOTES:%'"), 0);

    // A click on the headings chooses no note either.
    prompts->clear();
    // Row 0 is the heading row.
    testsupport::clickGridRow(*notes.mshflexPrevNotes, 0, 3);
    notes.cmdDeleteNote->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Please click the note to delete first."});
    EXPECT_EQ(count("STATION..tbNurseNotes WHERE IDNum = '400101'"), before);
}

// After a delete the list is loaded again and its cursor rests on some other note. The choice must
// be gone by then, or a second click on Delete would take that one too.
TEST_F(NurseNotesDemoTest, TheDeletedNotesTextReachesTheStationLogAndTheNextLoadChoosesNothing)
{
    CurrentPatientChart chart;
    NurseNotesPage notes(chart);
    notes.Get_NurseNotes();
    notes.SSNotebookNotes->setCurrentIndex(1);
    // Column 4 holds the author's user number and column 5 the note's own number.
    const int row = notes.mshflexPrevNotes->findRow(4, QStringLiteral("N002"));
    ASSERT_GT(row, 0);
    // Number and text are read now, since the row and the note are gone after the delete.
    const QString transNum = notes.mshflexPrevNotes->TextMatrix(row, 5);
    const QString text = scalar("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?", {transNum}).toString();

    testsupport::clickGridRow(*notes.mshflexPrevNotes, row);
    EXPECT_EQ(notes.txtPrevNotes->toPlainText(), text);
    // N001 may delete a note of N002; the author isn't asked for.
    validations->always(QStringLiteral("N001"));
    notes.cmdDeleteNote->click();

    EXPECT_EQ(count("STATION..tbNurseNotes WHERE TransNum = ?", {transNum}), 0);
    EXPECT_EQ(scalar("SELECT Remarks FROM STATION..tbStationLogs WHERE Remarks LIKE 'DELETED NURSE NOTES:%'").toString(),
              "DELETED NURSE NOTES: " + text);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();

    // Reloaded: the two notes left stay until one is clicked again.
    ASSERT_EQ(notes.mshflexPrevNotes->Rows(), 3);
    notes.cmdDeleteNote->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Please click the note to delete first."});
    EXPECT_EQ(count("STATION..tbNurseNotes WHERE IDNum = '400101'"), 2);
}

// Runs the real report and preview; the page test checks the values passed, this one that a viewer
// results.
TEST_F(NurseNotesDemoTest, AllNotesOpenInAPreview)
{
    CurrentPatientChart chart;
    NurseNotesPage notes(chart);
    notes.Get_NurseNotes();
    notes.cmdPrintAll->click();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_NE(lastReportViewer(), nullptr);
}
