// The chart's commands that load a page or the patient again (a page's
// Refresh, the tab chosen again, F5, a day of the operating-room calendar)
// over work the nurse typed, ticked or chose (a note's shift, a request's
// date): one question; No keeps every box and the page's Save as they were,
// Yes shows her as stored and empties every box alike.

#include "support/chart/ProgramChart.h"

#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/orschedule/ORSchedulePage.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/vitals/VitalSignsPage.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace testsupport;

namespace {

// The cases compare the whole list of prompts with this one text, so a second question fails them
// as surely as a different wording.
const QString Discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
// TABANAS, in DR-04.
const QString Mother = QStringLiteral("800102");
// Allergies are stored by hospital number, so the check that nothing was saved needs this number
// and not the admission's.
const QString MotherHospNum = QStringLiteral("800002");

// Steps that type work, paired with checks that it was kept or dropped. The accessors look up the
// chart and its pages at every call instead of holding references, because the first test unloads
// the chart after each case and a held reference would then point at a destroyed window.
class ReloadingWithTypedWork : public ProgramChartTest {
public:   // the cases' steps take the fixture
    frmFinal &chart() { return ui::window<frmFinal>(); }
    ProfilePage &profile() { return pageOf<ProfilePage>(chart(), ChartSlot::Profile); }
    VitalSignsPage &vitals() { return pageOf<VitalSignsPage>(chart(), ChartSlot::VitalSigns); }
    ORSchedulePage &schedule() { return pageOf<ORSchedulePage>(chart(), ChartSlot::ScheduleOperation); }
    NurseNotesPage &notes() { return pageOf<NurseNotesPage>(chart(), ChartSlot::NurseNotes); }

    // Goes by way of tab 0, so that the slot's tab is really left and entered again.
    void chooseTabAgain(ChartSlot slot)
    {
        chart().setMainTab(0);
        chart().setMainTab(int(slot));
    }

    // The shift before the one the note got: a shift the clock cannot
    // reach while the case runs.
    QString chosenShift;
    void typeNoteShift()
    {
        chart().setMainTab(int(ChartSlot::NurseNotes));
        QComboBox *shift = notes().cboShift[0];
        // Two steps forward, wrapped by the count, is one step back in a list of three: index 0
        // gives 2 and index 1 gives 0. The choice is kept in chosenShift for the checks that run
        // later.
        chosenShift = shift->itemText((shift->findText(shift->currentText()) + 2) % shift->count());
        shift->setCurrentText(chosenShift);
        // The text is typed as well to show that it is not what the question is about: after Yes
        // it is still in the box, and loadDropsEntries() is expected to be false.
        QTest::keyClicks(notes().txtNotesEntry, QStringLiteral("RESTING COMFORTABLY"));
    }

    // The request for the day after the server's.
    void typeRequestDate()
    {
        chart().setMainTab(int(ChartSlot::ScheduleOperation));
        QDateEdit *date = schedule().dtpSchedule[0];
        // The earliest date the box allows serves as the server's day, so one day later is a valid
        // date that differs from the loaded one.
        date->setDate(date->minimumDate().addDays(1));
    }

    // Penicillin ticked and "LATEX" typed after "&Edit".
    void typeProfile()
    {
        chart().setMainTab(int(ChartSlot::Profile));
        profile().cmdUpdate->click();
        // A click toggles the box, so this ticks it only because she has no such allergy stored.
        profile().chkAllergy[7]->click();
        QTest::keyClicks(profile().txtAllergyOthers, QStringLiteral("LATEX"));
    }
    void expectProfileTyped()
    {
        EXPECT_TRUE(profile().chkAllergy[7]->isChecked());
        EXPECT_EQ(profile().txtAllergyOthers->toPlainText(), "LATEX");
        EXPECT_TRUE(profile().cmdSaveprofile->isEnabled()) << "Save as it was";
    }
    void expectProfileAsStored()
    {
        EXPECT_FALSE(profile().chkAllergy[7]->isChecked());
        EXPECT_EQ(profile().txtAllergyOthers->toPlainText(), QString());
        EXPECT_FALSE(profile().hasUnsavedEntries());
    }

    // BP 130/90 and O.S. 95.
    void typeVitals()
    {
        chart().setMainTab(int(ChartSlot::VitalSigns));
        // Real key events are sent, as a nurse's typing would be. They add to what a box already
        // holds, so the boxes must be empty when this runs.
        QTest::keyClicks(vitals().txtBloodPressure[0], QStringLiteral("130"));
        QTest::keyClicks(vitals().txtBloodPressure[1], QStringLiteral("90"));
        QTest::keyClicks(vitals().txtO2Sat, QStringLiteral("95"));
    }
    QStringList vitalBoxes()
    {
        return {vitals().txtBloodPressure[0]->text(), vitals().txtBloodPressure[1]->text(), vitals().txtO2Sat->text()};
    }

    void pressF5()
    {
        // The key press only starts the load; without the wait the checks could read boxes that
        // are not filled yet.
        QTest::keyClick(chart().txtPatient, Qt::Key_F5);
        waitForChart(chart());
    }
};

// One way of loading again over one kind of work. type runs once, but reload runs twice, first
// answered No and then Yes, so it must work again on the state that No left behind. Members of the
// fixture fit these fields too, since std::function calls them on the fixture it is passed.
struct ReloadCase {
    const char *what;
    std::function<void(ReloadingWithTypedWork &)> type;
    std::function<void(ReloadingWithTypedWork &)> reload;
    std::function<void(ReloadingWithTypedWork &)> expectKept;
    std::function<void(ReloadingWithTypedWork &)> expectReloaded;
};

} // namespace

TEST_F(ReloadingWithTypedWork, EachReloadAsksOnceNoKeepsYesShowsHerAsStored)
{
    const auto vitalsKept = [](ReloadingWithTypedWork &t) {
        EXPECT_EQ(t.vitalBoxes(), (QStringList{"130", "90", "95"}));
        EXPECT_TRUE(t.vitals().cmdSaveVitalSign->isEnabled()) << "Save as it was";
    };
    const auto vitalsEmptied = [](ReloadingWithTypedWork &t) {
        EXPECT_EQ(t.vitalBoxes(), (QStringList{"", "", ""})) << "the oxygen saturation goes with the rest";
        // More than two rows means the heading and at least two recorded sets, so a list left
        // empty by the reload would fail here.
        EXPECT_GT(t.vitals().mshflexProcessed3->Rows(), 2) << "her recorded sets listed again";
    };
    const ReloadCase cases[] = {
        {"the profile's Refresh", &ReloadingWithTypedWork::typeProfile,
         [](ReloadingWithTypedWork &t) { t.profile().cmdProfileRefresh->click(); },
         &ReloadingWithTypedWork::expectProfileTyped,
         [](ReloadingWithTypedWork &t) {
             t.expectProfileAsStored();
             // Checked for Refresh only; the F5 case over the same typed profile makes no claim
             // about Save after Yes.
             EXPECT_TRUE(t.profile().cmdSaveprofile->isEnabled()) << "Refresh leaves Save as it was";
         }},
        {"the vital signs' Refresh", &ReloadingWithTypedWork::typeVitals,
         [](ReloadingWithTypedWork &t) { t.vitals().cmdVitalExit[1]->click(); }, vitalsKept, vitalsEmptied},
        {"the vital-signs tab chosen again", &ReloadingWithTypedWork::typeVitals,
         [](ReloadingWithTypedWork &t) {
             t.chart().setMainTab(0);
             t.chart().setMainTab(int(ChartSlot::VitalSigns));
         },
         vitalsKept, vitalsEmptied},
        {"F5 over typed vital signs", &ReloadingWithTypedWork::typeVitals, &ReloadingWithTypedWork::pressF5, vitalsKept,
         vitalsEmptied},
        {"F5 over a typed profile", &ReloadingWithTypedWork::typeProfile, &ReloadingWithTypedWork::pressF5,
         &ReloadingWithTypedWork::expectProfileTyped, &ReloadingWithTypedWork::expectProfileAsStored},
        {"the notes tab chosen again over a changed shift", &ReloadingWithTypedWork::typeNoteShift,
         [](ReloadingWithTypedWork &t) { t.chooseTabAgain(ChartSlot::NurseNotes); },
         [](ReloadingWithTypedWork &t) { EXPECT_EQ(t.notes().cboShift[0]->currentText(), t.chosenShift); },
         [](ReloadingWithTypedWork &t) {
             EXPECT_NE(t.notes().cboShift[0]->currentText(), t.chosenShift) << "the server's shift again";
             EXPECT_EQ(t.notes().txtNotesEntry->toPlainText(), "RESTING COMFORTABLY") << "the note's text stays";
             EXPECT_FALSE(t.notes().loadDropsEntries());
         }},
        {"the schedule tab chosen again over a changed date", &ReloadingWithTypedWork::typeRequestDate,
         [](ReloadingWithTypedWork &t) { t.chooseTabAgain(ChartSlot::ScheduleOperation); },
         [](ReloadingWithTypedWork &t) {
             const QDateEdit *date = t.schedule().dtpSchedule[0];
             EXPECT_EQ(date->date(), date->minimumDate().addDays(1));
         },
         [](ReloadingWithTypedWork &t) {
             const QDateEdit *date = t.schedule().dtpSchedule[0];
             EXPECT_EQ(date->date(), date->minimumDate()) << "the server's day again";
             EXPECT_FALSE(t.schedule().hasUnsavedEntries());
         }},
    };
    for (const ReloadCase &c : cases) {
        SCOPED_TRACE(c.what);
        choose(Mother);
        c.type(*this);
        // No has to come first: it leaves the typed work in place, so Yes meets the same entries
        // without typing them again. After Yes there would be nothing left to ask about.
        for (const prompts::Answer answer : {prompts::Answer::No, prompts::Answer::Yes}) {
            // Emptied before each reload, so that the texts compared below are those of this
            // reload alone.
            prompts->clear();
            prompts->answers = {answer};
            c.reload(*this);
            EXPECT_EQ(prompts->texts(), QStringList{Discard}) << "asked once";
            if (answer == prompts::Answer::No)
                c.expectKept(*this);
            else
                c.expectReloaded(*this);
        }
        // Neither answer may write the ticked allergy to the database: discarding is not saving,
        // and keeping is not saving either.
        EXPECT_EQ(count("PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?", {MotherHospNum}), 0);
        // The next case gets a newly opened chart. Otherwise leftovers such as the note's text,
        // which outlives a Yes, would carry over into it.
        ui::unload<frmFinal>();
    }
}

TEST_F(ReloadingWithTypedWork, ReloadsOfTheSameMotherKeepWhatTheyDoNotShowAgain)
{
    // The chart loading her again after a save or a room transfer keeps the
    // request being typed and the profile's admitting texts under "&Edit":
    // nothing is asked, nothing dropped.
    frmFinal &c = choose(Mother);
    c.setMainTab(int(ChartSlot::ScheduleOperation));
    schedule().txtScheduleRemarks->setPlainText(QStringLiteral("FOR CS, NPO"));
    c.setMainTab(int(ChartSlot::Profile));
    profile().cmdUpdate->click();
    QTest::keyClicks(c.txtADMDiagnosis, QStringLiteral(" WITH PREECLAMPSIA"));
    // Taken after typing, since the keys are added to the stored diagnosis; the check below then
    // holds whatever that diagnosis was.
    const QString diagnosis = c.txtADMDiagnosis->text();
    prompts->clear();
    c.reloadPatient();
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(schedule().txtScheduleRemarks->toPlainText(), "FOR CS, NPO");
    EXPECT_EQ(c.txtADMDiagnosis->text(), diagnosis);

    // A day chosen on the calendar loads an empty request: asked first; No
    // keeps the request and the day shown.
    const QDate shown = schedule().MonthView1->selectedDate();
    // A neighbouring day in the same month: the 14th gives the 13th, and the 1st gives the 2nd.
    const QDate other = shown.day() > 1 ? shown.addDays(-1) : shown.addDays(1);
    prompts->answers = {prompts::Answer::No};
    schedule().MonthView1_DateClick(other);
    EXPECT_EQ(prompts->texts(), QStringList{Discard});
    EXPECT_EQ(schedule().txtScheduleRemarks->toPlainText(), "FOR CS, NPO");
    // The calendar must also be back on the old day, or it would show one day beside the request
    // of another.
    EXPECT_EQ(schedule().MonthView1->selectedDate(), shown);
    prompts->answers = {prompts::Answer::Yes};
    schedule().MonthView1_DateClick(other);
    EXPECT_EQ(schedule().txtScheduleRemarks->toPlainText(), QString());

    // A starting time chosen alone is a request being typed too.
    const QString start = schedule().cboStartTime->currentText();
    // Picks a time that is sure to differ from the current one, so the choice is a real change
    // even if 11 PM was already set.
    const QString later = start == "11:00:00 PM" ? QStringLiteral("10:00:00 PM") : QStringLiteral("11:00:00 PM");
    schedule().cboStartTime->setCurrentText(later);
    prompts->clear();
    c.reloadPatient();
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(schedule().cboStartTime->currentText(), later);
}
