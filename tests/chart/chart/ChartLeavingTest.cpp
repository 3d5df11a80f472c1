// Leaving the chart with a note typed and not saved asks before the note is
// dropped, ahead of the chart's own question.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/vitals/VitalSignsPage.h"
#include "services/Parameters.h"
#include "support/GridClicks.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>
#include <vector>

namespace {

// Enters something on a chart page, then leaves the chart or chooses its tab again, and checks
// which questions were asked and what became of the entry. The whole list of prompts is compared,
// so a missing, extra or misplaced question fails as well. Answers are queued before the action
// and used up in order. The two texts here tell the page's question about unsaved entries from the
// chart's question about closing.
const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
const QString kClose = QStringLiteral("Do you want to close the current window?");

class ChartLeaving : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        // The tests fetch these pages by slot, so they are registered before any chart is opened.
        registerNurseNotesPage(chartExtensions());
        registerVitalSignsPage(chartExtensions());
        registerProfilePage(chartExtensions());
        // 530001 is the patient and 530101 her admission, the pair that every test passes to
        // openChartOnTab.
        addPatient("530001", "DELA ROSA", "MARICEL", "BAUTISTA", "530001");
        addAdmission("530101", "530001", "DR-01", 4, "530001");
    }
};

TEST_F(ChartLeaving, BackToThePatientListWithATypedNoteAsksFirst)
{
    // A QPointer turns null when its window is deleted, so the test can ask whether the chart is
    // still there without touching a destroyed object.
    QPointer<frmFinal> chart = &openChartOnTab("530001", "530101", 4);
    auto *notes = chart->pageAs<NurseNotesPage>(ChartSlot::NurseNotes);
    ASSERT_NE(notes, nullptr);
    notes->txtNotesEntry->setPlainText(QStringLiteral("Contractions every 3 minutes."));

    // One answer is enough: No to the first question has to end the exit before the chart's own
    // question comes up.
    prompts->answers = {prompts::Answer::No};
    chart->cmdExit_Click();
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    ASSERT_TRUE(chart);
    EXPECT_TRUE(ui::isLoaded<frmFinal>());
    EXPECT_EQ(notes->txtNotesEntry->toPlainText(), QStringLiteral("Contractions every 3 minutes."));

    // Yes to both questions leaves; the note is not saved.
    prompts->clear();
    // The first Yes drops the note, the second closes the chart.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes};
    chart->cmdExit_Click();
    EXPECT_EQ(prompts->texts(), (QStringList{kDiscard, kClose}));
    EXPECT_FALSE(ui::isLoaded<frmFinal>());
    // Yes means discard, not save, so no row may have been written on the way out.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseNotes")), 0);
}

// The counterpart of the test above: with the entry box left empty, the question about unsaved
// entries must not appear.
TEST_F(ChartLeaving, NothingTypedAsksOnlyTheChartsQuestion)
{
    frmFinal &chart = openChartOnTab("530001", "530101", 4);
    prompts->answers = {prompts::Answer::No};
    chart.cmdExit_Click();
    EXPECT_EQ(prompts->texts(), QStringList{kClose});
}

// close() sends the window a close event, as its close box does, instead of going through
// cmdExit_Click. No must keep the chart loaded on this way out too.
TEST_F(ChartLeaving, TypedVitalSignsCountAndTheCloseBoxAsksToo)
{
    QPointer<frmFinal> chart = &openChartOnTab("530001", "530101", 3);
    auto *vitals = chart->pageAs<VitalSignsPage>(ChartSlot::VitalSigns);
    ASSERT_NE(vitals, nullptr);
    vitals->txtTemperature->setText(QStringLiteral("37.8"));
    prompts->answers = {prompts::Answer::No};
    chart->close();
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    ASSERT_TRUE(chart);
    EXPECT_TRUE(ui::isLoaded<frmFinal>());
}

TEST_F(ChartLeaving, ATickedAllergyOnTheProfileIsAskedAboutByTheCloseBox)
{
    QPointer<frmFinal> chart = &openChartOnTab("530001", "530101", 5);
    auto *profile = chart->pageAs<ProfilePage>(ChartSlot::Profile);
    ASSERT_NE(profile, nullptr);
    // Loading fills the profile's boxes itself. This check makes sure that loading does not count
    // as an edit, so the question below is owed to the tick alone.
    EXPECT_FALSE(profile->hasUnsavedEntries()) << "as loaded";
    profile->chkAllergy[0]->click();
    prompts->answers = {prompts::Answer::No};
    chart->close();
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    ASSERT_TRUE(chart);
    EXPECT_TRUE(profile->chkAllergy[0]->isChecked());
}

// Choosing the shown page's tab again reloads the page: when the reload
// would drop entries typed on it (an open correction of a note, a profile
// edit) the chart asks first, and No keeps them. A note being written
// survives the reload: nothing is asked.
TEST_F(ChartLeaving, ChoosingTheTabAgainAsksBeforeTheReloadDropsTypedEntries)
{
    // The setting has to be in the table before LoadParameters reads it, and both come before a
    // chart is opened.
    conn().execute("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('NurseEditNurseNotes', '1', '1')");
    Parameters().LoadParameters();
    conn().execute("INSERT INTO STATION..tbNurseNotes (IDNum, TransDate, Dayshift, Notes, UserID, StationID) "
                   "VALUES ('530101', '2026-03-09 08:00:00', '6AM-2PM', 'Draft', 'N001', 'DR')");
    // Every validation passes as N001, who is also the writer of the stored note.
    validations->always("N001", "");
    // One way of leaving an entry unsaved: the tab it is on, the steps that make it, and a check
    // whether it is still there.
    struct Case {
        int tab;
        std::function<void(frmFinal &)> type;
        std::function<bool(frmFinal &)> kept;
    };
    const std::vector<Case> cases = {
        {4,
         [](frmFinal &c) {
             // The order matters: the list of previous notes is shown, the note is chosen, the
             // button opens it for correction, and only then is the text changed.
             auto *notes = c.pageAs<NurseNotesPage>(ChartSlot::NurseNotes);
             notes->SSNotebookNotes->setCurrentIndex(1);
             testsupport::clickGridRow(*notes->mshflexPrevNotes, 1);
             notes->cmdSaveNotes[1]->click();
             notes->txtPrevNotes->setPlainText(QStringLiteral("Corrected"));
         },
         [](frmFinal &c) {
             return c.pageAs<NurseNotesPage>(ChartSlot::NurseNotes)->txtPrevNotes->toPlainText() == QStringLiteral("Corrected");
         }},
        {5, [](frmFinal &c) { c.pageAs<ProfilePage>(ChartSlot::Profile)->chkAllergy[0]->click(); },
         [](frmFinal &c) { return c.pageAs<ProfilePage>(ChartSlot::Profile)->chkAllergy[0]->isChecked(); }},
    };
    // Each case goes through three reloads of one chart: No keeps the entry, Yes drops it, and the
    // third finds nothing to ask about.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        frmFinal &chart = openChartOnTab("530001", "530101", c.tab);
        c.type(chart);
        // Proves the entry was made, so that its absence after Yes can be put down to the reload.
        ASSERT_TRUE(c.kept(chart));
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        // This tab is already the one shown, so choosing it reloads the page rather than switching
        // to another.
        chart.setMainTab(c.tab);
        EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
        EXPECT_TRUE(c.kept(chart));

        // Yes reloads the page as stored.
        prompts->clear();
        prompts->answers = {prompts::Answer::Yes};
        chart.setMainTab(c.tab);
        EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
        EXPECT_FALSE(c.kept(chart));
        // Nothing typed since: the tab reloads without a question.
        prompts->clear();
        chart.setMainTab(c.tab);
        EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->last().toStdString();
        // The next case starts from a newly opened chart, not from this one.
        ui::UnloadAllForms();
    }
    // The correction was kept once and dropped once but never saved, so the stored text is
    // unchanged.
    EXPECT_EQ(scalar("SELECT Notes FROM STATION..tbNurseNotes").toString(), "Draft");

    // A note being written stays through the reload: nothing to ask.
    frmFinal &chart = openChartOnTab("530001", "530101", 4);
    auto *notes = chart.pageAs<NurseNotesPage>(ChartSlot::NurseNotes);
    notes->txtNotesEntry->setPlainText(QStringLiteral("Contractions every 3 minutes."));
    prompts->clear();
    // The same text is asked about when the chart is left, as in the first test, because leaving
    // would lose it; a reload does not touch this box.
    chart.setMainTab(4);
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(notes->txtNotesEntry->toPlainText(), QStringLiteral("Contractions every 3 minutes."));
}

} // namespace
