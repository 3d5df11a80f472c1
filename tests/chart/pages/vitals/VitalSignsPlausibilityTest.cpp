// Measurements that cannot be right are refused where they are typed and
// again at the save; unusual ones are asked about once.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/vitals/VitalSignsPage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class VitalSignsPlausibility : public testsupport::AdmittedMotherTest {
protected:
    // Types a set as the nurse does, without Enter.
    static void typeSet(VitalSignsPage &page, const QString &systolic, const QString &temperature,
                        const QString &oxygen)
    {
        QTest::keyClicks(page.txtBloodPressure[0], systolic);
        QTest::keyClicks(page.txtBloodPressure[1], QStringLiteral("80"));
        QTest::keyClicks(page.txtTemperature, temperature);
        QTest::keyClicks(page.txtO2Sat, oxygen);
    }
};

TEST_F(VitalSignsPlausibility, AnOxygenSaturationAboveAHundredIsNeverSaved)
{
    VitalSignsPage page(chosenPatientChart());
    typeSet(page, QStringLiteral("120"), QStringLiteral("37"), QStringLiteral("999"));
    validateAs({QStringLiteral("N001")});
    page.cmdSaveVitalSign->click();
    EXPECT_EQ(shown().texts(), QStringList{VitalSignsPage::O2SatRefusal});
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(count("STATION..tbNurseVitalSigns"), 0);

    // Enter in the box refuses it at once.
    shown().clear();
    QTest::keyClick(page.txtO2Sat, Qt::Key_Return);
    EXPECT_EQ(shown().texts(), QStringList{VitalSignsPage::O2SatRefusal});
}

TEST_F(VitalSignsPlausibility, LettersNeverReachAMeasurement)
{
    VitalSignsPage page(chosenPatientChart());
    QTest::keyClicks(page.txtO2Sat, QStringLiteral("abc97.5%"));
    EXPECT_EQ(page.txtO2Sat->text(), QStringLiteral("97.5"));
    // A paste is refused whole.
    page.txtTemperature->insert(QStringLiteral("abc37"));
    EXPECT_EQ(page.txtTemperature->text(), QString());
}

TEST_F(VitalSignsPlausibility, AnUnusualValueIsAskedAboutOnceBeforeTheAccessCode)
{
    VitalSignsPage page(chosenPatientChart());
    typeSet(page, QStringLiteral("120"), QStringLiteral("43"), QStringLiteral("85"));

    // Typed without Enter: the save asks, and No saves nothing.
    shown().answers = {prompts::Answer::No};
    page.cmdSaveVitalSign->click();
    EXPECT_EQ(shown().texts(), QStringList{"Is this Entry Correct ?"});
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(count("STATION..tbNurseVitalSigns"), 0);

    // Confirmed with Enter, a value is not asked about again.
    shown().clear();
    QTest::keyClick(page.txtTemperature, Qt::Key_Return);
    QTest::keyClick(page.txtO2Sat, Qt::Key_Return);
    EXPECT_EQ(shown().texts(), (QStringList{"Is this Entry Correct ?", "Is this Entry Correct?"}));
    shown().clear();
    validateAs({QStringLiteral("N001")});
    page.cmdSaveVitalSign->click();
    EXPECT_TRUE(shown().shown.isEmpty()) << shown().last().toStdString();
    EXPECT_EQ(scalar("SELECT Temperature FROM STATION..tbNurseVitalSigns").toString(), "43");
}

} // namespace
