// The patient chart reaches the ward requests through its action buttons 1
// and 2 and its keys F6 and F7.

#include "support/chart/ChartFixtures.h"

#include "chart/ChartExtensions.h"
#include "ward_requests/WardRequestGates.h"

#include <QPushButton>
#include <QTest>

namespace {

// Presses the chart's two action buttons and its two keys and checks which modal window each one
// opens. The ward requests are registered with the chart's extensions before the chart is opened,
// and the patient, admission and right it needs are added in the same setup. Each press is
// preceded by nextModal(), which records the coming window's name and title and closes it so that
// the press can return.
class ChartWardRequestKeys : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        wardrequests::registerWardRequests(chartExtensions());
        addPatient("820001", "LIMBAGA", "TERESA", "ABELLA");
        addAdmission("820101", "820001", "DR-01", 30);
        grantRights("N001", "|1|");
    }
    void TearDown() override
    {
        // Windows go first, while the fixture they were opened on still stands.
        ui::UnloadAllForms();
        PatientChartTest::TearDown();
    }
    void nextModal()
    {
        // The callback runs after this method has returned, so the string is shared between it and
        // the list.
        auto name = std::make_shared<QString>();
        testsupport::onNextModal([name](QWidget *w) {
            *name = w->objectName() + QStringLiteral("|") + w->windowTitle();
            w->close();
        });
        // A new empty name is added for each press; if no window opens, opened() gives an empty
        // text and not the previous window's name.
        m_names.push_back(name);
    }
    QString opened() const { return m_names.empty() ? QString() : *m_names.back(); }

private:
    std::vector<std::shared_ptr<QString>> m_names;
};

TEST_F(ChartWardRequestKeys, ButtonsOpenTheMenusAndKeysTheWindows)
{
    frmFinal &chart = openChart("820001", "820101");
    EXPECT_EQ(chart.cmdNextPatient[1]->text(), QStringLiteral("&Pharmacy"));
    EXPECT_EQ(chart.cmdNextPatient[2]->text(), QStringLiteral("&Central Supply"));

    nextModal();
    chart.cmdNextPatient[1]->click();
    // Both buttons open the same window class with a single space as title, so the two
    // expectations are equal.
    EXPECT_EQ(opened(), QStringLiteral("frmPharmacyRequest| "));
    nextModal();
    chart.cmdNextPatient[2]->click();
    EXPECT_EQ(opened(), QStringLiteral("frmPharmacyRequest| "));
    nextModal();
    QTest::keyClick(&chart, Qt::Key_F6);
    EXPECT_EQ(opened(), QStringLiteral("frmPHEntry|Pharmacy Request Entry"));
    nextModal();
    QTest::keyClick(&chart, Qt::Key_F7);
    EXPECT_EQ(opened(), QStringLiteral("frmCSREntry|Central Supply Request Entry"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->texts().join('|').toStdString();
}

}   // namespace
