/*
 * Drives the notes page through its own buttons and lists and then reads the database, the prompts
 * and the recorded reports. A page works on the chosen patient: Get_NurseNotes loads the list and
 * the defaults, a click on a row chooses a note, and Edit, Update, Delete and Print Selection act
 * on that choice. In cmdSaveNotes, button 0 saves a new note, 1 starts a correction and 2 stores
 * it. Validations, answers and reports are faked, so they have to be queued before the click that
 * uses them. The writing tests also check that a refused or failed action leaves neither half a
 * record nor an open transaction.
 */
#include "support/FaultInjection.h"
#include "support/GridClicks.h"
#include "support/chart/ChartFixtures.h"

#include "chart/pages/notes/NurseNotesPage.h"
#include "platform/ui/FlexGrid.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using testsupport::ProcedureOverride;

// Helpers for the three things the tests need again and again: a stored note, the setting that
// allows corrections, and a chosen note.
class NurseNotesPageTest : public testsupport::AdmittedMotherTest {
protected:
    // Writes the note past the page, so a test can pick author and time freely, and returns its
    // number. The highest TransNum is the new note's, as numbers rise and nothing else inserts in
    // between.
    qlonglong addNote(const QString &user, const QString &text, const QString &when = QStringLiteral("2026-03-09 14:05:00"),
                      const QString &idNum = Admission)
    {
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, TransDate, Dayshift, Notes, UserID, StationID) "
                                      "VALUES (?, ?, '6AM-2PM', ?, ?, 'DR')"),
                       {idNum, when, text, user});
        return scalar(QStringLiteral("SELECT MAX(TransNum) FROM STATION..tbNurseNotes")).toLongLong();
    }

    // The setting is read into memory by LoadParameters, so the row alone would change nothing.
    // Call this before building the page. A second call in one test adds another row for the same
    // field, and the later value is expected to hold.
    void setEditNurseNotes(bool on)
    {
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('NurseEditNurseNotes', ?, '1')"),
                       {on ? QStringLiteral("1") : QStringLiteral("0")});
        Parameters().LoadParameters();
    }

    // Loads the page and chooses the list row of note `transNum`.
    void chooseNote(NurseNotesPage &page, qlonglong transNum)
    {
        // Loads first, so that notes added since the last load are in the list.
        page.Get_NurseNotes();
        const int row = page.mshflexPrevNotes->findRow(5, QString::number(transNum));
        // Row 0 is the heading, so a found note lies above 0. A failure leaves only this helper,
        // not the test that called it.
        ASSERT_GT(row, 0);
        // Moving the cursor is not enough to choose a note; the click handler has to run after it,
        // on the new row.
        page.mshflexPrevNotes->setRow(row);
        page.mshflexPrevNotes_Click();
    }
};

// The cases sit on both sides of each change of shift, and the page is loaded again for each.
TEST_F(NurseNotesPageTest, DefaultShiftFollowsTheServersHour)
{
    // The shift changes at 06:00, 15:00 and 23:00, so two changes come an hour after the label
    // says: 14:59 is still "6AM-2PM" and 22:59 still "2PM-10PM". The night shift runs across
    // midnight, hence the cases 23:00, 00:00 and 05:59.
    const struct {
        QTime time;
        const char *shift;
    } cases[] = {
        {QTime(14, 59), "6AM-2PM"},  {QTime(15, 0), "2PM-10PM"},  {QTime(22, 59), "2PM-10PM"},
        {QTime(23, 0), "10PM-6AM"},  {QTime(0, 0), "10PM-6AM"},   {QTime(5, 59), "10PM-6AM"},
        {QTime(6, 0), "6AM-2PM"},
    };
    NurseNotesPage page(chosenPatientChart());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        // Set before the load, which is when the page asks for the server's time.
        conn().setFixedServerTime(QDateTime(QDate(2026, 3, 10), c.time));
        page.cboShift[0]->setCurrentText(QStringLiteral("?"));
        page.Get_NurseNotes();
        EXPECT_EQ(page.cboShift[0]->currentText(), QString::fromLatin1(c.shift));
        EXPECT_EQ(page.dtpNotes[1]->time(), c.time);
    }
    // A new note's date lies between the admission and the server's day.
    EXPECT_EQ(page.dtpNotes[0]->date(), QDate(2026, 3, 10));
    // The lower limit is the day of admission and the upper one the fixed server day, so a note
    // can be dated back to 8 March but not forward.
    EXPECT_EQ(page.dtpNotes[0]->minimumDate(), QDate(2026, 3, 8));
    EXPECT_EQ(page.dtpNotes[0]->maximumDate(), QDate(2026, 3, 10));
}

// Only a text of length zero is refused. Blanks aren't trimmed, neither for the check nor for
// storing.
TEST_F(NurseNotesPageTest, EmptyNoteIsRefusedButBlanksAreANote)
{
    NurseNotesPage page(chosenPatientChart());
    page.Get_NurseNotes();
    EXPECT_TRUE(page.cmdSaveNotes[0]->isEnabled());
    page.cmdSaveNotes[0]->click();
    EXPECT_EQ(shown().texts(), QStringList{"No data to save?"});
    // The refusal turns Save off until something is typed, which the next step proves.
    EXPECT_FALSE(page.cmdSaveNotes[0]->isEnabled());
    EXPECT_EQ(validations->asked, 0);

    page.txtNotesEntry->setPlainText(QStringLiteral("   "));
    EXPECT_TRUE(page.cmdSaveNotes[0]->isEnabled()) << "typing enables Save in an in-patient chart";
    validateAs({QStringLiteral("N001")});
    page.cmdSaveNotes[0]->click();
    EXPECT_EQ(scalar("SELECT Notes FROM STATION..tbNurseNotes").toString(), "   ");
}

// Takes a new note through a failed validation, a retry and the save, then checks the stored row,
// the cleared entry and the list.
TEST_F(NurseNotesPageTest, SaveStoresTheNoteWithGraveAccentsAndListsIt)
{
    NurseNotesPage page(chosenPatientChart());
    page.Get_NurseNotes();
    page.dtpNotes[0]->setDate(QDate(2026, 3, 9));
    page.dtpNotes[1]->setTime(QTime(14, 5, 9));
    page.cboShift[0]->setCurrentText(QStringLiteral("2PM-10PM"));
    page.txtNotesEntry->setPlainText(QStringLiteral("Patient's BP stable, baby's FHT 140's"));
    // Answers in the order they are used up: the first validation fails, the second is signed by
    // N002.
    validateAs({QString(), QStringLiteral("N002")});
    // Yes to the question leads back to the validation; without a queued second user the save
    // couldn't end.
    shown().answers = {prompts::Answer::Yes};

    page.cmdSaveNotes[0]->click();

    EXPECT_EQ(validations->asked, 2) << "Yes to the question shows the validation again";
    EXPECT_EQ(shown().texts(), QStringList{"Unable to continue this transaction! \nAre you sure you want to save these Nurses Notes?"});
    const db::Recordset rs = conn().query(QStringLiteral("SELECT IDNum, TransDate, Dayshift, Notes, UserID, StationID FROM STATION..tbNurseNotes"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text("IDNum"), Admission);
    // Date and time come from two separate boxes and are stored as one value, with the seconds.
    // The list below shows the same time only to the minute, as 02:05 PM.
    EXPECT_EQ(rs.text("TransDate"), "2026-03-09 14:05:09");
    EXPECT_EQ(rs.text("Dayshift"), "2PM-10PM");
    // Each apostrophe is stored as a grave accent, so a search for the typed text won't find the
    // note.
    EXPECT_EQ(rs.text("Notes"), "Patient`s BP stable, baby`s FHT 140`s");
    EXPECT_EQ(rs.text("UserID"), "N002");
    EXPECT_EQ(rs.text("StationID"), "DR");
    EXPECT_FALSE(conn().inTransaction());

    EXPECT_EQ(page.txtNotesEntry->toPlainText(), "");
    // The date goes from the chosen 9 March back to the server's day, ready for the next note.
    EXPECT_EQ(page.dtpNotes[0]->date(), QDate(2026, 3, 10));
    EXPECT_TRUE(page.mshflexPrevNotes->isEnabled());
    // Column 0 is left out. From column 1 on come time, shift, author's name, user number and note
    // number; the helpers look up notes by columns 4 and 5, so their order matters.
    EXPECT_EQ(page.mshflexPrevNotes->rowData(1).mid(1),
              (QStringList{"03/09/2026 02:05 PM", "2PM-10PM", "REYES, ANA LOPEZ", "N002",
                           scalar("SELECT TransNum FROM STATION..tbNurseNotes").toString()}));
}

// Covers both ends of a save without a result: the nurse gives up, or the database fails halfway.
TEST_F(NurseNotesPageTest, DecliningTheValidationWritesNothingAndAFailedSaveLeavesNoTransaction)
{
    NurseNotesPage page(chosenPatientChart());
    page.Get_NurseNotes();
    page.txtNotesEntry->setPlainText(QStringLiteral("note"));
    validateAs({QString()});
    // No to the question ends the save without a second validation.
    shown().answers = {prompts::Answer::No};
    page.cmdSaveNotes[0]->click();
    EXPECT_EQ(count("STATION..tbNurseNotes"), 0);

    // The replacement writes a row and then fails. That the row is gone afterwards shows that the
    // procedure ran inside the page's transaction and that the page rolled it back.
    ProcedureOverride failing(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                              [](db::Connection &c, const QVariantList &) -> db::Recordset {
                                  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, Notes) VALUES ('500101', 'half')"));
                                  throw db::DbError(QStringLiteral("Deadlock victim."));
                              });
    shown().clear();
    validateAs({QStringLiteral("N001")});
    page.cmdSaveNotes[0]->click();
    EXPECT_EQ(shown().texts(), QStringList{"Deadlock victim.\n\nPlease notify your IT department."});
    EXPECT_EQ(count("STATION..tbNurseNotes"), 0);
    EXPECT_FALSE(conn().inTransaction());
    // The text and the enabled button remain, so the nurse can try again without typing the note
    // anew.
    EXPECT_EQ(page.txtNotesEntry->toPlainText(), "note");
    EXPECT_TRUE(page.cmdSaveNotes[0]->isEnabled());
}

// The same typing that enables Save for an in-patient must not do so for type "O".
TEST_F(NurseNotesPageTest, OutPatientChartKeepsSaveDisabledWhileTyping)
{
    // Chosen before the page is built and loaded, since both work on the current patient.
    choosePatient(Visit, QStringLiteral("O"));
    NurseNotesPage page(chosenPatientChart());
    page.Get_NurseNotes();
    page.txtNotesEntry->setPlainText(QStringLiteral("visit note"));
    EXPECT_FALSE(page.cmdSaveNotes[0]->isEnabled());
    EXPECT_FALSE(page.mshflexPrevNotes->isEnabled()) << "no notes: the list is disabled";
}

// Anyone may read, print or delete a chosen note; only Edit depends on the setting. Update stays
// off in both cases, as it needs a validated Edit first.
TEST_F(NurseNotesPageTest, ChoosingANoteShowsItAndEditFollowsTheFlag)
{
    const qlonglong note = addNote(QStringLiteral("N002"), QStringLiteral("Delivered a baby girl"));
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        setEditNurseNotes(flag);
        // Built inside the loop, after the setting was loaded, so each pass has a page that knows
        // the value under test.
        NurseNotesPage page(chosenPatientChart());
        chooseNote(page, note);
        EXPECT_EQ(page.cmdSaveNotes[1]->isEnabled(), flag);
        EXPECT_FALSE(page.cmdSaveNotes[2]->isEnabled());
        EXPECT_EQ(page.txtPrevNotes->toPlainText(), "Delivered a baby girl");
        EXPECT_EQ(page.cboShift[1]->currentText(), "6AM-2PM");
        EXPECT_EQ(page.dtpNotes[2]->date(), QDate(2026, 3, 9));
        EXPECT_EQ(page.dtpNotes[3]->time(), QTime(14, 5));
        // The label puts a blank before the name, while the list and the prompts show it without.
        EXPECT_EQ(page.lblInfo13->text(), " REYES, ANA LOPEZ");
        EXPECT_TRUE(page.cmdNotesPrint->isEnabled());
        EXPECT_TRUE(page.txtPrevNotes->isReadOnly());
        EXPECT_TRUE(page.cmdDeleteNote->isEnabled());
    }
}

// Edit is enabled by the setting alone; whether the nurse may correct this note is known only
// after she has validated.
TEST_F(NurseNotesPageTest, EditingAnotherAuthorsNoteIsRefused)
{
    setEditNurseNotes(true);
    const qlonglong note = addNote(QStringLiteral("N002"), QStringLiteral("Written by Ana"));
    NurseNotesPage page(chosenPatientChart());
    chooseNote(page, note);
    validateAs({QStringLiteral("N001")});
    page.cmdSaveNotes[1]->click();

    // The message names the note's author, N002, not the nurse who was refused. It must stand
    // before the next line reads the last prompt.
    ASSERT_EQ(shown().texts(), QStringList{"You are not allowed to edit this notes entered by: REYES, ANA LOPEZ"});
    EXPECT_EQ(shown().shown.last().icon, prompts::Icon::Critical);
    EXPECT_FALSE(page.cmdSaveNotes[1]->isEnabled());
    EXPECT_FALSE(page.cmdSaveNotes[2]->isEnabled());
    EXPECT_TRUE(page.txtPrevNotes->isReadOnly());
}

// The author is checked twice, on Edit and again on Update, because the note can change in
// between. The first half takes the good course, the second changes the author in the database
// while the correction is open.
TEST_F(NurseNotesPageTest, AuthorCorrectsHerNoteAndTheUpdateIsForHerAlone)
{
    setEditNurseNotes(true);
    const qlonglong note = addNote(QStringLiteral("N001"), QStringLiteral("Draft"));
    NurseNotesPage page(chosenPatientChart());
    chooseNote(page, note);
    // One validation is queued, and it is used by Edit; it unlocks the text box and turns on
    // Update.
    validateAs({QStringLiteral("N001")});
    page.cmdSaveNotes[1]->click();
    ASSERT_TRUE(page.cmdSaveNotes[2]->isEnabled());
    EXPECT_FALSE(page.txtPrevNotes->isReadOnly());

    page.txtPrevNotes->setPlainText(QStringLiteral("Mother's pain controlled"));
    page.cboShift[1]->setCurrentText(QStringLiteral("2PM-10PM"));
    page.dtpNotes[3]->setTime(QTime(15, 20, 0));
    page.cmdSaveNotes[2]->click();

    EXPECT_EQ(shown().texts(), QStringList{"Nurses Notes Successfully Updated!"});
    const db::Recordset rs = conn().query(QStringLiteral("SELECT Notes, Dayshift, TransDate, UserID FROM STATION..tbNurseNotes WHERE TransNum = ?"), {note});
    EXPECT_EQ(rs.text("Notes"), "Mother`s pain controlled");
    EXPECT_EQ(rs.text("Dayshift"), "2PM-10PM");
    // Only the time box was changed, so the date stays 9 March: 14:05:00 becomes 15:20:00.
    EXPECT_EQ(rs.text("TransDate"), "2026-03-09 15:20:00");
    EXPECT_EQ(rs.text("UserID"), "N001");
    EXPECT_FALSE(page.cmdSaveNotes[2]->isEnabled());

    // The note changed hands between "Edit" and "Update": nothing is written.
    chooseNote(page, note);
    validateAs({QStringLiteral("N001")});
    page.cmdSaveNotes[1]->click();
    // Done past the page, which still shows the note as written by N001.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseNotes SET UserID = 'N002' WHERE TransNum = ?"), {note});
    page.txtPrevNotes->setPlainText(QStringLiteral("overwritten"));
    shown().clear();
    page.cmdSaveNotes[2]->click();
    // The name is that of the author the page loaded, N001, although the row now belongs to N002:
    // the refusal comes from the database's state, the name from what is on the screen.
    EXPECT_EQ(shown().texts(), QStringList{"You are not allowed to edit this notes entered by: SANTOS, MARIA CRUZ"});
    EXPECT_EQ(scalar("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?", {note}).toString(), "Mother`s pain controlled");
    EXPECT_FALSE(conn().inTransaction());
    // Refused as "Edit" refuses: "Edit" turns off, the correction stays open.
    EXPECT_FALSE(page.cmdSaveNotes[1]->isEnabled());
    EXPECT_TRUE(page.cmdSaveNotes[2]->isEnabled());
    EXPECT_TRUE(page.txtPrevNotes->isEnabled());
    EXPECT_FALSE(page.txtPrevNotes->isReadOnly());
    // The refused text stays in the box, so the nurse can still copy what she wrote.
    EXPECT_EQ(page.txtPrevNotes->toPlainText(), "overwritten");
}

// The log line is the only trace of a deleted note, so it must carry the text, the patient and the
// user who validated, here N001 and not the author N002.
TEST_F(NurseNotesPageTest, DeleteRemovesTheNoteWithItsLogLine)
{
    // A second note for the same patient, to show that the delete goes by note number and not by
    // admission.
    const qlonglong keep = addNote(QStringLiteral("N001"), QStringLiteral("Keep me"), QStringLiteral("2026-03-09 08:00:00"));
    const qlonglong note = addNote(QStringLiteral("N002"), QStringLiteral("Wrong patient"));
    NurseNotesPage page(chosenPatientChart());
    chooseNote(page, note);
    validateAs({QStringLiteral("N001")});   // any validated user may delete
    page.cmdDeleteNote->click();

    EXPECT_EQ(count("STATION..tbNurseNotes WHERE TransNum = ?", {note}), 0);
    EXPECT_EQ(count("STATION..tbNurseNotes WHERE TransNum = ?", {keep}), 1);
    const db::Recordset log = conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.text("Idnum"), Admission);
    EXPECT_EQ(log.text("Remarks"), "DELETED NURSE NOTES: Wrong patient");
    EXPECT_EQ(log.text("UserID"), "N001");
    EXPECT_EQ(log.text("StationID"), "DR");
    EXPECT_EQ(page.txtPrevNotes->toPlainText(), "");
    EXPECT_FALSE(page.cmdSaveNotes[1]->isEnabled());
    // The heading and the note that was kept; the list was loaded again after the delete.
    EXPECT_EQ(page.mshflexPrevNotes->Rows(), 2);
    EXPECT_TRUE(shown().shown.isEmpty());
}

// Goes through the refusals in order: no notes at all, a failed validation, then a fault in each
// of the two writes.
TEST_F(NurseNotesPageTest, DeleteRefusalsAndARefusedLogLineThatKeepsTheNote)
{
    NurseNotesPage page(chosenPatientChart());
    page.Get_NurseNotes();
    page.cmdDeleteNote->click();
    // An empty list has its own message, different from the request to click a note first.
    EXPECT_EQ(shown().texts(), QStringList{"Sorry, no data to delete."});
    EXPECT_EQ(validations->asked, 0);

    const qlonglong note = addNote(QStringLiteral("N002"), QStringLiteral("Stays"));
    chooseNote(page, note);
    shown().clear();
    // A failed validation just ends the delete. Unlike a save, it doesn't offer another try.
    validateAs({QString()});
    page.cmdDeleteNote->click();
    EXPECT_TRUE(shown().shown.isEmpty()) << "a failed validation ends silently";
    EXPECT_EQ(count("STATION..tbNurseNotes"), 1);

    // The note and its log line are one transaction: a refused log line
    // keeps the note (and a refused delete writes no log line).
    testsupport::FaultInjection faults(conn(), {"STATION.tbNurseNotes", "STATION.tbStationLogs"});
    const QStringList before = faults.snapshot();
    // A queue of single answers would run out, since each run asks for a validation.
    validations->always(QStringLiteral("N001"));
    const int runs = faults.failEachWriteInTurn(
        [&] {
            // Cleared in each run, or the prompt of the run before would count as a failure of
            // this one.
            shown().clear();
            page.cmdDeleteNote->click();
            // The page catches database errors and shows them. Throwing again here tells the
            // helper that the run failed, so that it goes on to the next write.
            if (!shown().shown.isEmpty())
                throw std::runtime_error(shown().last().toStdString());
        },
        [&] {
            EXPECT_EQ(faults.snapshot(), before);
            EXPECT_FALSE(conn().inTransaction());
        });
    // One run fails at the delete and one at the log line, and the third succeeds. The note isn't
    // clicked again in between, so a failed delete has to keep the choice.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(count("STATION..tbNurseNotes"), 0);
    EXPECT_EQ(count("STATION..tbStationLogs WHERE Remarks = 'DELETED NURSE NOTES: Stays'"), 1);
}

// Checks which values each report gets and in what order, as the layouts read them by position.
TEST_F(NurseNotesPageTest, PrintingPassesTheReportValues)
{
    settings().HospitalAddress = QStringLiteral("1200 Magsaysay Avenue");
    user->EmployeeName = QStringLiteral("SANTOS, MARIA C.");
    // The patient's number ends in two blanks, and the note is stored that way too. The reports
    // must still get the trimmed number, equal to Admission.
    patient().IDNum = Admission + QStringLiteral("  ");
    const qlonglong note = addNote(QStringLiteral("N001"), QStringLiteral("Printed"), QStringLiteral("2026-03-09 14:05:00"),
                                   patient().IDNum);
    NurseNotesPage page(chosenPatientChart());
    chooseNote(page, note);
    page.cmdNotesPrint->click();
    page.cmdPrintAll->click();

    // A note whose number changed under the pick is no longer the one the
    // nurse clicked: "Print Selection" turns off and prints nothing.
    page.mshflexPrevNotes->setTextMatrix(1, 5, QString());
    EXPECT_FALSE(page.cmdNotesPrint->isEnabled());
    // A disabled button ignores click(), so the handler is called directly to test its own
    // refusal.
    page.cmdNotesPrint_Click();
    EXPECT_EQ(shown().texts(), QStringList{"Please click the note to print first."});

    // Two calls, one for each print button; the refused one added none.
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(reports->calls[0].fileName(), "NursesNotes.rpt");
    // One note needs its number and the hospital's address; the report of all notes below gets the
    // employee's name instead.
    EXPECT_EQ(reports->calls[0].values, (QVariantList{Admission, note, QStringLiteral("1200 Magsaysay Avenue")}));
    EXPECT_EQ(reports->calls[0].title, "Nurses Notes");
    EXPECT_EQ(reports->calls[1].fileName(), "NursesNotes_PrintAll.rpt");
    EXPECT_EQ(reports->calls[1].values, (QVariantList{Admission, QStringLiteral("SANTOS, MARIA C.")}));
    EXPECT_EQ(reports->calls[1].title, "Nurses Notes");

    reports->failWith = QStringLiteral("Printer not ready.");
    page.cmdPrintAll->click();
    EXPECT_EQ(shown().last(), "Printer not ready.\n\nPlease notify your IT department.");
}

// Print Selection, like Delete, must go by the clicked note and not by the grid's cursor.
TEST_F(NurseNotesPageTest, PrintSelectionPrintsTheClickedNoteAndRefusesAfterADelete)
{
    const qlonglong older = addNote(QStringLiteral("N001"), QStringLiteral("Older note"), QStringLiteral("2026-03-09 08:00:00"));
    const qlonglong newer = addNote(QStringLiteral("N002"), QStringLiteral("Newer note"));
    NurseNotesPage page(chosenPatientChart());
    page.Get_NurseNotes();
    page.SSNotebookNotes->setCurrentIndex(1);
    const QStringList refused{"Please click the note to print first."};

    // The list's cursor rests on a note nobody clicked.
    EXPECT_FALSE(page.cmdNotesPrint->isEnabled());
    page.cmdNotesPrint_Click();
    EXPECT_EQ(shown().texts(), refused);
    EXPECT_TRUE(reports->calls.empty());

    const int olderRow = page.mshflexPrevNotes->findRow(5, QString::number(older));
    ASSERT_GT(olderRow, 0);
    // If the older note already lay under the cursor, the click would prove nothing.
    ASSERT_NE(olderRow, page.mshflexPrevNotes->Row());
    testsupport::clickGridRow(*page.mshflexPrevNotes, olderRow);
    page.cmdNotesPrint->click();
    ASSERT_EQ(reports->calls.size(), 1u);
    // The second report value is the note's number.
    EXPECT_EQ(reports->calls[0].values.value(1).toLongLong(), older);

    // Deleted: nothing chosen, the panel empty, "Print Selection" refuses
    // until a note is clicked again.
    validateAs({QStringLiteral("N001")});
    page.cmdDeleteNote->click();
    ASSERT_EQ(count("STATION..tbNurseNotes WHERE TransNum = ?", {older}), 0);
    EXPECT_EQ(page.lblInfo13->text(), QString());
    EXPECT_EQ(page.txtPrevNotes->toPlainText(), QString());
    // The delete loads the list again, which leaves the cursor on the newer note. The button must
    // be off all the same, as nobody chose that note.
    EXPECT_FALSE(page.cmdNotesPrint->isEnabled());
    shown().clear();
    page.cmdNotesPrint_Click();
    EXPECT_EQ(shown().texts(), refused);
    EXPECT_EQ(reports->calls.size(), 1u);

    testsupport::clickGridRow(*page.mshflexPrevNotes, page.mshflexPrevNotes->findRow(5, QString::number(newer)));
    page.cmdNotesPrint->click();
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(reports->calls[1].values.value(1).toLongLong(), newer);
}

// An open correction belongs to one note. A click on another row would change the note under the
// typed text, so the page asks first and goes by the answer.
TEST_F(NurseNotesPageTest, AClickOnAnotherNoteDuringACorrectionAsksFirst)
{
    setEditNurseNotes(true);
    const qlonglong mine = addNote(QStringLiteral("N001"), QStringLiteral("Draft"), QStringLiteral("2026-03-09 08:00:00"));
    const qlonglong other = addNote(QStringLiteral("N002"), QStringLiteral("Note of Ana"));
    NurseNotesPage page(chosenPatientChart());
    page.Get_NurseNotes();
    page.SSNotebookNotes->setCurrentIndex(1);
    // Looked up afresh each time, because the list may be loaded again between the steps.
    const auto rowOf = [&](qlonglong note) { return page.mshflexPrevNotes->findRow(5, QString::number(note)); };
    // Opens a correction of the nurse's own note and types a text. The click must not meet another
    // open correction, or the question would come too early. The prompts are cleared last, so a
    // test sees only what follows.
    const auto correct = [&](const QString &text) {
        testsupport::clickGridRow(*page.mshflexPrevNotes, rowOf(mine));
        validateAs({QStringLiteral("N001")});
        page.cmdSaveNotes[1]->click();
        ASSERT_TRUE(page.cmdSaveNotes[2]->isEnabled());
        page.txtPrevNotes->setPlainText(text);
        shown().clear();
    };
    const QStringList discard{"There are entries in this window that were not saved. Discard them?"};

    // No: the correction stays, on its own note, and "Update" stores it there.
    correct(QStringLiteral("Corrected"));
    shown().answers = {prompts::Answer::No};
    testsupport::clickGridRow(*page.mshflexPrevNotes, rowOf(other));
    EXPECT_EQ(shown().texts(), discard);
    EXPECT_EQ(page.txtPrevNotes->toPlainText(), "Corrected");
    // The cursor has to return to the corrected note; otherwise the list would mark one note and
    // the panel show another.
    EXPECT_EQ(page.mshflexPrevNotes->Row(), rowOf(mine));
    EXPECT_TRUE(page.hasUnsavedEntries());
    // Stores the text on the first note and ends the correction, which the second half needs in
    // order to start a new one.
    page.cmdSaveNotes[2]->click();
    EXPECT_EQ(scalar("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?", {mine}).toString(), "Corrected");
    EXPECT_EQ(scalar("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?", {other}).toString(), "Note of Ana");

    // Yes: the clicked note shows and the correction is gone.
    correct(QStringLiteral("Dropped"));
    shown().answers = {prompts::Answer::Yes};
    testsupport::clickGridRow(*page.mshflexPrevNotes, rowOf(other));
    EXPECT_EQ(shown().texts(), discard);
    EXPECT_EQ(page.txtPrevNotes->toPlainText(), scalar("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?", {other}).toString());
    EXPECT_FALSE(page.cmdSaveNotes[2]->isEnabled());
    EXPECT_FALSE(page.hasUnsavedEntries());
    // "Corrected" comes from the first half; "Dropped" was typed but not written.
    EXPECT_EQ(scalar("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?", {mine}).toString(), "Corrected");
}

// The name is set before the page is built. The test only asks that the click on Exit brings up no
// prompt for such a name.
TEST_F(NurseNotesPageTest, ExitDoesNothingForANameStartingWithABlank)
{
    patient().PatientName = QStringLiteral(" LIMBAGA");
    NurseNotesPage page(chosenPatientChart());
    page.cmdNotesExit->click();
    EXPECT_TRUE(shown().shown.isEmpty());
}
