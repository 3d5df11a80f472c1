// Round amounts in the package picker on the demo hospital: a package priced
// 100,000 with lines of 1 x 100,000, 2 x 50,000 and 300,000 shows "Gross"
// and "Amt" as plain numbers, and its rows reach the charge grid the same way.

#include "support/chart/ChartFixtures.h"

#include "charges/OpenDRCharges.h"
#include "charges/frmCharge.h"
#include "charges/frmListPackage.h"
#include "charges/frmSpecimenEntry.h"
#include "platform/ui/FlexGrid.h"
#include "services/charging/ChargeEntryGrid.h"

#include <QLabel>
#include <QPushButton>

namespace col = charging::col;

namespace {

class PackageAmounts : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|3|"));
        // The demo's cord-care package, repriced: the fetal monitoring at
        // 100,000, two pairs of gloves at 50,000 and the blood sugar at 300,000.
        for (const char *sql : {
                 "UPDATE BUILD_FILE..tbCoPackage SET RateA = 100000 WHERE PackageID = 'CSP1'",
                 "UPDATE BUILD_FILE..tbCoOtherRevenue SET RateA = 100000 WHERE OtherRevenueID = 'DR004'",
                 "UPDATE BUILD_FILE..tbCoPackageItems SET Quantity = '2' WHERE PackageID = 'CSP1' AND ItemID = 'VS0001'",
                 "UPDATE INVENTORY..tbInvOnHand SET SellingPriceIn = 50000 WHERE LocationID = 'DR-VS' AND ItemID = 'VS0001'",
                 "UPDATE BUILD_FILE..tbCoLabExam SET RateA = 300000 WHERE LabExamID = 'FBS'"})
            conn().execute(QString::fromLatin1(sql));
        // The demo's mother in DR-01, as her chart hands her to "Post Charges".
        patient().IDNum = Mother;
        patient().HospNum = QStringLiteral("400001");
        patient().PatientType = QStringLiteral("I");
        chart.shown.txtId = Mother;
        chart.shown.txtPno = QStringLiteral("400001");
        chart.shown.txtRoom = QStringLiteral("DR-01");
    }
    void TearDown() override
    {
        ui::unload<frmListPackage>();
        ui::unload<frmSpecimenEntry>();
        ui::unload<frmCharge>();
        DemoStationTest::TearDown();
    }

    static inline const QString Mother = QStringLiteral("400101");
    testsupport::FakeChart chart;
};

} // namespace

TEST_F(PackageAmounts, GrossAndLineAmountsShowAsPlainNumbers)
{
    OpenDRCharges(chart);
    frmCharge *charges = ui::WindowRegistry::instance().find<frmCharge>();
    ASSERT_NE(charges, nullptr) << prompts->texts().join('|').toStdString();

    QString gross;
    QStringList lines;   // code, quantity and amount of each item row
    bool picked = false;
    testsupport::onNextModal([&](QWidget *dialog) {
        auto *picker = qobject_cast<frmListPackage *>(dialog);
        if (!picker) {
            dialog->close();
            return;
        }
        const int row = picker->mshflexPackage->findRow(1, QStringLiteral("CSP1"));
        if (row < 1) {
            picker->close();
            return;
        }
        // The blood sugar has two specimens: the nurse takes the first.
        testsupport::onNextModal([](QWidget *specimens) {
            if (auto *entry = qobject_cast<frmSpecimenEntry *>(specimens)) {
                entry->grdSpecimen->setRow(1);
                entry->grdSpecimen_DblClick();
            }
            if (specimens->isVisible())
                specimens->close();
        });
        picker->mshflexPackage->setRow(row);
        picker->mshflexPackage_Click();
        gross = picker->lblInfo[2]->text();
        for (int r = 1; r < picker->mshflexPackageItems->Rows(); ++r)
            lines << picker->mshflexPackageItems->TextMatrix(r, frmListPackage::ItemCode) + u' '
                         + picker->mshflexPackageItems->TextMatrix(r, frmListPackage::Quantity) + u' '
                         + picker->mshflexPackageItems->TextMatrix(r, frmListPackage::Amount);
        picked = true;
        picker->cmdOption[1]->click();   // "Accept "
        if (picker->isVisible())
            picker->close();
    });
    charges->Command1[1]->click();   // "&View DR Packages"
    ASSERT_TRUE(picked) << prompts->texts().join('|').toStdString();

    EXPECT_EQ(gross, QStringLiteral("Gross: 100000"));
    EXPECT_EQ(lines, (QStringList{"DR004 1 100000", "VS0001 2 100000", "FBS 1 300000"}));

    // Accepted: the rows carry the same plain amounts, and the unit price of
    // the gloves is the line divided by its quantity.
    ui::FlexGrid &grid = *charges->mshflexEntry;
    QStringList rows;
    for (int r = 1; r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, col::ItemCode).isEmpty())
            rows << grid.TextMatrix(r, col::ItemCode) + u' ' + grid.TextMatrix(r, col::UnitPrice) + u' '
                        + grid.TextMatrix(r, col::Amount) + u' ' + grid.TextMatrix(r, col::Package);
    EXPECT_EQ(rows, (QStringList{"DR004 100000 100000 CSP1", "VS0001 50000 100000 CSP1", "FBS 300000 300000 CSP1"}))
        << prompts->texts().join('|').toStdString();
}
