// Measurements that cannot be right are refused where they are typed and
// again at the save; unusual ones are asked about once.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/vitals/VitalSignsPage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

class VitalSignsPlausibility : public testsupport::AdmittedMotherTest {
public:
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

// A temperature of 43 answered Yes with Enter; then what forgets that Yes:
// the save asks again (No saves nothing) until she answers Yes anew.
struct Forgetting {
    const char *name;
    std::function<void(VitalSignsPage &page, testsupport::FakePrompts &shown)> act;
};

void PrintTo(const Forgetting &f, std::ostream *os)
{
    *os << f.name;
}

class AYesForgotten : public VitalSignsPlausibility, public ::testing::WithParamInterface<Forgetting> {};

TEST_P(AYesForgotten, IsAskedAgainAtTheSave)
{
    VitalSignsPage page(chosenPatientChart());
    validateAs({QStringLiteral("N001")});
    typeSet(page, QStringLiteral("120"), QStringLiteral("43"), QStringLiteral("98"));
    shown().answers = {prompts::Answer::Yes};
    QTest::keyClick(page.txtTemperature, Qt::Key_Return);
    ASSERT_EQ(shown().texts(), QStringList{"Is this Entry Correct ?"});
    GetParam().act(page, shown());
    const int stored = count("STATION..tbNurseVitalSigns");
    shown().clear();
    shown().answers = {prompts::Answer::No};
    page.cmdSaveVitalSign->click();
    EXPECT_EQ(shown().texts(), QStringList{"Is this Entry Correct ?"}) << "the save took a value not answered Yes for";
    EXPECT_EQ(count("STATION..tbNurseVitalSigns"), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Forgetting, AYesForgotten,
    ::testing::Values(
        Forgetting{"HerNo",
                   [](VitalSignsPage &page, testsupport::FakePrompts &shown) {
                       shown.answers = {prompts::Answer::No};
                       QTest::keyClick(page.txtTemperature, Qt::Key_Return);   // the question again
                   }},
        Forgetting{"ANewValueTypedOverIt",
                   [](VitalSignsPage &page, testsupport::FakePrompts &) {
                       // 44, then 43 again: typed anew, not the value answered for.
                       page.txtTemperature->selectAll();
                       QTest::keyClicks(page.txtTemperature, QStringLiteral("44"));
                       page.txtTemperature->selectAll();
                       QTest::keyClicks(page.txtTemperature, QStringLiteral("43"));
                   }},
        Forgetting{"ARefresh",
                   [](VitalSignsPage &page, testsupport::FakePrompts &) {
                       page.cmdVitalExit[1]->click();
                       VitalSignsPlausibility::typeSet(page, QStringLiteral("120"), QStringLiteral("43"), QStringLiteral("98"));
                   }},
        Forgetting{"ASave",
                   [](VitalSignsPage &page, testsupport::FakePrompts &) {
                       page.cmdSaveVitalSign->click();   // stored as answered: the boxes emptied
                       // The next set, the same temperature typed without Enter.
                       VitalSignsPlausibility::typeSet(page, QStringLiteral("120"), QStringLiteral("43"), QStringLiteral("98"));
                   }}),
    [](const ::testing::TestParamInfo<Forgetting> &info) { return std::string(info.param.name); });

} // namespace
