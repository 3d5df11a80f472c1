// Precautions: the save with its log row, the window's edit / confirm /
// validate path, a failed save that leaves nothing behind, and the chart
// button's twelve-step blink.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/precautions/Precautions.h"
#include "chart/pages/precautions/frmPrecautions.h"
#include "platform/ui/Blinker.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Fixture that reads and writes the Precautions column with its own SQL, so a check on stored text
// doesn't pass through the save it is checking. The window comes from ui::window and is shown
// without exec, which lets a test click, look and click again in one function.
class PrecautionsTest : public testsupport::MotherWithHistoryTest {
protected:
    // The table name is spliced in because SQL can't bind an identifier, while the id is bound. A
    // NULL column comes back as an empty string through QVariant::toString, so this helper can't
    // tell NULL from an empty text.
    QString stored(const QString &table, const QString &idNum)
    {
        return scalar(QStringLiteral("SELECT Precautions FROM PATIENT_DATA..%1 WHERE IDNum = ?").arg(table), {idNum})
            .toString();
    }
    // Works by UPDATE, so the row must already be there; an id without one changes nothing and
    // raises no error. An invalid QVariant stores NULL, which is how the blink test takes
    // precautions away.
    void setStored(const QString &table, const QString &idNum, const QVariant &text)
    {
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..%1 SET Precautions = ? WHERE IDNum = ?").arg(table),
                       {text, idNum});
    }
    // The precautions window, shown (not modal) for `idNum`.
    frmPrecautions &openWindow(const QString &idNum)
    {
        auto &window = ui::window<frmPrecautions>();
        window.setIDNum(idNum);
        window.show();
        return window;
    }
    // The window is unloaded before the base fixture goes down, so the next test doesn't meet a
    // window that still holds this one's text or editing state.
    void TearDown() override
    {
        ui::unload<frmPrecautions>();
        MotherWithHistoryTest::TearDown();
    }
};

// The text carries an apostrophe, double quotes, a semicolon and a line break. Pasted into a
// statement it would end the SQL string early, so an exact round trip shows that the text reaches
// both tables as a value.
TEST_F(PrecautionsTest, SaveKeepsQuotesAndWritesItsLogRowToTheRightHistory)
{
    struct Case {
        QString idNum;
        QString table;
    };
    const QString text = QStringLiteral("Don't ambulate alone; \"fall risk\"\nIsolate: 'contact'");
    // The admission and the visit keep their history in different tables, and the save has to pick
    // the table from the id alone, since no patient type is passed.
    for (const Case &c : {Case{Admission, QStringLiteral("tbPatientHistory")},
                          Case{Visit, QStringLiteral("tbOutPatientHistory")}}) {
        SCOPED_TRACE(c.idNum.toStdString());
        ASSERT_TRUE(SavePatientPrecautions(c.idNum, QStringLiteral("DELA PAZ"), QString(), text, QStringLiteral("N002")));
        EXPECT_EQ(stored(c.table, c.idNum), text);
        db::Recordset log = conn().query(
            QStringLiteral("SELECT Remarks, UserID, StationID, Transdate FROM STATION..tbStationLogs WHERE Idnum = ?"),
            {c.idNum});
        // The query filters on the id, so the admission's row doesn't count when the visit's turn
        // comes. This is an ASSERT because the checks below read from that row.
        ASSERT_EQ(log.rowCount(), 1);
        EXPECT_EQ(log.text(QStringLiteral("Remarks")), QStringLiteral("UPDATE PRECAUTIONS: ") + text);
        EXPECT_EQ(log.text(QStringLiteral("UserID")), QStringLiteral("N002"));
        EXPECT_EQ(log.text(QStringLiteral("StationID")), QStringLiteral("DR"));
        EXPECT_FALSE(log.isNull(QStringLiteral("Transdate")));
    }
    // Only the visit's own table was written for the visit.
    EXPECT_EQ(stored(QStringLiteral("tbPatientHistory"), Visit), QString());
}

// A save that matches no history row must return false, although an UPDATE touching no rows is not
// an error to the database. The ids are a null one, a blank one, one with a patient row inserted
// but no history row, and one that was never added.
TEST_F(PrecautionsTest, NothingToUpdateIsNotASuccess)
{
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum) VALUES ('550009', ?)"), {HospNum});
    for (const QString &idNum : {QString(), QStringLiteral("   "), QStringLiteral("550009"), QStringLiteral("999999B")}) {
        SCOPED_TRACE(idNum.toStdString());
        EXPECT_FALSE(SavePatientPrecautions(idNum, QStringLiteral("DELA PAZ"), QString(), QStringLiteral("FALL RISK"),
                                            QStringLiteral("N002")));
    }
    // The count covers the whole table, so a log row written under a blank or wrong id would be
    // noticed too. The transaction check shows that the early refusals leave nothing open behind
    // them.
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), 0);
    EXPECT_FALSE(conn().inTransaction());

    // Through the window: the refusal, never the success message.
    auto &window = openWindow(QStringLiteral("550009"));
    // The same button serves both modes: this click starts the editing and the second one saves.
    window.cmdBtn_Click(1);
    window.txtPrecautions->setPlainText(QStringLiteral("FALL RISK"));
    // The validating user has to be set before the click, because confirmation, validation and
    // save run inside that one call.
    validateAs(QStringLiteral("N002"));
    window.cmdBtn_Click(1);
    EXPECT_FALSE(prompts->contains(QStringLiteral("Successfully updated precautions for the patient.")));
    // Being last matters: the confirmation may come before it, but nothing may follow the refusal.
    EXPECT_EQ(prompts->last(), QStringLiteral("The precautions were not saved: no history record of this admission "
                                              "or visit was found."));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), 0);
}

// Walks one window through its modes, with the caption of cmdBtn[1] as the sign of which mode it
// is in: "Edit" while viewing, "Save" while editing. Two abandoned saves come before the one that
// goes through, to show that giving up at either question keeps the typed text editable.
TEST_F(PrecautionsTest, WindowViewsThenEditsConfirmsValidatesAndSaves)
{
    setStored(QStringLiteral("tbPatientHistory"), Admission, QStringLiteral("LATEX ALLERGY"));
    auto &window = openWindow(Admission);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Precautions Entry"));
    EXPECT_EQ(window.txtPrecautions->toPlainText(), QStringLiteral("LATEX ALLERGY"));
    EXPECT_TRUE(window.txtPrecautions->isReadOnly());
    // Read-only alone would still let the box take the focus and show a cursor, so viewing mode
    // takes the focus away as well.
    EXPECT_EQ(window.txtPrecautions->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window.cmdBtn[1]->text(), QStringLiteral("Edit"));

    window.cmdBtn_Click(1);   // Edit: nothing written
    EXPECT_FALSE(window.txtPrecautions->isReadOnly());
    EXPECT_EQ(window.cmdBtn[1]->text(), QStringLiteral("Save"));
    window.txtPrecautions->setPlainText(QStringLiteral("LATEX ALLERGY, patient's fall risk"));

    // No to the confirmation: still editing, nothing written.
    prompts->answers = {prompts::Answer::No};
    window.cmdBtn_Click(1);
    // A count of one also shows that the click on "Edit" asked nothing.
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("You are about to save the changes made. Do you want to continue?"));
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
    EXPECT_EQ(window.cmdBtn[1]->text(), QStringLiteral("Save"));

    // Validation closed without a user: still editing, nothing written.
    validateAs(QString());
    // The single No was used up by the click before, so this confirmation passes and the save gets
    // as far as the validation.
    window.cmdBtn_Click(1);
    EXPECT_EQ(window.cmdBtn[1]->text(), QStringLiteral("Save"));
    EXPECT_FALSE(window.txtPrecautions->isReadOnly());
    // Read from the table after both abandoned saves, since an unchanged caption alone wouldn't
    // show that nothing was written.
    EXPECT_EQ(stored(QStringLiteral("tbPatientHistory"), Admission), QStringLiteral("LATEX ALLERGY"));
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), 0);

    validateAs(QStringLiteral("N002"));
    window.cmdBtn_Click(1);
    EXPECT_EQ(stored(QStringLiteral("tbPatientHistory"), Admission), QStringLiteral("LATEX ALLERGY, patient's fall risk"));
    EXPECT_EQ(logRows(QStringLiteral("UPDATE PRECAUTIONS: LATEX ALLERGY, patient's fall risk")), 1);
    EXPECT_EQ(prompts->last(), QStringLiteral("Successfully updated precautions for the patient."));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());

    // Shown again, it opens in viewing mode with the saved text.
    window.show();
    // The same window object is shown again without a new setIDNum. Showing it must therefore
    // reset the mode and read the text again, or it would come back in "Save" mode.
    EXPECT_EQ(window.cmdBtn[1]->text(), QStringLiteral("Edit"));
    EXPECT_TRUE(window.txtPrecautions->isReadOnly());
    EXPECT_EQ(window.txtPrecautions->toPlainText(), QStringLiteral("LATEX ALLERGY, patient's fall risk"));
}

// "Close", Escape and the close box, with text typed after "Edit": each asks;
// No keeps the window and the text, Yes closes it and stores nothing. With
// nothing typed, each closes at once.
TEST_F(PrecautionsTest, EveryWayOutAsksBeforeTypedTextGoes)
{
    setStored(QStringLiteral("tbPatientHistory"), Admission, QStringLiteral("LATEX ALLERGY"));
    const QString typed = QStringLiteral("SEIZURE PRECAUTIONS, PADDED RAILS; MGSO4 DRIP - CHECK DTR Q1H");
    const QString question = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    // Each way out is a name for the trace and a function that performs it, so the three run
    // through identical steps.
    struct Way {
        const char *name;
        std::function<void(frmPrecautions &)> leave;
    };
    // These reach the dialog by different paths: a button's click, a key press that has to travel
    // up from the text box, and close(), which sends a close event. A question tied to just one of
    // them would let the typed text go by another.
    const Way ways[] = {
        {"Close", [](frmPrecautions &w) { w.cmdBtn[0]->click(); }},
        {"Escape", [](frmPrecautions &w) { QTest::keyClick(w.txtPrecautions, Qt::Key_Escape); }},
        {"close box", [](frmPrecautions &w) { w.close(); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        auto &window = openWindow(Admission);
        // The recorder keeps its messages between rounds, so without this the previous way's
        // questions would count against this one.
        prompts->clear();
        way.leave(window);   // viewing: nothing to lose
        EXPECT_FALSE(window.isVisible());
        window.show();
        window.cmdBtn[1]->click();   // Edit, nothing typed
        way.leave(window);
        EXPECT_FALSE(window.isVisible());
        // Covers both exits above, the one from viewing and the one from editing with unchanged
        // text. Being in "Save" mode is not enough to ask; the text must have changed.
        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();

        window.show();
        window.cmdBtn[1]->click();
        // Selecting first makes the typing replace "LATEX ALLERGY"; otherwise the keys would be
        // inserted into the stored text and the next check would fail.
        window.txtPrecautions->selectAll();
        QTest::keyClicks(window.txtPrecautions, typed);
        ASSERT_EQ(window.txtPrecautions->toPlainText(), typed);
        prompts->answers = {prompts::Answer::No};
        way.leave(window);
        // Comparing the whole list shows that the question comes exactly once, even if closing
        // passes through more than one handler.
        EXPECT_EQ(prompts->texts(), QStringList{question});
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.txtPrecautions->toPlainText(), typed);
        EXPECT_EQ(window.cmdBtn[1]->text(), QStringLiteral("Save"));

        // Empties the list of the first question, so the comparison below again expects a single
        // entry.
        prompts->clear();
        prompts->answers = {prompts::Answer::Yes};
        way.leave(window);
        EXPECT_EQ(prompts->texts(), QStringList{question});
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(stored(QStringLiteral("tbPatientHistory"), Admission), QStringLiteral("LATEX ALLERGY"));
        EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), 0);
    }
    // Opened again: the stored text, in viewing.
    auto &window = openWindow(Admission);
    // The window is reused, so this also shows that the text thrown away in the last round doesn't
    // come back.
    EXPECT_EQ(window.txtPrecautions->toPlainText(), QStringLiteral("LATEX ALLERGY"));
    EXPECT_EQ(window.cmdBtn[1]->text(), QStringLiteral("Edit"));
}

// The two failures weigh differently. Without the history update there is no save, so the window
// stays in editing; the log row is an extra whose loss must not cost the user the precautions.
TEST_F(PrecautionsTest, FailedUpdateKeepsTheWindowOpenAFailedLogRowDoesNotUndoTheSave)
{
    setStored(QStringLiteral("tbPatientHistory"), Admission, QStringLiteral("LATEX ALLERGY"));
    auto &window = openWindow(Admission);
    window.cmdBtn_Click(1);
    window.txtPrecautions->setPlainText(QStringLiteral("NPO"));
    // Set once for both saves below.
    validateAs(QStringLiteral("N002"));

    // The update fails: the common message, nothing written, still editing.
    conn().execute(QStringLiteral("CREATE TRIGGER PATIENT_DATA..trgHistoryLocked BEFORE UPDATE ON tbPatientHistory "
                                  "BEGIN SELECT RAISE(ABORT, 'The history is locked.'); END"));
    window.cmdBtn_Click(1);
    // Dropped at once, so the second save fails at the log row and not here again. The trigger
    // blocks updates but not reads, so the stored text could be read even with it in place.
    conn().execute(QStringLiteral("DROP TRIGGER PATIENT_DATA..trgHistoryLocked"));
    EXPECT_EQ(stored(QStringLiteral("tbPatientHistory"), Admission), QStringLiteral("LATEX ALLERGY"));
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), 0);
    // RAISE(ABORT) undoes the statement in SQLite but leaves the transaction open, so the save has
    // to end the transaction itself.
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("\n\nPlease notify your IT department.")));
    EXPECT_FALSE(prompts->contains(QStringLiteral("Successfully updated precautions for the patient.")));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtPrecautions->toPlainText(), QStringLiteral("NPO"));
    EXPECT_EQ(window.cmdBtn[1]->text(), QStringLiteral("Save"));

    // The log row cannot be written: the precautions are saved all the same.
    conn().execute(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
    // The window is still in editing with "NPO" in the box, so one click saves and no "Edit" is
    // needed first.
    window.cmdBtn_Click(1);
    EXPECT_EQ(stored(QStringLiteral("tbPatientHistory"), Admission), QStringLiteral("NPO"));
    EXPECT_FALSE(conn().inTransaction());
    // The user hears of the success and gets no message about the log row after it.
    EXPECT_EQ(prompts->last(), QStringLiteral("Successfully updated precautions for the patient."));
    EXPECT_FALSE(window.isVisible());
}

// Drives the indicator by hand: tmrPrecautions_Timer() decides whether to blink and tick() moves
// the colour on by one step, so nothing waits on a real clock.
TEST_F(PrecautionsTest, ButtonBlinksTwelveStepsWhilePrecautionsExist)
{
    QWidget chart;
    auto *button = new QPushButton(QStringLiteral("Precautions"), &chart);
    QString idNum = Admission;
    // The id is supplied by a function that reads the local variable by reference. Changing idNum
    // further down therefore moves the same indicator to another patient.
    auto &indicator = PrecautionsIndicator::of(button, [&] { return idNum; });
    // Asking again for the same button must return the existing indicator; two of them would paint
    // one button from separate steps.
    EXPECT_EQ(&PrecautionsIndicator::of(button, [&] { return idNum; }), &indicator);
    EXPECT_EQ(indicator.tmrBlinkPrecautions->interval(), 50);
    const QColor face = QApplication::palette().color(QPalette::Button);

    // Blank precautions (spaces only) count as none.
    setStored(QStringLiteral("tbPatientHistory"), Admission, QStringLiteral("   "));
    indicator.tmrPrecautions_Timer();
    EXPECT_FALSE(indicator.isBlinking());
    EXPECT_EQ(ui::backColor(button), face);

    setStored(QStringLiteral("tbPatientHistory"), Admission, QStringLiteral("FALL RISK"));
    indicator.tmrPrecautions_Timer();
    EXPECT_TRUE(indicator.isBlinking());
    indicator.tmrPrecautions_Timer();   // already blinking: runs on
    EXPECT_TRUE(indicator.isBlinking());

    // Six colours going darker, then the same six in reverse. The darkest stands at 5 and 6 and
    // the palest at 11 and 0, so each end lasts two ticks when the cycle repeats.
    const QList<QColor> expected = {
        QColor(255, 255, 192), QColor(255, 255, 128), QColor(255, 255, 0), QColor(192, 192, 0),
        QColor(128, 128, 0),   QColor(64, 64, 0),     QColor(64, 64, 0),   QColor(128, 128, 0),
        QColor(192, 192, 0),   QColor(255, 255, 0),   QColor(255, 255, 128), QColor(255, 255, 192),
    };
    // The loop compares tick 0 with expected[0], which holds only if the cycle starts at its
    // beginning.
    ASSERT_EQ(indicator.PrecautionBlinkStep(), 0);
    // Fourteen ticks run past the end to cover the wrap: tick 11 sets the step back to 0, ticks 12
    // and 13 show expected[0] and expected[1] again, and the step ends at 14 % 12 = 2.
    for (int tick = 0; tick < 14; ++tick) {
        SCOPED_TRACE(tick);
        indicator.tmrBlinkPrecautions->tick();
        EXPECT_EQ(ui::backColor(button), expected[tick % 12]);
        EXPECT_EQ(indicator.PrecautionBlinkStep(), (tick + 1) % 12);
    }

    // Precautions removed: the face colour, the step kept for the next blink.
    setStored(QStringLiteral("tbPatientHistory"), Admission, QVariant());
    // Blinking stops at the next check, not when the row changes. The check must also repaint the
    // button, which would otherwise stay at the colour of the last tick.
    indicator.tmrPrecautions_Timer();
    EXPECT_FALSE(indicator.isBlinking());
    EXPECT_EQ(ui::backColor(button), face);
    EXPECT_EQ(indicator.PrecautionBlinkStep(), 2);

    // Another patient (a visit) with precautions: blinks on from step 2.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Precautions = 'ISOLATION' WHERE IDNum = ?"),
                   {Visit});
    idNum = Visit;
    indicator.tmrPrecautions_Timer();
    EXPECT_TRUE(indicator.isBlinking());
    indicator.tmrBlinkPrecautions->tick();
    // Step 2 was kept from the first patient, so the first tick shows (255, 255, 0) and not the
    // palest colour.
    EXPECT_EQ(ui::backColor(button), expected[2]);
}

// Runs the registered chart hooks in the order the chart uses. The check is handed the same button
// as the indicator above, so the blink it starts can be seen there.
TEST_F(PrecautionsTest, ButtonOpensTheWindowThenChecksAgain)
{
    QWidget chart;
    auto *button = new QPushButton(QStringLiteral("Precautions"), &chart);
    auto &indicator = PrecautionsIndicator::of(button, [] { return Admission; });
    // With nothing stored yet the button rests, so the blinking at the end can only come from the
    // text saved in between.
    indicator.tmrPrecautions_Timer();
    EXPECT_FALSE(indicator.isBlinking());
    // What the chart's button does: the window, then the check once more.
    ChartExtensions extensions;
    registerPrecautions(extensions);
    testsupport::FakeChart fake;
    fake.shown.txtId = Admission;
    fake.shown.txtPatient = QStringLiteral("DELA PAZ, LIGAYA MORALES");

    // In the window: Edit, type, Save, confirm, validate.
    testsupport::onNextModal([this](QWidget *w) {
        auto *window = qobject_cast<frmPrecautions *>(w);
        // An ASSERT leaves just this lambda, not the test around it.
        ASSERT_NE(window, nullptr);
        window->cmdBtn_Click(1);
        window->txtPrecautions->setPlainText(QStringLiteral("SEIZURE PRECAUTIONS"));
        validateAs(QStringLiteral("N002"));
        window->cmdBtn_Click(1);
    });
    // This call stays in the modal window until it closes, which is why the handler above has to
    // be set beforehand.
    extensions.precautionsButton(fake);
    // Has to follow the window: checked before it, the history would still be without precautions
    // and the button would stay at rest.
    extensions.precautionsCheck(fake, *button);
    EXPECT_EQ(stored(QStringLiteral("tbPatientHistory"), Admission), QStringLiteral("SEIZURE PRECAUTIONS"));
    EXPECT_TRUE(indicator.isBlinking());
}

} // namespace
