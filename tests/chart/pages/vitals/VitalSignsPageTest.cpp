/*
 * Exercises the vital-signs page from typing to printing, through its own boxes and buttons. Enter
 * in a box checks that one value and may ask a question; Save checks the set, asks for the access
 * code, writes through Nurse_UpdateVitalSigns and then lists the set and empties the boxes.
 * Prompts, access codes and reports are answered and recorded by the fixture, so answers must be
 * queued before the key or click that needs them. Some tests replace the procedure to capture its
 * arguments or to make it fail.
 */
#include "support/chart/ChartFixtures.h"

#include "chart/pages/vitals/VitalSignsPage.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testsupport::ProcedureOverride;

class VitalSignsPageTest : public testsupport::AdmittedMotherTest {
protected:
    // Fills the six boxes; an argument left out empties its box, so nothing remains from an
    // earlier set. setText() sends no key presses, so the checks made on Enter do not run.
    static void enterSet(VitalSignsPage &page, const QString &systolic, const QString &diastolic, const QString &temperature,
                         const QString &pulse = {}, const QString &respiratory = {}, const QString &oxygen = {})
    {
        page.txtBloodPressure[0]->setText(systolic);
        page.txtBloodPressure[1]->setText(diastolic);
        page.txtTemperature->setText(temperature);
        page.txtPulserate->setText(pulse);
        page.txtRespiratoryrate->setText(respiratory);
        page.txtO2Sat->setText(oxygen);
    }
};

TEST_F(VitalSignsPageTest, SaveRefusesOnlyAMissingSystolicOrTemperature)
{
    // A missing diastolic is not among the refusals; the next test saves a systolic alone.
    const struct {
        const char *systolic, *diastolic, *temperature;
    } incomplete[] = {
        {"120", "80", ""},
        {"", "80", "37"},
    };
    VitalSignsPage page(chosenPatientChart());
    for (const auto &c : incomplete) {
        SCOPED_TRACE(c.temperature);
        shown().clear();
        enterSet(page, c.systolic, c.diastolic, c.temperature);
        page.cmdSaveVitalSign->click();
        EXPECT_EQ(shown().texts(), QStringList{"Can't save incomplete Vital Signs."});
        EXPECT_EQ(shown().shown.last().title, "Notification");
        EXPECT_EQ(shown().shown.last().icon, prompts::Icon::Information);
        EXPECT_EQ(page.txtTemperature->text(), c.temperature) << "entries stay as typed";
    }
    // The refusal comes before the access code is asked for, and nothing is written.
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(count("STATION..tbNurseVitalSigns"), 0);

    // "&Save" checks the values the boxes check with Enter: a diastolic
    // above the systolic typed without Enter is refused before the access code.
    shown().clear();
    enterSet(page, QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("37"));
    // The code is ready to be given, so asked staying at 0 shows that the refusal came first.
    validateAs({QStringLiteral("N001")});
    page.cmdSaveVitalSign->click();
    EXPECT_EQ(shown().texts(), QStringList{"Invalid entry. Diastolic must not be highter than systolic."});
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(count("STATION..tbNurseVitalSigns"), 0);
}

TEST_F(VitalSignsPageTest, SaveSendsTheElevenValuesInOrder)
{
    QList<QStringList> calls;
    // Stands in for the real procedure: it keeps the arguments as text and returns an empty
    // recordset, so nothing is stored and the order of the values can be compared.
    ProcedureOverride capture(QStringLiteral("STATION..Nurse_UpdateVitalSigns"), [&](db::Connection &, const QVariantList &args) {
        QStringList texts;
        for (const QVariant &v : args)
            texts << v.toString();
        calls << texts;
        return db::Recordset();
    });
    // The number is given a trailing blank, and the calls below expect it to arrive untrimmed.
    patient().IDNum = Admission + QStringLiteral(" ");
    VitalSignsPage page(chosenPatientChart());

    // A systolic alone gives "120/"; blanks count as typed; no profile chosen yet.
    enterSet(page, QStringLiteral("120"), QString(), QStringLiteral(" "));
    validateAs({QStringLiteral("N002")});
    page.cmdSaveVitalSign->click();

    page.cmbProfile->setCurrentIndex(2);   // "Every 2 hours"
    // The blank before 85 is dropped when the pressure is joined: 130 and " 85" give "130/85".
    enterSet(page, QStringLiteral("130"), QStringLiteral(" 85"), QStringLiteral("37.5"), QStringLiteral("88"),
             QStringLiteral("20"), QStringLiteral("98"));
    validateAs({QStringLiteral("N001")});
    page.cmdSaveVitalSign->click();

    // Nothing chosen now: the code is empty, the text is the last matched one.
    page.cmbProfile->setCurrentIndex(-1);
    enterSet(page, QStringLiteral("110"), QStringLiteral("70"), QStringLiteral("36.9"));
    validateAs({QStringLiteral("N001")});
    page.cmdSaveVitalSign->click();

    ASSERT_EQ(calls.size(), 3);
    const QString id = Admission + QStringLiteral(" ");
    // The order is number, time, pressure, temperature, pulse, respiration, user, oxygen
    // saturation, profile text, profile number, status. Oxygen comes after the user, away from the
    // other readings.
    EXPECT_EQ(calls[0], (QStringList{id, "03/10/2026 09:30:15 AM", "120/", " ", "", "", "N002", "", "", "", "DONE"}));
    // The profile number is the index plus one: index 2 gives 3.
    EXPECT_EQ(calls[1], (QStringList{id, "03/10/2026 09:30:15 AM", "130/85", "37.5", "88", "20", "N001", "98",
                                      "Every 2 hours", "3", "DONE"}));
    // The number follows the present choice and is empty, while the text is still that of the
    // previous save, kept in LastMonitoringProfile.
    EXPECT_EQ(calls[2], (QStringList{id, "03/10/2026 09:30:15 AM", "110/70", "36.9", "", "", "N001", "", "Every 2 hours",
                                      "", "DONE"}));
    EXPECT_EQ(page.LastMonitoringProfile, "Every 2 hours");
    EXPECT_EQ(page.cmbProfile->currentIndex(), -1) << "the profile choice is the user's";
}

TEST_F(VitalSignsPageTest, SavedSetIsListedAndTheEntriesEmptied)
{
    VitalSignsPage page(chosenPatientChart());
    page.Get_VitalSigns();
    EXPECT_FALSE(page.cmdPrintVitalSigns->isEnabled());
    // The header and one blank row: nothing has been recorded yet, so Print is disabled as well.
    EXPECT_EQ(page.mshflexProcessed3->Rows(), 2);

    page.cmbProfile->setCurrentIndex(3);   // "Every 4 hours"
    enterSet(page, QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("36.8"), QStringLiteral("88"),
             QStringLiteral("20"), QStringLiteral("99"));
    validateAs({QStringLiteral("N001")});
    page.cmdSaveVitalSign->click();

    // Read straight from the table, so the stored form is checked apart from what the grid
    // displays: the time is 2026-03-10 09:30:15 here and 03/10/2026 09:30:15 AM there.
    const db::Recordset rs = conn().query(QStringLiteral(
        "SELECT IDNum, TransDate, BloodPressure, Temperature, PulseRate, RespiratoryRate, OxygenSaturation, UserID, "
        "Protocol, ProtocolNum, Status FROM STATION..tbNurseVitalSigns"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text("TransDate"), "2026-03-10 09:30:15");
    EXPECT_EQ(rs.text("BloodPressure"), "120/80");
    EXPECT_EQ(rs.text("Protocol"), "Every 4 hours");
    EXPECT_EQ(rs.number("ProtocolNum"), 4);
    EXPECT_EQ(rs.text("Status"), "DONE");
    EXPECT_FALSE(conn().inTransaction());

    for (QLineEdit *box : {page.txtBloodPressure[0], page.txtBloodPressure[1], page.txtTemperature, page.txtPulserate,
                           page.txtRespiratoryrate, page.txtO2Sat})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_TRUE(page.cmdPrintVitalSigns->isEnabled());
    // Columns 1 to 7. The grid puts respiration (20) before pulse (88), the reverse of the
    // procedure's order, and shows the name in place of the user code N001.
    EXPECT_EQ(page.mshflexProcessed3->rowData(1).mid(1, 7),
              (QStringList{"03/10/2026 09:30:15 AM", "120/80", "36.8", "20", "88", "99", "SANTOS, MARIA"}));
    EXPECT_EQ(page.mshflexProcessed3->TextMatrix(1, 9), "Every 4 hours");

    // A second set: two rows, and the same two rows on a refresh.
    conn().setFixedServerTime(ServerNow.addSecs(3600));
    enterSet(page, QStringLiteral("118"), QStringLiteral("76"), QStringLiteral("36.7"));
    validateAs({QStringLiteral("N001")});
    page.cmdSaveVitalSign->click();
    // Loads the list again; three rows are the header and two sets, so the refresh must replace
    // rows, not append them.
    page.cmdVitalExit[1]->click();
    EXPECT_EQ(page.mshflexProcessed3->Rows(), 3);
    EXPECT_EQ(page.mshflexProcessed3->TextMatrix(1, 2), "118/76") << "newest first";
}

TEST_F(VitalSignsPageTest, CancelledValidationOrAFailedSaveKeepsTheEntries)
{
    VitalSignsPage page(chosenPatientChart());
    enterSet(page, QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("37"));
    // An empty user code stands for a cancelled validation: no message, no row, and the entries
    // stay.
    validateAs({QString()});
    page.cmdSaveVitalSign->click();
    EXPECT_TRUE(shown().shown.isEmpty());
    EXPECT_EQ(count("STATION..tbNurseVitalSigns"), 0);
    EXPECT_EQ(page.txtBloodPressure[0]->text(), "120");

    ProcedureOverride failing(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                              [](db::Connection &c, const QVariantList &) -> db::Recordset {
                                  // The row is inserted before the error is thrown, so the count
                                  // of 0 below can only come from a rollback of the save's
                                  // transaction.
                                  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IDNum) VALUES ('500101')"));
                                  throw db::DbError(QStringLiteral("Lost connection."));
                              });
    validateAs({QStringLiteral("N001")});
    page.cmdSaveVitalSign->click();
    EXPECT_EQ(shown().texts(), QStringList{"Lost connection.\n\nPlease notify your IT department."});
    EXPECT_EQ(count("STATION..tbNurseVitalSigns"), 0);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(page.txtTemperature->text(), "37");
}

TEST_F(VitalSignsPageTest, NumericBoxesTakeDigitsPointAndSlashOnly)
{
    VitalSignsPage page(chosenPatientChart());
    // The letter, the dash, the blank and the quote are dropped one by one, which leaves 123.
    QTest::keyClicks(page.txtBloodPressure[0], QStringLiteral("1a- 2'3"));
    EXPECT_EQ(page.txtBloodPressure[0]->text(), "123");
    QTest::keyClicks(page.txtBloodPressure[0], QStringLiteral("4"));
    EXPECT_EQ(page.txtBloodPressure[0]->text(), "123") << "three characters at most";
    // The x is dropped, and the 9 is not taken once the box holds the four characters 37.5.
    // Backspace below must still get through the key filter.
    QTest::keyClicks(page.txtTemperature, QStringLiteral("37.5x9"));
    EXPECT_EQ(page.txtTemperature->text(), "37.5");
    QTest::keyClick(page.txtTemperature, Qt::Key_Backspace);
    EXPECT_EQ(page.txtTemperature->text(), "37.");
    QTest::keyClicks(page.txtPulserate, QStringLiteral("9/6"));
    EXPECT_EQ(page.txtPulserate->text(), "9/6");
    QTest::keyClicks(page.txtO2Sat, QStringLiteral("98% RA"));
    EXPECT_EQ(page.txtO2Sat->text(), "98") << "oxygen saturation takes a number only";

    // Reads up to the first character that does not belong to the number, so 9/6 gives 9, and an
    // empty text gives 0.
    EXPECT_EQ(VitalSignsPage::leadingNumber("9/6"), 9);
    EXPECT_EQ(VitalSignsPage::leadingNumber("37.5"), 37.5);
    EXPECT_EQ(VitalSignsPage::leadingNumber(""), 0);
}

TEST_F(VitalSignsPageTest, EnterAsksAboutValuesOutsideTheUsualRange)
{
    struct Case {
        const char *box;
        QString systolic, value;
        const char *question;   // "" when none is asked
        const char *title;
    };
    // The limits themselves are accepted: 200 and 70 pass where 201 and 69 ask, and a pulse of 110
    // passes where 111 asks. An empty pulse asks, an empty respiration does not. The diastolic 151
    // is given a systolic of 160, so the comparison of the two adds no second message. The wording
    // differs from box to box and is compared exactly.
    const Case cases[] = {
        {"systolic", {}, "201", "Is this entry correct?", "Confirmation"},
        {"systolic", {}, "69", "Is this entry correct?", "Confirmation"},
        {"systolic", {}, "200", "", ""},
        {"systolic", {}, "70", "", ""},
        {"diastolic", "160", "151", "Is this entry correct?", "Confirmation"},
        {"diastolic", "120", "50", "", ""},
        {"temperature", {}, "41.1", "Is this Entry Correct ?", "Notification"},
        {"temperature", {}, "35", "", ""},
        {"respiratory", {}, "101", "Is this Entry Correct?", "Confirmation"},
        {"respiratory", {}, "", "", ""},
        {"pulse", {}, "111", "Is this Entry Correct?", "Confirmation"},
        {"pulse", {}, "", "Is this Entry Correct?", "Confirmation"},
        {"pulse", {}, "110", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.value.toStdString());
        VitalSignsPage page(chosenPatientChart());
        QLineEdit *box = QLatin1String(c.box) == QLatin1String("systolic")      ? page.txtBloodPressure[0]
                         : QLatin1String(c.box) == QLatin1String("diastolic")   ? page.txtBloodPressure[1]
                         : QLatin1String(c.box) == QLatin1String("temperature") ? page.txtTemperature
                         : QLatin1String(c.box) == QLatin1String("respiratory") ? page.txtRespiratoryrate
                                                                                : page.txtPulserate;
        // The systolic is set before the tested box: in the systolic cases both are the same box,
        // and the other order would wipe out the value.
        page.txtBloodPressure[0]->setText(c.systolic);
        box->setText(c.value);
        shown().clear();
        shown().answers = {prompts::Answer::Yes};
        QTest::keyClick(box, Qt::Key_Return);
        if (*c.question) {
            // Fatal, because the next lines read the first prompt.
            ASSERT_EQ(shown().texts(), QStringList{c.question});
            EXPECT_EQ(shown().shown.first().title, c.title);
            EXPECT_EQ(shown().shown.first().buttons, prompts::Buttons::YesNo);
        } else {
            EXPECT_TRUE(shown().shown.isEmpty());
        }
        EXPECT_EQ(box->text(), c.value) << "Enter adds nothing to the box";
    }
}

TEST_F(VitalSignsPageTest, DiastolicAboveSystolicIsRefusedOnEnter)
{
    const struct {
        const char *systolic, *diastolic;
        // Equal values pass. An empty systolic is treated as lower than the diastolic typed, so ""
        // with 60 is refused.
        bool refused;
    } cases[] = {{"80", "90", true}, {"80", "80", false}, {"", "60", true}, {"120", "60", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.systolic) + "/" + c.diastolic);
        VitalSignsPage page(chosenPatientChart());
        page.txtBloodPressure[0]->setText(QString::fromLatin1(c.systolic));
        page.txtBloodPressure[1]->setText(QString::fromLatin1(c.diastolic));
        shown().clear();
        QTest::keyClick(page.txtBloodPressure[1], Qt::Key_Return);
        EXPECT_EQ(shown().contains("Invalid entry. Diastolic must not be highter than systolic."), c.refused);
    }
    // A low diastolic answered No goes back to the systolic box without the comparison.
    VitalSignsPage page(chosenPatientChart());
    // 40 is low enough to be questioned and also above 30, so without the early return to the
    // systolic box there would be a second message.
    page.txtBloodPressure[0]->setText(QStringLiteral("30"));
    page.txtBloodPressure[1]->setText(QStringLiteral("40"));
    shown().clear();
    shown().answers = {prompts::Answer::No};
    QTest::keyClick(page.txtBloodPressure[1], Qt::Key_Return);
    EXPECT_EQ(shown().texts(), QStringList{"Is this entry correct?"});
}

TEST_F(VitalSignsPageTest, AcceptedPulseEnablesSaveEvenForAnOutPatient)
{
    // Chosen before the page is built, because the page starts with Save disabled for this visit.
    choosePatient(Visit, QStringLiteral("O"));
    VitalSignsPage page(chosenPatientChart());
    EXPECT_FALSE(page.cmdSaveVitalSign->isEnabled());
    // 80 lies within the range, so Enter accepts it without a question, and that alone enables
    // Save.
    page.txtPulserate->setText(QStringLiteral("80"));
    QTest::keyClick(page.txtPulserate, Qt::Key_Return);
    EXPECT_TRUE(page.cmdSaveVitalSign->isEnabled());
}

TEST_F(VitalSignsPageTest, PrintPassesTheHeaderAndReportsAFailure)
{
    VitalSignsPage page(chosenPatientChart());
    // No set is listed, so Print is enabled by hand: click() does nothing on a disabled button.
    page.cmdPrintVitalSigns->setEnabled(true);
    page.cmdPrintVitalSigns->click();
    ASSERT_EQ(reports->calls.size(), 1u);
    EXPECT_EQ(reports->calls[0].fileName(), "Vital Signs.rpt");
    EXPECT_EQ(reports->calls[0].title, "Vital Signs");
    EXPECT_EQ(reports->calls[0].values, (QVariantList{Admission, "LIMBAGA, TERESA ABELLA", "03/08/2026 10:10:00 PM", Admission,
                                               HospNum, "DR-01", "F", "29"}));

    reports->failWith = QStringLiteral("Printer not ready.");
    page.cmdPrintVitalSigns->click();
    // The print failure has its own closing line, worded differently from the one after a failed
    // save.
    EXPECT_EQ(shown().texts(), QStringList{"Printer not ready.\n\nPlease contact your IT Department."});
    EXPECT_EQ(shown().shown.last().title, "Notification");
}
