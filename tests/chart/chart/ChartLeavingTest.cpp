// Leaving the chart with a note typed and not saved asks before the note is
// dropped, ahead of the chart's own question.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/vitals/VitalSignsPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>
#include <vector>

namespace {

const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
const QString kClose = QStringLiteral("Do you want to close the current window?");

class ChartLeaving : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        registerNurseNotesPage(chartExtensions());
        registerVitalSignsPage(chartExtensions());
        registerProfilePage(chartExtensions());
        addPatient("530001", "DELA ROSA", "MARICEL", "BAUTISTA", "530001");
        addAdmission("530101", "530001", "DR-01", 4, "530001");
    }
};

TEST_F(ChartLeaving, BackToThePatientListWithATypedNoteAsksFirst)
{
    QPointer<frmFinal> chart = &openChartOnTab("530001", "530101", 4);
    auto *notes = chart->pageAs<NurseNotesPage>(ChartSlot::NurseNotes);
    ASSERT_NE(notes, nullptr);
    notes->txtNotesEntry->setPlainText(QStringLiteral("Contractions every 3 minutes."));

    prompts->answers = {prompts::Answer::No};
    chart->cmdExit_Click();
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    ASSERT_TRUE(chart);
    EXPECT_TRUE(ui::isLoaded<frmFinal>());
    EXPECT_EQ(notes->txtNotesEntry->toPlainText(), QStringLiteral("Contractions every 3 minutes."));

    // Yes to both questions leaves; the note is not saved.
    prompts->clear();
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes};
    chart->cmdExit_Click();
    EXPECT_EQ(prompts->texts(), (QStringList{kDiscard, kClose}));
    EXPECT_FALSE(ui::isLoaded<frmFinal>());
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseNotes")), 0);
}

TEST_F(ChartLeaving, NothingTypedAsksOnlyTheChartsQuestion)
{
    frmFinal &chart = openChartOnTab("530001", "530101", 4);
    prompts->answers = {prompts::Answer::No};
    chart.cmdExit_Click();
    EXPECT_EQ(prompts->texts(), QStringList{kClose});
}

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
    EXPECT_FALSE(profile->hasUnsavedEntries()) << "as loaded";
    profile->chkAllergy[0]->click();
    prompts->answers = {prompts::Answer::No};
    chart->close();
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    ASSERT_TRUE(chart);
    EXPECT_TRUE(profile->chkAllergy[0]->isChecked());
}

// Choosing the shown page's tab again reloads the page: with entries typed
// on it the chart asks first, and No keeps them.
TEST_F(ChartLeaving, ChoosingTheTabAgainAsksBeforeTheReloadDropsTypedEntries)
{
    struct Case {
        int tab;
        std::function<void(frmFinal &)> type;
        std::function<bool(frmFinal &)> kept;
    };
    const QString note = QStringLiteral("Contractions every 3 minutes.");
    const std::vector<Case> cases = {
        {4, [&](frmFinal &c) { c.pageAs<NurseNotesPage>(ChartSlot::NurseNotes)->txtNotesEntry->setPlainText(note); },
         [&](frmFinal &c) { return c.pageAs<NurseNotesPage>(ChartSlot::NurseNotes)->txtNotesEntry->toPlainText() == note; }},
        {5, [](frmFinal &c) { c.pageAs<ProfilePage>(ChartSlot::Profile)->chkAllergy[0]->click(); },
         [](frmFinal &c) { return c.pageAs<ProfilePage>(ChartSlot::Profile)->chkAllergy[0]->isChecked(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        frmFinal &chart = openChartOnTab("530001", "530101", c.tab);
        c.type(chart);
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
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
        ui::UnloadAllForms();
    }
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseNotes")), 0);
}

} // namespace
