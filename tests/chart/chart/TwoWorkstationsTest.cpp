// Two workstations on one data folder: this one's chart, and a second
// connection that saves between the chart's reading of a record and its
// save (mostly while the access code is asked). A save stores nothing over
// what it did not show, says what changed and shows the record as stored;
// coming back to the chart shows what the other workstation did.

#include "support/chart/ProgramChart.h"
#include "support/KeptEntries.h"
#include "support/StatementCount.h"

#include "assessments/frmCashAssessment.h"
#include "charges/frmCharge.h"

#include "chart/pages/checkdata/frmCheckData.h"
#include "chart/pages/diet/frmPostDiet.h"
#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/orschedule/ORSchedulePage.h"
#include "chart/pages/precautions/frmPrecautions.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/vitals/VitalSignsPage.h"
#include "platform/ui/Formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace testsupport;

namespace {

// A window with a posted list: the window, its list and its "No Charges Entered".
struct AssessmentOrChargeWindow {
    // None of the three is owned here. They are looked up again for each case once the chart's
    // button has opened the window, and they are finished with when ui::UnloadAllForms() ends the
    // case.
    QWidget *window;
    ui::FlexGrid *list;
    QLineEdit *message;
};

// The two halves of a refusal. Meanwhile begins with a space and has no full stop, so that " by
// REYES" can stand between it and NowShown, which brings the full stop itself: "VILLAREAL was
// discharged on ..." + Meanwhile + " by REYES" + NowShown. Where no user is known, the two are
// joined directly.
const QString Meanwhile = QStringLiteral(" meanwhile on another workstation");
const QString NowShown = QStringLiteral(". The window now shows it.");

// The chart under test works through conn() and the changes are made through otherWorkstation(). A
// test either makes the change directly, between two steps of the nurse, or hands it to
// meanwhile() when it has to fall inside a save. The helpers that change the data write as N002,
// whom the messages call REYES.
class TwoWorkstations : public ProgramChartTest {
protected:
    // Runs even when an ASSERT has ended a test early, so neither window is left open for the next
    // test. Both go before the base class takes down what it set up.
    void TearDown() override
    {
        ui::unload<frmPrecautions>();
        ui::unload<frmCheckData>();
        ProgramChartTest::TearDown();
    }

    // The other workstation posts a diet, validated as REYES.
    void anotherPostsDiet(const QString &idNum, const QString &hospNum, const QString &dietId)
    {
        // Only the diet's ID is passed. The tests expect its name back in the boxes and messages,
        // for instance DT06 as "DIABETIC DIET". The arguments not given here, remarks among them,
        // are empty.
        otherWorkstation().call(QStringLiteral("STATION..Nurse_AppendDiet"),
                                {idNum, hospNum, dietId, formats::formatDateTime(conn().serverDate()), QString(),
                                 QStringLiteral("REYES, ANA LOPEZ"), QString(), QString()});
    }
    // The server's time to the second, as the rows keep it.
    QDateTime nowToTheSecond()
    {
        // A QTime made from hour, minute and second has zero milliseconds, so the time is cut and
        // not rounded: 10:15:42.900 becomes 10:15:42.
        const QDateTime now = conn().serverDate();
        return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    }
    // The other workstation discharges her, as REYES; when, to the second.
    QDateTime anotherDischarges(const QString &idNum)
    {
        // The time is read once, stored, and returned, so a test builds its expected text from the
        // very value in the row. Reading the clock a second time could give the next second.
        const QDateTime at = nowToTheSecond();
        otherWorkstation().execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, DischargedBy = 'N002' WHERE IDNum = ?"),
            {at, idNum});
        return at;
    }
    // Something done while the access code is asked, once.
    void meanwhile(std::function<void()> change)
    {
        // Call this before the click that saves: the change then runs inside that save, after the
        // record was read and before anything is stored. It works for one request only, so a test
        // that saves a second time is not disturbed again and can expect the save to go through.
        validations->whileShown = [this, change] {
            validations->whileShown = nullptr;
            change();
        };
    }
    // "Change &Diet", with `nurse` run on the window it opens (closed after).
    void changeDiet(frmFinal &chart, std::function<void(frmPostDiet &)> nurse)
    {
        // The handler has to be in place before the click, because the click opens a modal window
        // and does not return until that window is closed.
        onNextModal([nurse](QWidget *w) {
            auto *window = qobject_cast<frmPostDiet *>(w);
            ASSERT_NE(window, nullptr);
            nurse(*window);
            // A save that succeeds or finds her discharged has already closed the window. After
            // any other ending it is still open, and without this the modal window would keep the
            // click from returning.
            if (window->isVisible())
                window->done(QDialog::Rejected);
        });
        chart.cmdNextPatient[3]->click();
    }
    QString storedDiet(const QString &idNum)
    {
        // The patient's current diet. The orders themselves are rows of tbNurseDietOrder, so a
        // test of a refused order looks at both: no new order, and this value unchanged by it.
        return scalar(QStringLiteral("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {idNum}).toString();
    }
};

} // namespace

// The diet passes through four values: CLEAR LIQUID when the chart opens, DIABETIC (DT06) before
// the window opens, HIGH PROTEIN (DT08) during validation, and NPO (DT05) once the second save is
// accepted. Each of the first two saves made elsewhere must be noticed at a different point.
TEST_F(TwoWorkstations, ADietChangedMeanwhileIsNotReplacedAndTheLogNamesTheDietReplaced)
{
    frmFinal &chart = choose(QStringLiteral("400104"));   // ESPINOSA
    EXPECT_EQ(chart.txtAdiet->text(), "CLEAR LIQUID DIET");
    // Changed after her chart was opened: the window shows it, the header too.
    anotherPostsDiet(QStringLiteral("400104"), QStringLiteral("400004"), QStringLiteral("DT06"));
    // The answer the diet search will give, set before cmdSearchDiet_Click() asks for it: the
    // name, the ID that is stored, and the remarks that end up in the log.
    pickers->pickDiet({QStringLiteral("NPO"), QStringLiteral("DT05"), QStringLiteral("Nothing by mouth")});
    changeDiet(chart, [&](frmPostDiet &window) {
        EXPECT_EQ(window.txtOldDiet->text(), "DIABETIC DIET");
        EXPECT_EQ(chart.txtAdiet->text(), "DIABETIC DIET");
        window.cmdSearchDiet_Click();
        // Changed again while she validates.
        meanwhile([this] { anotherPostsDiet(QStringLiteral("400104"), QStringLiteral("400004"), QStringLiteral("DT08")); });
        // Emptied just before the save, so that texts() holds what this save said and an exact
        // comparison also proves there was no second message.
        prompts->clear();
        window.Command1_Click(0);
        EXPECT_EQ(prompts->texts(),
                  QStringList{"ESPINOSA's diet was changed to HIGH PROTEIN DIET" + Meanwhile + " by REYES" + NowShown});
        // Filtered by DT05, the diet picked here, because the other workstation's own orders for
        // the same patient are in this table too.
        EXPECT_EQ(count("STATION..tbNurseDietOrder WHERE IDNum = '400104' AND DietID = 'DT05'"), 0) << "nothing stored";
        EXPECT_EQ(storedDiet(QStringLiteral("400104")), "DT08");
        EXPECT_EQ(window.txtOldDiet->text(), "HIGH PROTEIN DIET");
        EXPECT_EQ(chart.txtAdiet->text(), "HIGH PROTEIN DIET");
        EXPECT_EQ(window.txtNewDiet->text(), "NPO") << "the pick stays, to save over the diet now shown";
        // The same button with the same pick. The change made while validating was used up by the
        // first save, and the window now shows DT08, which is what is stored, so this save is
        // accepted and closes the window.
        window.Command1_Click(0);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(storedDiet(QStringLiteral("400104")), "DT05");
    EXPECT_EQ(chart.txtAdiet->text(), "NPO");
    // The diet replaced is the one stored at the moment of saving, HIGH PROTEIN DIET, and neither
    // the one the chart opened with nor the one the window opened with. OLDREMARKS is empty
    // because the other workstation posted its diet without remarks.
    EXPECT_EQ(scalar("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = '400104' AND Remarks LIKE 'OLDDIET:%'")
                  .toString(),
              "OLDDIET:HIGH PROTEIN DIET OLDREMARKS: NEWDIET:NPO NEWREMARKS:Nothing by mouth");
}

TEST_F(TwoWorkstations, NoDietIsOrderedForAMotherDischargedMeanwhile)
{
    frmFinal &chart = choose(QStringLiteral("400102"));   // VILLAREAL
    // The chart must start out showing her as not discharged, or the date found at the end would
    // prove nothing.
    ASSERT_EQ(chart.txtDateDischarged->text(), QString());
    pickers->pickDiet({QStringLiteral("SOFT DIET"), QStringLiteral("DT02"), QStringLiteral("No fried food")});
    // Declared outside the window's handler because it is filled while the access code is asked
    // and needed again after the window has closed, for the message and for the chart's date box.
    QDateTime discharged;
    changeDiet(chart, [&](frmPostDiet &window) {
        window.cmdSearchDiet_Click();
        meanwhile([&] { discharged = anotherDischarges(QStringLiteral("400102")); });
        prompts->clear();
        window.Command1_Click(0);
        // Unlike a diet changed meanwhile, where the window stays open with the pick, a discharge
        // leaves nothing to save again.
        EXPECT_FALSE(window.isVisible()) << "the window closes over a discharged mother";
    });
    EXPECT_EQ(prompts->texts(), QStringList{"VILLAREAL was discharged on " + formats::formatDateTime(discharged) + Meanwhile
                                            + " by REYES" + NowShown});
    EXPECT_EQ(count("STATION..tbNurseDietOrder WHERE IDNum = '400102'"), 0);
    EXPECT_EQ(storedDiet(QStringLiteral("400102")), "DT01");
    EXPECT_EQ(chart.txtDateDischarged->text(), formats::formatDateTime(discharged));
    EXPECT_EQ(chart.txtAdiet->text(), "REGULAR DIET");
}

TEST_F(TwoWorkstations, ComingBackToTheChartShowsWhatTheOtherWorkstationDid)
{
    frmFinal &chart = choose(QStringLiteral("400101"));   // DELA ROSA
    chart.setMainTab(int(ChartSlot::NurseNotes));
    auto &notes = pageOf<NurseNotesPage>(chart, ChartSlot::NurseNotes);
    const int listed = notes.mshflexPrevNotes->Rows();
    // Two things are left unfinished on the page: a new note typed but not saved, and an earlier
    // note chosen from the list. Reading everything again must disturb neither of them.
    QTest::keyClicks(notes.txtNotesEntry, QStringLiteral("VITAL SIGNS TAKEN"));
    // The row is set first because the click handler is called directly and takes no row of its
    // own. It puts the text of the chosen note in txtPrevNotes.
    notes.mshflexPrevNotes->setRow(1);
    notes.mshflexPrevNotes_Click();
    const QString chosen = notes.txtPrevNotes->toPlainText();
    ASSERT_FALSE(chosen.isEmpty());

    otherWorkstation().call(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                            {QStringLiteral("400101"), formats::formatDateTime(conn().serverDate()),
                             QStringLiteral("ENDORSED TO THE NEXT SHIFT."), QStringLiteral("6AM-2PM"),
                             QStringLiteral("N002"), QStringLiteral("DR")});
    anotherPostsDiet(QStringLiteral("400101"), QStringLiteral("400001"), QStringLiteral("DT04"));
    const QDateTime discharged = anotherDischarges(QStringLiteral("400101"));
    // The note is already stored, but the list has the same number of rows: the chart has not been
    // left yet, so it has read nothing.
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), listed);

    leaveAndComeBack(chart);
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), listed + 1);
    // Column 5 holds a note's TransNum, and the highest one is the note just saved. findRow gives
    // -1 when nothing matches, so a result above 0 means the note is listed.
    EXPECT_GT(notes.mshflexPrevNotes->findRow(5, scalar("SELECT MAX(TransNum) FROM STATION..tbNurseNotes").toString()), 0)
        << "the other workstation's note";
    EXPECT_EQ(chart.txtDateDischarged->text(), formats::formatDateTime(discharged));
    EXPECT_EQ(chart.txtAdiet->text(), "FULL LIQUID DIET");
    EXPECT_EQ(notes.txtNotesEntry->toPlainText(), "VITAL SIGNS TAKEN") << "the note being written stays";
    // The chosen note is compared by its text, not by its row, since the added note may have moved
    // the rows.
    EXPECT_EQ(notes.txtPrevNotes->toPlainText(), chosen) << "the note chosen stays chosen";
}

// A modal dialog over the chart (its own question, a report's period) is no
// leaving: coming back from it reads nothing when nothing changed, and still
// reads what another workstation saved meanwhile.
TEST_F(TwoWorkstations, ADialogOverTheChartReadsOnlyWhatChangedMeanwhile)
{
    frmFinal &chart = choose(QStringLiteral("400101"));   // DELA ROSA
    chart.setMainTab(int(ChartSlot::NurseNotes));
    auto &notes = pageOf<NurseNotesPage>(chart, ChartSlot::NurseNotes);
    const int listed = notes.mshflexPrevNotes->Rows();
    // The activation events are sent to the chart by hand, so the result does not depend on how
    // the desktop hands the focus around.
    const auto told = [&chart](QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(&chart, &event);
    };
    // The chart starts as the active window. Whatever it reads on this first activation is done
    // before any statement is counted.
    told(QEvent::WindowActivate);
    // The steps follow the order a real dialog gives: it opens over the chart, the chart is
    // deactivated, the change happens, the dialog closes and only then is the chart activated. The
    // parameter hides the fixture's meanwhile() inside this lambda: the change is run directly,
    // with no access code asked.
    const auto overADialog = [&](const std::function<void()> &meanwhile) {
        QDialog question(&chart);
        question.setModal(true);
        question.show();
        told(QEvent::WindowDeactivate);
        meanwhile();
        question.close();
        told(QEvent::WindowActivate);
    };
    const auto reads = [](const StatementCount &sent) {
        int n = 0;
        for (auto it = sent.times().begin(); it != sent.times().end(); ++it)
            if (!it.key().startsWith(QLatin1String("PRAGMA")))
                n += it.value();
        return n;
    };

    {
        // The counter lives in its own block so that it covers this one return only. If the count
        // is not 0, the failure text lists the statements that were sent.
        const StatementCount sent(conn());
        overADialog([] {});
        EXPECT_EQ(reads(sent), 0) << sent.times().keys().join(u'\n').toStdString();
    }
    // The same dialog, now with a note saved while it is open: the list must grow by exactly one
    // row although the chart was never left for another window.
    overADialog([&] {
        otherWorkstation().call(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                                {QStringLiteral("400101"), formats::formatDateTime(conn().serverDate()),
                                 QStringLiteral("ENDORSED TO THE NEXT SHIFT."), QStringLiteral("6AM-2PM"),
                                 QStringLiteral("N002"), QStringLiteral("DR")});
    });
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), listed + 1) << "the other workstation's note";
    {
        // Nothing was saved since the last reading, so the statements counted here come from the
        // leaving itself. That is the difference from the dialog, which read nothing in the same
        // situation.
        const StatementCount sent(conn());
        leaveAndComeBack(chart);
        EXPECT_GT(reads(sent), 0) << "left for another window and come back to: read again";
    }
}

// The main window's area makes a window the chart opens the active one
// before it shows it: the window reads its list once, under its own
// caption. A row another workstation saves meanwhile is read when the nurse
// comes back to the window, and the list stays where it was as "No Charges
// Entered" gives way to it.
TEST_F(TwoWorkstations, AWindowOpenedInTheMainWindowsAreaReadsItsListOnce)
{
    // One entry for each window the chart can open with such a list. Both windows are driven
    // through the same steps, so what differs between them is kept here: the button, the statement
    // to count, the row to insert, and how to find the window.
    struct Case {
        const char *name;
        const char *mother;
        int command;                  // the chart's button
        const char *list;             // a phrase of the list's statement
        const char *savedElsewhere;   // the other workstation's row, inserted with IDNum, HospNum and a number
        // A function and not a finished value, because the window does not exist until the chart's
        // button has been clicked in the loop.
        std::function<AssessmentOrChargeWindow()> shown;
    };
    const Case cases[] = {
        // 400107: no charge posted yet.
        {"post charges", "400107", 5, "The charges the station posted",
         "INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, "
         "Quantity, Amount, UserID, StationID) VALUES (?, ?, 'OR', 'OR002', 'A SERVICE', ?, ?, 1, 500, 'N002', 'DR')",
         [] {
             auto *w = ui::WindowRegistry::instance().find<frmCharge>();
             return AssessmentOrChargeWindow{w, w->mshflexList, w->txtMessage};
         }},
        {"cash assessment", "400103", 7, "The cash (or, for \"CASH\", walk-in) assessments",
         "INSERT INTO STATION..tbDRAssessment (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum, "
         "Quantity, Amount, UserID, AssessDate, StationID) VALUES (?, ?, 'A', 'OR', 'OR002', 'A SERVICE', ?, 1, 500, "
         "'N002', ?, 'DR')",
         [] {
             auto *w = ui::WindowRegistry::instance().find<frmCashAssessment>();
             return AssessmentOrChargeWindow{w, w->mshflexList, w->txtMessage};
         }},
    };
    // The main window has to be visible first: its area then takes in the windows the chart opens,
    // and isVisible() on anything inside it can be true.
    menu->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmFinal &chart = choose(QLatin1String(c.mother));
        // Held by pointer so that counting can be stopped with reset() once the window is open.
        // Choosing the mother comes before it and is not counted.
        auto sent = std::make_unique<StatementCount>(conn());
        chart.cmdNextPatient[c.command]->click();   // the chart's button, as the nurse clicks it
        // Lets the activations still waiting in the queue arrive before the count is taken. A
        // second reading caused by one of them would otherwise go unnoticed.
        QCoreApplication::processEvents();
        const AssessmentOrChargeWindow shown = c.shown();
        EXPECT_EQ(sent->timesOf(QLatin1String(c.list)), 1);
        sent.reset();
        // A window placed in an area has the QMdiSubWindow as its parent, and the caption the
        // nurse sees is that frame's. It is checked as not empty first, since two empty captions
        // would also be equal.
        auto *frame = qobject_cast<QMdiSubWindow *>(shown.window->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->windowTitle().isEmpty());
        EXPECT_EQ(frame->windowTitle(), shown.window->windowTitle());
        ASSERT_TRUE(shown.message->isVisible()) << "the mother has no row yet";
        // Taken while "No Charges Entered" is still showing, to compare with the place of the list
        // once the message has gone.
        const QRect listedAt = shown.list->geometry();

        // Built from the button's number, so the cases differ: W5 for the charges and W7 for the
        // cash assessment. It is looked for again in column 6 of the first row.
        const QString number = QStringLiteral("W%1").arg(c.command);
        // Both statements take their four values in the same order: IDNum, HospNum, the number and
        // the date. A new case has to keep that order.
        otherWorkstation().execute(QLatin1String(c.savedElsewhere),
                                   {chart.txtId->text(), chart.txtPno->text(), number, conn().serverDate()});
        leaveAndComeBack(*shown.window);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown.list->TextMatrix(1, 6), number) << "the other workstation's row";
        EXPECT_FALSE(shown.message->isVisible());
        EXPECT_EQ(shown.list->geometry(), listedAt);
        // Each case begins with no window open, so the next button opens its window anew and the
        // reading that is counted is a first one.
        ui::UnloadAllForms();
    }
}

TEST_F(TwoWorkstations, ThePatientListChosenAndTheChartAgainIsComingBackToo)
{
    menu->show();
    ui::showModeless(&ui::window<frmSearch>());   // as the splash opens it
    frmFinal &chart = choose(QStringLiteral("400104"));   // ESPINOSA
    auto *chartFrame = qobject_cast<QMdiSubWindow *>(chart.parentWidget());
    auto *listFrame = qobject_cast<QMdiSubWindow *>(ui::window<frmSearch>().parentWidget());
    ASSERT_NE(chartFrame, nullptr);
    ASSERT_NE(listFrame, nullptr);
    // The chart is made active before the discharge, so that choosing the list really leaves the
    // chart and choosing the chart again really comes back to it.
    menu->mdiArea->setActiveSubWindow(chartFrame);
    const QDateTime discharged = anotherDischarges(QStringLiteral("400104"));
    menu->mdiArea->setActiveSubWindow(listFrame);
    // Going to the patient list is not enough to make the chart read. The date appears only with
    // the activation after this one.
    EXPECT_EQ(chart.txtDateDischarged->text(), QString());
    menu->mdiArea->setActiveSubWindow(chartFrame);
    EXPECT_EQ(chart.txtDateDischarged->text(), formats::formatDateTime(discharged));
}

// The main window's activation reaches every window of its area. A dialog
// of the window in front of the chart closing (Post Charges' requesting
// doctor) is no coming back to the chart: it reads nothing of what another
// workstation saved meanwhile until the nurse comes back to it.
TEST_F(TwoWorkstations, ADialogOfTheWindowInFrontOfTheChartReadsNothingOfTheChartUntilSheComesBack)
{
    menu->show();
    frmFinal &chart = choose(QStringLiteral("400101"));   // DELA ROSA
    chart.setMainTab(int(ChartSlot::NurseNotes));
    auto &notes = pageOf<NurseNotesPage>(chart, ChartSlot::NurseNotes);
    const int listed = notes.mshflexPrevNotes->Rows();
    auto *chartFrame = qobject_cast<QMdiSubWindow *>(chart.parentWidget());
    ASSERT_NE(chartFrame, nullptr);
    chart.cmdNextPatient[5]->click();   // Post Charges, in front of the chart
    QCoreApplication::processEvents();
    // Without this the rest would prove nothing: if the chart were still the active window of the
    // area, activating the main window would count as coming back to it.
    ASSERT_NE(menu->mdiArea->activeSubWindow(), chartFrame);

    otherWorkstation().call(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                            {QStringLiteral("400101"), formats::formatDateTime(conn().serverDate()),
                             QStringLiteral("ENDORSED TO THE NEXT SHIFT."), QStringLiteral("6AM-2PM"),
                             QStringLiteral("N002"), QStringLiteral("DR")});
    leaveAndComeBack(*menu);   // the main window, as Post Charges' dialog closes
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), listed) << "the chart behind Post Charges read nothing";

    // No new save happens here. The note stored earlier appears because the chart's own frame
    // becomes active.
    menu->mdiArea->setActiveSubWindow(chartFrame);
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), listed + 1) << "come back to, it shows the other workstation's note";
    ui::UnloadAllForms();
}

TEST_F(TwoWorkstations, AProfileSavedMeanwhileIsNotWrittenOver)
{
    frmFinal &chart = choose(QStringLiteral("800102"));   // TABANAS
    chart.setMainTab(int(ChartSlot::Profile));
    auto &profile = pageOf<ProfilePage>(chart, ChartSlot::Profile);
    profile.cmdUpdate->click();
    // Tick 8 is stored as M2 and tick 7, already set in the stored profile, as M1. The AllergyID
    // columns at the end of the test show both.
    profile.chkAllergy[8]->click();   // Aspirin
    profile.txtBriefHistory->setPlainText(QStringLiteral("G2P1, ADMITTED FOR LABOR PAINS"));
    // The other workstation keeps M1 and adds LATEX. Allergies are stored under the hospital
    // number, 800002, while the chart is chosen and the history is stored under 800102.
    meanwhile([this] {
        otherWorkstation().call(QStringLiteral("STATION..Nurse_Save_Allergy"),
                                {QStringLiteral("800002"), QStringLiteral("M1"), QString(), QString(), QString(),
                                 QString(), QStringLiteral("LATEX")});
    });
    prompts->clear();
    emptyClipboard();
    profile.cmdSaveprofile->click();
    // Her tick and brief history within reach, while the page shows the stored profile.
    const QStringList typed{"Allergies, Aspirin: ticked",
                            "Admitting Information, Brief History: G2P1, ADMITTED FOR LABOR PAINS"};
    // No " by ..." in this message: the call that saved the allergies was given no user to name.
    EXPECT_EQ(prompts->texts(), QStringList{refusalKeeping("TABANAS's profile was changed" + Meanwhile + NowShown, typed)});
    EXPECT_EQ(clipboardText(), typed.join('\n'));
    // The three columns are joined with bars, so an empty one still shows: "M1||LATEX" means that
    // no second allergy was stored and Aspirin was not saved in part.
    EXPECT_EQ(scalar("SELECT CONCAT(AllergyID1, '|', AllergyID2, '|', Others) FROM PATIENT_DATA..tbMasterAllergies "
                     "WHERE Hospnum = '800002'")
                  .toString(),
              "M1||LATEX");
    EXPECT_TRUE(profile.chkAllergy[7]->isChecked()) << "Penicillin, as stored";
    EXPECT_FALSE(profile.chkAllergy[8]->isChecked());
    EXPECT_EQ(profile.txtAllergyOthers->toPlainText(), "LATEX");
    EXPECT_EQ(profile.txtBriefHistory->toPlainText(),
              scalar("SELECT BriefHistory FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '800102'").toString());

    // Saved again over what is shown now.
    profile.chkAllergy[8]->click();
    profile.cmdSaveprofile->click();
    EXPECT_EQ(prompts->last(), "Patient Profile Successfully Updated!");
    EXPECT_EQ(scalar("SELECT CONCAT(AllergyID1, '|', AllergyID2, '|', Others) FROM PATIENT_DATA..tbMasterAllergies "
                     "WHERE Hospnum = '800002'")
                  .toString(),
              "M1|M2|LATEX");
}

// Her entries are under the refusal and on the clipboard; the page then shows
// the profile as stored, the admitting diagnosis the other workstation gave
// included: nothing typed since, so leaving the chart asks nothing.
TEST_F(TwoWorkstations, AfterAProfileRefusedLeavingTheChartAsksNothing)
{
    frmFinal &chart = choose(QStringLiteral("800102"));   // TABANAS
    chart.setMainTab(int(ChartSlot::Profile));
    auto &profile = pageOf<ProfilePage>(chart, ChartSlot::Profile);
    profile.cmdUpdate->click();
    profile.chkAllergy[8]->click();   // Aspirin
    profile.txtADMDiagnosis->setText(QStringLiteral("PROLONGED LABOR"));
    // The field changed elsewhere is the one typed here, so the page has to choose between two
    // texts: the stored one goes in the box and hers is kept in the message.
    meanwhile([this] {
        otherWorkstation().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ADMDiagnosis = "
                                                  "'G2P1 PREECLAMPSIA' WHERE IDNum = '800102'"));
    });
    prompts->clear();
    emptyClipboard();
    profile.cmdSaveprofile->click();
    // An ASSERT, because the next line takes the last message and there must be one to take.
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_EQ(refusalShown(prompts->last()).entries,
              (QStringList{"Allergies, Aspirin: ticked", "Admitting Information, Admitting Diagnosis: PROLONGED LABOR"}));
    EXPECT_EQ(profile.txtADMDiagnosis->text(), "G2P1 PREECLAMPSIA") << "as stored now";
    EXPECT_FALSE(profile.chkAllergy[8]->isChecked());
    // Editing is still on, so the quiet closing below is due to nothing having been typed since
    // and not to the page having left editing.
    EXPECT_TRUE(profile.cmdSaveprofile->isEnabled()) << "still open for editing";

    prompts->clear();
    chart.close();
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    EXPECT_FALSE(chart.isVisible());
}

TEST_F(TwoWorkstations, PrecautionsSavedMeanwhileAreShownNotWrittenOverAndTheMessageNamesTheMother)
{
    frmFinal &chart = choose(QStringLiteral("400101"));   // DELA ROSA
    ASSERT_FALSE(chart.cmdPrecautions->isHidden());
    // Set inside the handler and checked at the end. If the window never opened, none of the
    // expectations in the handler would run and the test would pass without having tested
    // anything.
    bool shown = false;
    onNextModal([this, &shown](QWidget *w) {
        auto *window = qobject_cast<frmPrecautions *>(w);
        ASSERT_NE(window, nullptr);
        shown = true;
        ASSERT_FALSE(window->txtPrecautions->toPlainText().isEmpty());
        // One button does both jobs: it reads "Edit" now, saves on the next click, and must read
        // "Edit" again after the refusal.
        window->cmdBtn[1]->click();   // Edit
        window->txtPrecautions->appendPlainText(QStringLiteral("SEIZURE PRECAUTION"));
        // Two writes: the text itself, and the log entry carrying N002, the user the message is
        // expected to name.
        meanwhile([this] {
            otherWorkstation().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = "
                                                      "'CONTACT ISOLATION' WHERE IDNum = '400101'"));
            otherWorkstation().call(QStringLiteral("STATION..sp_Save_Station_Logs"),
                                    {QStringLiteral("400101"), QStringLiteral("UPDATE PRECAUTIONS: CONTACT ISOLATION"),
                                     QStringLiteral("N002"), QStringLiteral("DR")});
        });
        // Copied before saving, because the refusal replaces the contents of the box with the
        // stored text.
        const QString typed = window->txtPrecautions->toPlainText();
        prompts->clear();
        emptyClipboard();
        window->cmdBtn[1]->click();   // Save
        EXPECT_EQ(prompts->last(), refusalKeeping("DELA ROSA's precautions were changed" + Meanwhile + " by REYES" + NowShown,
                                                  {"Precaution details: " + typed}));
        EXPECT_EQ(clipboardText(), typed) << "her text alone, to paste back into the box";
        EXPECT_EQ(scalar("SELECT Precautions FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '400101'").toString(),
                  "CONTACT ISOLATION");
        EXPECT_EQ(window->txtPrecautions->toPlainText(), "CONTACT ISOLATION");
        EXPECT_EQ(window->cmdBtn[1]->text(), "Edit") << "shown to read before changing them again";
        EXPECT_TRUE(window->isVisible());
        window->cmdBtn[0]->click();   // Close: nothing typed over what is shown
        EXPECT_FALSE(window->isVisible());
    });
    chart.cmdPrecautions->click();
    EXPECT_TRUE(shown);
}

TEST_F(TwoWorkstations, ANoteChangedOrDeletedMeanwhileIsShownNotOverwritten)
{
    frmFinal &chart = choose(QStringLiteral("400101"));   // DELA ROSA
    chart.setMainTab(int(ChartSlot::NurseNotes));
    auto &notes = pageOf<NurseNotesPage>(chart, ChartSlot::NurseNotes);
    // Chooses the first note by this author (column 4) and returns its TransNum (column 5). The
    // check is an EXPECT because an ASSERT can only be used in a function that returns nothing.
    const auto pick = [&](const QString &author) {
        const int row = notes.mshflexPrevNotes->findRow(4, author);
        EXPECT_GT(row, 0);
        notes.mshflexPrevNotes->setRow(row);
        notes.mshflexPrevNotes_Click();
        return notes.mshflexPrevNotes->TextMatrix(row, 5).toLongLong();
    };
    // The note's date and time as the messages write them. It is called before the other
    // workstation acts: a deleted note has no date left to read, and the correction passes a new
    // date.
    const auto when = [&](qlonglong number) {
        const QDateTime at =
            conn().query(QStringLiteral("SELECT TransDate FROM STATION..tbNurseNotes WHERE TransNum = ?"), {number})
                .dateTime(QStringLiteral("TransDate"));
        return formats::formatDate(at) + QLatin1Char(' ') + formats::formatTime(at);
    };

    // Her own note corrected here while she corrects it on another workstation.
    const qlonglong own = pick(QStringLiteral("N001"));
    const QString dated = when(own);
    notes.cmdSaveNotes[1]->click();   // Edit, as its author
    notes.txtPrevNotes->setPlainText(QStringLiteral("CORRECTED HERE"));
    // No meanwhile() is needed here: the correction falls between Edit and Update, which is
    // already after the note was shown and before it is saved.
    otherWorkstation().call(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"),
                            {QStringLiteral("6AM-2PM"), formats::formatDateTime(conn().serverDate()),
                             QStringLiteral("CORRECTED THERE"), own});
    prompts->clear();
    emptyClipboard();
    notes.cmdSaveNotes[2]->click();   // Update
    EXPECT_EQ(prompts->texts(), QStringList{refusalKeeping("DELA ROSA's note of " + dated + " was changed" + Meanwhile
                                                               + " by SANTOS" + NowShown,
                                                           {"Past Notes: CORRECTED HERE"})});
    EXPECT_EQ(clipboardText(), "CORRECTED HERE");
    EXPECT_EQ(scalar("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?", {own}).toString(), "CORRECTED THERE");
    EXPECT_EQ(notes.txtPrevNotes->toPlainText(), "CORRECTED THERE") << "the note as stored, still chosen";

    // Another nurse's note deleted on another workstation while this one deletes it.
    const qlonglong others = pick(QStringLiteral("N002"));
    const QString othersDated = when(others);
    const QString text = notes.txtPrevNotes->toPlainText();
    // The deletion is logged under N003 although the note was written by N002. The message must
    // therefore name DELA CRUZ, who deleted it, and not its author.
    meanwhile([&] {
        otherWorkstation().execute(QStringLiteral("DELETE FROM STATION..tbNurseNotes WHERE TransNum = ?"), {others});
        otherWorkstation().call(QStringLiteral("STATION..sp_Save_Station_Logs"),
                                {QStringLiteral("400101"), "DELETED NURSE NOTES: " + text, QStringLiteral("N003"),
                                 QStringLiteral("DR")});
    });
    prompts->clear();
    notes.cmdDeleteNote->click();
    EXPECT_EQ(prompts->texts(),
              QStringList{"DELA ROSA's note of " + othersDated + " was deleted" + Meanwhile + " by DELA CRUZ" + NowShown});
    EXPECT_EQ(count("STATION..tbStationLogs WHERE Remarks LIKE 'DELETED NURSE NOTES:%' AND Idnum = '400101'"), 1)
        << "logged once, by the workstation that deleted it";
    EXPECT_EQ(notes.mshflexPrevNotes->findRow(5, QString::number(others)), -1);
    EXPECT_EQ(notes.txtPrevNotes->toPlainText(), QString()) << "nothing chosen";
}

TEST_F(TwoWorkstations, NoOperationIsRequestedForAMotherDischargedOrClearedMeanwhile)
{
    // What the other workstation does while the access code is asked, and
    // what the chart then says.
    const struct {
        const char *what;
        const char *idNum;
        // Makes the change and returns the start of the message it should lead to. The time in
        // that text is known only when the change is made, so it cannot be written in the table.
        std::function<QString()> change;
    } cases[] = {
        {"discharged", "400104",   // ESPINOSA
         [this] {
             return "ESPINOSA was discharged on " + formats::formatDateTime(anotherDischarges(QStringLiteral("400104")));
         }},
        {"cleared by the operating room", "400101",   // DELA ROSA
         [this] {
             const QDateTime at = nowToTheSecond();
             otherWorkstation().execute(
                 QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy) "
                                "VALUES ('400101', 'OR', ?, 'N002')"),
                 {at});
             return "DELA ROSA was cleared by the OR department on " + formats::formatDateTime(at);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString idNum = QString::fromLatin1(c.idNum);
        frmFinal &chart = choose(idNum);
        chart.setMainTab(int(ChartSlot::ScheduleOperation));
        auto &schedule = pageOf<ORSchedulePage>(chart, ChartSlot::ScheduleOperation);
        // The request is filled in completely, with a date of tomorrow, so that what happened to
        // the mother is the reason left for not storing it.
        schedule.txtOperation[0]->setText(QStringLiteral("OR010"));
        schedule.txtOperation[1]->setText(QStringLiteral("BILATERAL TUBAL LIGATION"));
        schedule.txtSurgeon[0]->setText(QStringLiteral("D002"));
        schedule.txtSurgeon[1]->setText(QStringLiteral("ABELLA, RAMON"));
        schedule.dtpSchedule[0]->setDate(conn().serverDate().date().addDays(1));
        schedule.cboStartTime->setEditText(QStringLiteral("9:00:00 AM"));
        // Counted beforehand and compared afterwards, so the test does not depend on her having no
        // earlier requests.
        const int requests = count("SCHEDULE..tbORSchedule WHERE IDNum = ?", {idNum});
        QString happened;
        meanwhile([&] { happened = c.change(); });
        prompts->clear();
        schedule.cmdSaveSchedule[0]->click();
        EXPECT_EQ(prompts->texts(), QStringList{happened + Meanwhile + " by REYES" + NowShown});
        EXPECT_EQ(count("SCHEDULE..tbORSchedule WHERE IDNum = ?", {idNum}), requests) << "nothing stored";
        EXPECT_EQ(schedule.txtOperation[1]->text(), "BILATERAL TUBAL LIGATION") << "the request stays as typed";
        EXPECT_EQ(schedule.dtpSchedule[0]->date(), conn().serverDate().date().addDays(1));
        // The chart is unloaded so that the next mother gets a chart of her own, with nothing left
        // from the request typed here.
        ui::unload<frmFinal>();
    }
}

TEST_F(TwoWorkstations, NoVitalSignsOrNoteAreWrittenForAMotherDischargedMeanwhile)
{
    const struct {
        const char *what;
        const char *idNum;
        const char *name;
        ChartSlot tab;
        const char *table;
        // Compared with what `typed` returns. For the vital signs that is three boxes put
        // together: 120, 80 and 37 read as "120/80 37".
        const char *stays;   // what was typed, as the case reads it
        std::function<void(frmFinal &)> type;
        std::function<void(frmFinal &)> save;
        std::function<QString(frmFinal &)> typed;
    } cases[] = {
        {"vital signs", "400104", "ESPINOSA", ChartSlot::VitalSigns, "STATION..tbNurseVitalSigns", "120/80 37",
         [](frmFinal &chart) {
             auto &vitals = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
             QTest::keyClicks(vitals.txtBloodPressure[0], QStringLiteral("120"));
             QTest::keyClicks(vitals.txtBloodPressure[1], QStringLiteral("80"));
             QTest::keyClicks(vitals.txtTemperature, QStringLiteral("37"));
         },
         [](frmFinal &chart) { pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns).cmdSaveVitalSign->click(); },
         [](frmFinal &chart) {
             auto &vitals = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
             return vitals.txtBloodPressure[0]->text() + '/' + vitals.txtBloodPressure[1]->text() + ' '
                 + vitals.txtTemperature->text();
         }},
        {"a note", "400101", "DELA ROSA", ChartSlot::NurseNotes, "STATION..tbNurseNotes", "AMBULATORY, FOR DISCHARGE",
         [](frmFinal &chart) {
             QTest::keyClicks(pageOf<NurseNotesPage>(chart, ChartSlot::NurseNotes).txtNotesEntry,
                              QStringLiteral("AMBULATORY, FOR DISCHARGE"));
         },
         [](frmFinal &chart) { pageOf<NurseNotesPage>(chart, ChartSlot::NurseNotes).cmdSaveNotes[0]->click(); },
         [](frmFinal &chart) { return pageOf<NurseNotesPage>(chart, ChartSlot::NurseNotes).txtNotesEntry->toPlainText(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString idNum = QString::fromLatin1(c.idNum);
        // The table name and its condition in one piece, as count() takes them. The same text is
        // used before and after the save.
        const QString rows = QString::fromLatin1(c.table) + QStringLiteral(" WHERE IDNum = ?");
        frmFinal &chart = choose(idNum);
        ASSERT_EQ(chart.txtDateDischarged->text(), QString());
        chart.setMainTab(int(c.tab));
        c.type(chart);
        const int stored = count(rows, {idNum});
        QDateTime discharged;
        meanwhile([&] { discharged = anotherDischarges(idNum); });
        prompts->clear();
        c.save(chart);
        EXPECT_EQ(prompts->texts(), QStringList{QString::fromLatin1(c.name) + " was discharged on "
                                                + formats::formatDateTime(discharged) + Meanwhile + " by REYES" + NowShown});
        EXPECT_EQ(count(rows, {idNum}), stored) << "nothing stored";
        EXPECT_EQ(chart.txtDateDischarged->text(), formats::formatDateTime(discharged)) << "the chart read her again";
        EXPECT_EQ(c.typed(chart), QString::fromLatin1(c.stays)) << "what was typed stays";
        ui::unload<frmFinal>();
    }
}

TEST_F(TwoWorkstations, MissingInformationChangedMeanwhileIsShownNotWrittenOver)
{
    frmFinal &chart = choose(QStringLiteral("400104"));   // ESPINOSA
    auto &window = ui::window<frmCheckData>();
    window.setChart(&chart);
    window.show();
    window.txtEntry[1]->setPlainText(QStringLiteral("HYPOGASTRIC PAIN, WATERY DISCHARGE"));
    // The window was filled before this change and is saved after it, so it still holds the old
    // diagnosis when the save compares.
    otherWorkstation().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ADMDiagnosis = "
                                              "'G3P2 PU 40 WKS IN ACTIVE LABOR' WHERE IDNum = '400104'"));
    // Read before the save, while the boxes still hold her version. The diet and the diagnosis are
    // listed although she did not touch them: the refusal gives back each entry of the window, not
    // only those changed.
    const QStringList typed{"Diet Name: " + window.txtDiet[0]->text(), "Admitting Diagnosis: " + window.txtEntry[0]->toPlainText(),
                            "Chief Complaints: HYPOGASTRIC PAIN, WATERY DISCHARGE"};
    prompts->clear();
    emptyClipboard();
    window.cmdOption_Click(0);
    EXPECT_EQ(prompts->texts(),
              QStringList{refusalKeeping("ESPINOSA's admitting diagnosis or chief complaints were changed" + Meanwhile + NowShown,
                                         typed)});
    EXPECT_EQ(clipboardText(), typed.join('\n'));
    // The other workstation changed only the diagnosis, yet her chief complaints are not stored
    // either: the save is refused as a whole.
    EXPECT_EQ(scalar("SELECT ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '400104'").toString(),
              "HYPOGASTRIC PAIN");
    EXPECT_EQ(window.txtEntry[0]->toPlainText(), "G3P2 PU 40 WKS IN ACTIVE LABOR");
    EXPECT_EQ(chart.txtDiagnosis->text(), "G3P2 PU 40 WKS IN ACTIVE LABOR");
    EXPECT_TRUE(window.isVisible());
    // The window stays loaded until TearDown, so it lets go of the chart here and does not hold on
    // to it while things are taken down.
    window.setChart(nullptr);
}
