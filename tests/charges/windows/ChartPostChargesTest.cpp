// "Post Charges" from the patient chart: the action button opens the
// charge window for the chart's mother, or refuses a nurse without right "3".

#include "support/chart/ChartFixtures.h"

#include "charges/OpenDRCharges.h"
#include "charges/frmCharge.h"
#include "chart/ChartExtensions.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The chart window reaches charge entry through an extension that SetUp registers, so neither test
// calls the opening function itself. Both click the chart's button and then look in the window
// registry for the result.
class ChartPostCharges : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        // Registered before a test opens the chart, so that the button at index 5 already has its
        // caption and action when it is clicked.
        registerPostCharges(chartExtensions());
        exec("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LocationID, DRActive) VALUES "
             "('DR', 'DELIVERY ROOM', 'D', '', 'y')");
        addPatient("810001", "LIMBAGA", "TERESA", "ABELLA");
        addAdmission("810101", "810001", "DR-01", 30);
    }
    void TearDown() override
    {
        // A charge window left loaded would be found by the next test's registry check, so it goes
        // before the base fixture is taken down.
        ui::unload<frmCharge>();
        PatientChartTest::TearDown();
    }
};

} // namespace

TEST_F(ChartPostCharges, TheActionButtonOpensChargeEntryForTheChartsMother)
{
    grantRights("N001", "|3|");
    frmFinal &chart = openChart("810001", "810101");
    ASSERT_EQ(chart.cmdNextPatient[5]->text(), QStringLiteral("Post Charges"));
    chart.cmdNextPatient[5]->click();
    frmCharge *charges = ui::WindowRegistry::instance().find<frmCharge>();
    ASSERT_NE(charges, nullptr) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(charges->txtId->text(), QStringLiteral("810101"));
    EXPECT_EQ(charges->txtPno->text(), QStringLiteral("810001"));
    EXPECT_EQ(charges->txtRoom->text(), chart.findChild<QLineEdit *>("txtRoom")->text());
    EXPECT_TRUE(charges->isVisible());
}

TEST_F(ChartPostCharges, ANurseWithoutRight3IsRefused)
{
    // No right is granted here, which is the only difference in set-up from the test above.
    frmFinal &chart = openChart("810001", "810101");
    chart.cmdNextPatient[5]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Sorry, you don't have access right to Post Charges!"});
    EXPECT_FALSE(ui::isLoaded<frmCharge>());
}
