// Diet posting: the arguments of the diet procedure and the log text, the
// search in place of a save without a diet code, a refused validation, a
// failed save that leaves nothing behind, and the chart's "Change Diet".

#include "support/FaultInjection.h"
#include "support/chart/ChartFixtures.h"

#include "chart/pages/diet/frmPostDiet.h"
#include "platform/ui/WindowRegistry.h"
#include "wider/clsCodeSearch.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

namespace {

// Each test starts from a catalogue with REG and SOFT, a current diet of REG with remarks NO PORK
// for Admission, a server clock that stands still and a picker that answers SOFT DIET. Tests
// change the picker or replace a procedure where they need another course, and TearDown takes both
// procedures and the window away again.
class DietTest : public testsupport::MotherWithHistoryTest {
protected:
    void SetUp() override
    {
        MotherWithHistoryTest::SetUp();
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet, Remarks) VALUES "
                                      "('REG', 'REGULAR', NULL), ('SOFT', 'SOFT DIET', 'LOW SALT')"));
        // This row supplies the old code and the old remarks: it fills the code and remarks boxes
        // on opening and gives OLDREMARKS in the log line. Only Admission gets one, so Visit can
        // stand for a patient without a diet.
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID, DietRemarks) VALUES (?, 'REG', 'NO PORK')"),
                       {Admission});
        // With the clock fixed, the posting time can be compared exactly: 14:05:09 here is
        // 02:05:09 PM in the text the diet procedure receives.
        conn().setFixedServerTime(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
        // The default pick; the remarks belong to the diet and replace what stands in the remarks
        // box.
        pickers->pickDiet({QStringLiteral("SOFT DIET"), QStringLiteral("SOFT"), QStringLiteral("LOW SALT")});
    }
    void TearDown() override
    {
        // Procedures are registered statically, not on one connection, so a replacement outlasts
        // the test that set it. One of them writes to a local variable of its test and must not be
        // called after that test has ended.
        db::Connection::registerNativeProcedure(QStringLiteral("STATION..Nurse_AppendDiet"), nullptr);
        db::Connection::registerNativeProcedure(QStringLiteral("STATION..sp_Save_Station_Logs"), nullptr);
        ui::unload<frmPostDiet>();
        MotherWithHistoryTest::TearDown();
    }

    // Opens the window the way most tests need it: the patient first, then show(). The window
    // comes from the registry, so a second call in one test may return the same object; setPatient
    // has to bring it back to the patient's stored diet, which the loop over "NPO" relies on.
    frmPostDiet &openWindow(const QString &idNum, const QString &oldDiet)
    {
        auto &window = ui::window<frmPostDiet>();
        window.setPatient(idNum, HospNum, oldDiet);
        window.show();
        return window;
    }
    // Puts code and remarks into one string, so one comparison covers both, as in "SOFT|LOW SALT".
    // Nothing after the bar, as in "NPO|", means the diet has no remarks.
    QString currentDiet(const QString &idNum)
    {
        return scalar(QStringLiteral("SELECT CONCAT(DietID, '|', DietRemarks) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
                      {idNum}).toString();
    }
};

// Follows one save from the typed letters to the three places it writes: the order, the patient's
// current diet and the station log. It also checks what the chart depends on afterwards, the
// dietPosted signal and the closed window.
TEST_F(DietTest, PickedDietAndItsLogAreSaved)
{
    auto &window = openWindow(Admission, QStringLiteral("REGULAR"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Post New Diet"));
    EXPECT_EQ(window.txtOldDiet->text(), QStringLiteral("REGULAR"));
    EXPECT_EQ(window.txtNewDiet->text(), QString());
    // The code of the current diet is filled in although New Diet is empty. A save without any
    // pick therefore has a code to post, which the test of the eight arguments uses.
    EXPECT_EQ(window.txtDietCode->text(), QStringLiteral("REG"));
    EXPECT_EQ(window.txtRemarks->toPlainText(), QStringLiteral("NO PORK"));
    // The nurse can't see the code, so she can't notice when it doesn't belong to the name she
    // typed. The window has to check that itself.
    EXPECT_FALSE(window.txtDietCode->isVisibleTo(&window));

    // Typed letters in capitals, no apostrophe; Enter searches with the text.
    QTest::keyClicks(window.txtNewDiet, QStringLiteral("so'f"));
    EXPECT_EQ(window.txtNewDiet->text(), QStringLiteral("SOF"));
    QTest::keyClick(window.txtNewDiet, Qt::Key_Return);
    EXPECT_EQ(pickers->dietSearches, QStringList{QStringLiteral("SOF")});
    EXPECT_EQ(window.txtNewDiet->text(), QStringLiteral("SOFT DIET"));
    EXPECT_EQ(window.txtDietCode->text(), QStringLiteral("SOFT"));
    EXPECT_EQ(window.txtRemarks->toPlainText(), QStringLiteral("LOW SALT"));   // the diet's remarks replace the typed ones

    window.chkExtraMeal->setChecked(true);
    // The spy must be connected before the save, since the signal is emitted during it.
    QSignalSpy posted(&window, &frmPostDiet::dietPosted);
    // N002 is the nurse who validates, and it is she who must appear in the records: by name in
    // the order, by user number in the log.
    validateAs(QStringLiteral("N002"));
    window.Command1_Click(0);

    db::Recordset order = conn().query(QStringLiteral("SELECT * FROM STATION..tbNurseDietOrder"));
    // Stops here if the row is missing, as the checks below read its fields.
    ASSERT_EQ(order.rowCount(), 1);
    EXPECT_EQ(order.text(QStringLiteral("IDNum")), Admission);
    EXPECT_EQ(order.text(QStringLiteral("HospNum")), HospNum);
    EXPECT_EQ(order.text(QStringLiteral("DietID")), QStringLiteral("SOFT"));
    // The time is the server's, as fixed in SetUp, not the clock of the machine running the test.
    EXPECT_EQ(order.dateTime(QStringLiteral("TransDate")), QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    EXPECT_EQ(order.text(QStringLiteral("Remarks")), QStringLiteral("LOW SALT"));
    EXPECT_EQ(order.text(QStringLiteral("UserName")), QStringLiteral("REYES, ANA M"));
    EXPECT_EQ(order.text(QStringLiteral("ExtraMeal")), QStringLiteral("Y"));
    EXPECT_EQ(currentDiet(Admission), QStringLiteral("SOFT|LOW SALT"));

    db::Recordset log = conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.text(QStringLiteral("Idnum")), Admission);
    // Old diet and old remarks are those found on opening, although the remarks box was
    // overwritten by the pick before the save.
    EXPECT_EQ(log.text(QStringLiteral("Remarks")),
              QStringLiteral("OLDDIET:REGULAR OLDREMARKS:NO PORK NEWDIET:SOFT DIET NEWREMARKS:LOW SALT"));
    EXPECT_EQ(log.text(QStringLiteral("UserID")), QStringLiteral("N002"));
    EXPECT_EQ(log.text(QStringLiteral("StationID")), QStringLiteral("DR"));

    EXPECT_EQ(prompts->last(), QStringLiteral("Successfully updated patient's diet."));
    // Guards the at(0) below, which needs one recorded signal.
    ASSERT_EQ(posted.count(), 1);
    EXPECT_EQ(posted.at(0).at(0).toString(), QStringLiteral("SOFT DIET"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(conn().inTransaction());
}

// Replaces the diet procedure by one that only keeps its arguments, so the test sees exactly what
// the window passes. The order and the current diet aren't written in this test, but the log line
// is, since it goes through a procedure of its own.
TEST_F(DietTest, ProcedureGetsItsEightTextsInOrder)
{
    QVariantList args;
    db::Connection::registerNativeProcedure(QStringLiteral("STATION..Nurse_AppendDiet"),
                                            [&args](db::Connection &, const QVariantList &a) {
                                                // Copied, because the list is only lent to the
                                                // procedure for the length of the call.
                                                args = a;
                                                return db::Recordset();
                                            });
    // Saving at once posts the current diet again; pasted quotes become backticks.
    auto &window = openWindow(QStringLiteral("550001 "), QStringLiteral("REGULAR"));
    window.txtRemarks->setPlainText(QStringLiteral("patient's own 'halal'"));
    validateAs(QStringLiteral("N002"));
    window.Command1_Click(0);

    // In order: admission, hospital number, diet code, time as text, remarks, nurse's name and two
    // texts that are empty here, where no extra meal is ticked.
    const QVariantList expected = {QStringLiteral("550001 "), HospNum, QStringLiteral("REG"),
                                   QStringLiteral("03/05/2024 02:05:09 PM"), QStringLiteral("patient`s own `halal`"),
                                   QStringLiteral("REYES, ANA M"), QString(), QString()};
    // The sizes are compared first so that the loop can index both lists. If the procedure wasn't
    // called at all, args is empty and the test stops here.
    ASSERT_EQ(args.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(args[i].toString(), expected[i].toString()) << "argument " << i + 1;
    // NEWDIET is empty because nothing was typed or picked, although code REG was posted. The log
    // takes the name from the New Diet box, not from the code.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ?"), {Admission}).toString(),
              QStringLiteral("OLDDIET:REGULAR OLDREMARKS:NO PORK NEWDIET: NEWREMARKS:patient`s own `halal`"));
}

// A save needs a diet code. Without one, button 0 opens the search with the text of New Diet and
// ends there, whether or not a diet is picked; a further click is needed to save.
TEST_F(DietTest, WithoutADietCodeSaveSearchesInstead)
{
    auto &window = openWindow(Visit, QString());   // the visit has no diet row
    EXPECT_EQ(window.txtDietCode->text(), QString());
    // Takes back the default pick of SetUp, so the search ends as if cancelled.
    pickers->pickNoDiet();
    window.Command1_Click(0);
    EXPECT_EQ(pickers->dietSearches, QStringList{QString()});
    EXPECT_EQ(window.txtNewDiet->text(), QString());   // a cancelled search changes nothing
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseDietOrder")), 0);
    EXPECT_TRUE(prompts->shown.isEmpty());

    // The search button lists the whole catalogue; a pick fills the three boxes.
    pickers->pickDiet({QStringLiteral("SOFT DIET"), QStringLiteral("SOFT"), QStringLiteral("LOW SALT")});
    QTest::mouseClick(window.cmdSearchDiet, Qt::LeftButton);
    EXPECT_EQ(pickers->dietSearches.last(), QString());
    EXPECT_EQ(window.txtDietCode->text(), QStringLiteral("SOFT"));
    // The code is now filled in, so this click saves instead of searching.
    validateAs(QStringLiteral("N002"));
    window.Command1_Click(0);
    EXPECT_EQ(currentDiet(Visit), QStringLiteral("SOFT|LOW SALT"));   // the visit's diet row is added
}

// Two ways a save can stop: the nurse doesn't validate, or the database refuses. Either way the
// window stays open with the picked diet in it, so the save can be tried again.
TEST_F(DietTest, RefusedValidationOrFailedSaveLeavesEverythingAsItWas)
{
    auto &window = openWindow(Admission, QStringLiteral("REGULAR"));
    // Enter in the empty box searches without a text and takes SOFT DIET, the default pick.
    QTest::keyClick(window.txtNewDiet, Qt::Key_Return);

    // An empty user stands for a validation that wasn't given.
    validateAs(QString());
    window.Command1_Click(0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtDietCode->text(), QStringLiteral("SOFT"));

    // Only the log procedure fails; the diet procedure is the real one. That no order is left and
    // the current diet is still REG shows that the diet and its log line stand or fall together.
    db::Connection::registerNativeProcedure(QStringLiteral("STATION..sp_Save_Station_Logs"),
                                            [](db::Connection &, const QVariantList &) -> db::Recordset {
                                                throw db::DbError(QStringLiteral("Log unavailable."));
                                            });
    validateAs(QStringLiteral("N002"));
    window.Command1_Click(0);

    EXPECT_EQ(currentDiet(Admission), QStringLiteral("REG|NO PORK"));
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseDietOrder")), 0);
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), 0);
    EXPECT_FALSE(conn().inTransaction());
    // The error's own text comes first, then the fixed sentence, so a test can tell which fault
    // was reported.
    EXPECT_EQ(prompts->last(), QStringLiteral("Log unavailable.\n\nPlease notify your IT department."));
    EXPECT_FALSE(prompts->contains(QStringLiteral("Successfully updated patient's diet.")));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtNewDiet->text(), QStringLiteral("SOFT DIET"));
    // posted() must stay false, as the next test uses it to tell a failed save from a good one.
    EXPECT_FALSE(window.posted());
}

// Goes further than the test before: instead of replacing a procedure, it makes the writes
// themselves fail one after the other and compares the tables with their state before the save.
TEST_F(DietTest, AFaultAtAnyWriteOfTheOrderLeavesNothingBehind)
{
    auto &window = openWindow(Admission, QStringLiteral("REGULAR"));
    window.cmdSearchDiet_Click();
    validateAs(QStringLiteral("N002"));
    // The three tables a diet save writes. The snapshot covers them, so a write left behind in one
    // of them shows up as a difference.
    testsupport::FaultInjection faults(conn(), {QStringLiteral("STATION.tbNurseDietOrder"),
                                                QStringLiteral("PATIENT_DATA.tbPatient2"),
                                                QStringLiteral("STATION.tbStationLogs")});
    const QStringList before = faults.snapshot();
    // Clicks Save again and again, with another write failing each time, until a run succeeds. The
    // window turns the error into a prompt and doesn't let it out, so the last function reports a
    // failed run by posted() still being false.
    const int runs = faults.failEachWriteInTurn([&] { window.Command1_Click(0); },
                                                [&] {
                                                    // Checked after each failed run. The window must
                                                    // also keep the pick, since the next run saves
                                                    // without searching again.
                                                    EXPECT_EQ(faults.snapshot(), before);
                                                    EXPECT_TRUE(window.isVisible());
                                                },
                                                [&] { return !window.posted(); });
    // Three writes give three failed runs, and the fourth goes through: 3 + 1 = 4. A further write
    // added to the save changes this number.
    EXPECT_EQ(runs, 4) << "the order, her current diet and the log line each failed once";
    EXPECT_EQ(currentDiet(Admission), QStringLiteral("SOFT|LOW SALT"));
    EXPECT_FALSE(conn().inTransaction());
}

// Guards against a mismatch between name and code: after typing over the current diet, the hidden
// box could still hold REG while New Diet reads "NPO". A typed name counts only once it was chosen
// from the list.
TEST_F(DietTest, TypedDietNotChosenFromTheListIsNeverReportedSaved)
{
    // "NPO" typed over the current diet, the list closed without a choice
    // (by Enter or by the save itself): the save names what to choose and
    // writes nothing; the old code is never posted as the typed diet.
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('NPO', 'NPO')"));
    // Both passes must end alike: in the first the save opens the list itself, in the second Enter
    // has already opened it once without a choice.
    for (const bool enterFirst : {false, true}) {
        SCOPED_TRACE(enterFirst ? "Enter, then Save" : "Save at once");
        // Both passes share one list of prompts, so the first pass's refusal must not satisfy the
        // second.
        prompts->shown.clear();
        pickers->pickNoDiet();
        auto &window = openWindow(Admission, QStringLiteral("REGULAR"));
        QTest::keyClicks(window.txtNewDiet, QStringLiteral("NPO"));
        if (enterFirst)
            QTest::keyClick(window.txtNewDiet, Qt::Key_Return);
        validateAs(QStringLiteral("N002"));
        QTest::mouseClick(window.Command1[0], Qt::LeftButton);

        EXPECT_EQ(pickers->dietSearches.last(), QStringLiteral("NPO"));
        EXPECT_EQ(prompts->last(), QStringLiteral("\"NPO\" was not chosen from the diet list. Choose the new diet from "
                                                  "the list (Enter in New Diet or the search button), then save."));
        EXPECT_FALSE(prompts->contains(QStringLiteral("Successfully updated patient's diet.")));
        EXPECT_EQ(count(QStringLiteral("STATION..tbNurseDietOrder")), 0);
        EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), 0);
        EXPECT_EQ(currentDiet(Admission), QStringLiteral("REG|NO PORK"));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.txtNewDiet->text(), QStringLiteral("NPO"));
        // Hidden directly, as the close button would ask about the unsaved entries.
        window.hide();
    }

    // Chosen from the list the save opened, the diet shown is the one posted.
    pickers->pickDiet({QStringLiteral("NPO"), QStringLiteral("NPO"), QString()});
    auto &window = openWindow(Admission, QStringLiteral("REGULAR"));
    // "NP" is no diet, so what the box shows after the click can only come from the list.
    QTest::keyClicks(window.txtNewDiet, QStringLiteral("NP"));
    QTest::mouseClick(window.Command1[0], Qt::LeftButton);
    EXPECT_EQ(window.txtNewDiet->text(), QStringLiteral("NPO"));
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseDietOrder")), 0);   // the nurse sees the choice first
    validateAs(QStringLiteral("N002"));
    // The second click posts. Name and code now come from the same choice, so there is nothing
    // left to search for.
    QTest::mouseClick(window.Command1[0], Qt::LeftButton);
    // NPO has no remarks, and the empty text replaces NO PORK rather than leaving it beside the
    // new diet.
    EXPECT_EQ(currentDiet(Admission), QStringLiteral("NPO|"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs")).toString(),
              QStringLiteral("OLDDIET:REGULAR OLDREMARKS:NO PORK NEWDIET:NPO NEWREMARKS:"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Successfully updated patient's diet."));
}

// ChangeDiet checks the right, runs the window modally and then reads the diet shown in the
// chart's header again. The three calls cover a refusal, a save and a close without one.
TEST_F(DietTest, ChangeDietChecksTheRightAndRefreshesTheChartHeader)
{
    testsupport::FakeChart chart;
    chart.shown.txtId = Admission;
    chart.shown.txtPno = HospNum;
    chart.shown.txtAdiet = QStringLiteral("REGULAR");
    // A reference into the chart, so the checks below see what ChangeDiet writes there.
    QString &txtAdiet = chart.shown.txtAdiet;

    ChangeDiet(chart);
    EXPECT_EQ(prompts->last(), QStringLiteral("Sorry, you don't have access right to Post New Diet!"));
    // The refusal comes before the window is created, not only before it is shown.
    EXPECT_FALSE(ui::isLoaded<frmPostDiet>());

    // The right is given to N001, while the save below is validated by N002: who may open the
    // window and who signs the diet are separate questions.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('N001', '|1|6|')"));
    // Must be set before ChangeDiet, which returns only when the window is closed. The function
    // plays the nurse while the window is open; its save closes the window and lets the call
    // return.
    testsupport::onNextModal([this](QWidget *w) {
        auto *window = qobject_cast<frmPostDiet *>(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->txtOldDiet->text(), QStringLiteral("REGULAR"));
        window->cmdSearchDiet_Click();
        validateAs(QStringLiteral("N002"));
        window->Command1_Click(0);
    });
    ChangeDiet(chart);
    EXPECT_EQ(txtAdiet, QStringLiteral("SOFT DIET"));
    EXPECT_EQ(currentDiet(Admission), QStringLiteral("SOFT|LOW SALT"));

    // Closing without a save reads the header again all the same.
    txtAdiet = QStringLiteral("STALE");
    // Nothing was changed, so the close button asks nothing and the call can return.
    testsupport::onNextModal([](QWidget *w) { qobject_cast<frmPostDiet *>(w)->Command1_Click(1); });
    ChangeDiet(chart);
    EXPECT_EQ(txtAdiet, QStringLiteral("SOFT DIET"));
}

// Replaces the faked picker and validation by the real components, to show that the window works
// with them as it does with the fakes.
TEST_F(DietTest, WithTheCodeSearchAndTheValidationDialog)
{
    // The shared components themselves: a typed diet code is taken from the
    // catalogue at once, and the nurse signs in on the validation dialog.
    pickers->useCodeSearch();
    clsCodeSearch codeSearch;
    codeSearch.setConnection(&conn());
    codeSearch.SearchMode = true;
    // The session holds a plain pointer to this local object, so it has to be reset before the
    // test returns.
    session().CodeSearch = &codeSearch;

    auto &window = openWindow(Admission, QStringLiteral("REGULAR"));
    // Lower case becomes SOFT, which is the code of a diet, so no list has to be answered.
    QTest::keyClicks(window.txtNewDiet, QStringLiteral("soft"));
    QTest::keyClick(window.txtNewDiet, Qt::Key_Return);
    EXPECT_EQ(window.txtNewDiet->text(), QStringLiteral("SOFT DIET"));
    EXPECT_EQ(window.txtDietCode->text(), QStringLiteral("SOFT"));
    EXPECT_EQ(window.txtRemarks->toPlainText(), QStringLiteral("LOW SALT"));

    // User number and access code must both be in place before returnPressed, which is what
    // submits the dialog.
    testsupport::onNextModal([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("txtUserID"))->setText(QStringLiteral("N002"));
        auto *code = dialog->findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
        code->setText(QStringLiteral("nurse2"));
        emit code->returnPressed();
    });
    window.Command1_Click(0);
    // Reset before the checks, so the pointer is gone even if one of them ends the test.
    session().CodeSearch = nullptr;

    EXPECT_EQ(currentDiet(Admission), QStringLiteral("SOFT|LOW SALT"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserName FROM STATION..tbNurseDietOrder")).toString(), QStringLiteral("REYES, ANA M"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserID FROM STATION..tbStationLogs")).toString(), QStringLiteral("N002"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Successfully updated patient's diet."));
}

} // namespace
