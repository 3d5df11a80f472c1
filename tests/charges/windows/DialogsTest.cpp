// The pricing's dialogs: the mark-up, the doctor's fee list, the oxygen
// reading and the doctors' meal, each with its refusals.

#include "support/TestSupport.h"

#include "charges/frmDoctorsFee.h"
#include "charges/frmMarkUp.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "platform/ui/FlexGrid.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeLookups.h"
#include "services/charging/ChargingValues.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ChargingFixture.h"   // readable texts in failure messages

using charging::chargingValues;
using charging::Decimal;
namespace col = charging::col;

namespace {

// Sets up both mark-up tables and a fixed server clock, and drives the dialogs through their
// widgets as a nurse would. Results come back through the shared chargingValues() or the dialog's
// own fields, so the tests read those after OK. OxygenReading builds on this fixture and adds a
// charge grid that its dialog writes to.
class Dialogs : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // The rows cover both known operations, one that is neither '*' nor '+', and one inactive
        // row that must not be offered.
        conn().execute(QStringLiteral("INSERT INTO STATION..tbDRMarkUp (Description, MarkUp, Operation, Status) VALUES "
                                      "('THIRTY PERCENT', 0.3, '*', 'A'), ('FLAT 150', 150, '+', 'A'), "
                                      "('ODD', 0.5, 'x', 'A'), ('RETIRED', 0.9, '*', 'I')"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbMarkUp (MarkupName, MarkUp) VALUES ('OLD 30%', 1.3)"));
        // The holiday options depend on the day of the week, so with the real clock their test
        // would give other results on a Sunday.
        conn().setFixedServerTime(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));   // a Tuesday
    }
    // Chooses the table the mark-up dialog reads by rewriting the setting and loading the
    // parameters again. For the older table the setting's row is absent, not '0'. Both callers do
    // this before they build the dialog.
    void newMarkUpTable(bool on)
    {
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        if (on)
            conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('UseNewDRMarkUp', '1', '1')"));
        Parameters().LoadParameters();
    }
    // Picks the list's row whose type is `type` and presses OK.
    void pickMarkUp(frmMarkUp &dialog, const QString &type)
    {
        // The search starts at 1 because row 0 holds the headings. A failed assertion leaves only
        // this helper, and the calling test runs on.
        const int row = dialog.mshFlexMarkUp->findRow(1, type);
        ASSERT_GT(row, 0) << type.toStdString();
        dialog.mshFlexMarkUp->setRow(row);
        dialog.cmdOption->click();
    }
    // Sends real key presses, so the box can drop characters it does not accept; setText would
    // pass round a validator. The keys add to the text already there, they do not replace it.
    static void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    static void enter(QLineEdit *box) { QTest::keyClick(box, Qt::Key_Return); }
};

} // namespace

TEST_F(Dialogs, MarkUpNeedsTheBoxTickedAndGivesTheRowsValueAndOperation)
{
    newMarkUpTable(true);
    frmMarkUp dialog;
    // A leftover value is planted so that the zero after show() proves the reset.
    chargingValues().MarkUpValue = Decimal(7);
    dialog.show();
    EXPECT_TRUE(chargingValues().MarkUpValue.isZero()) << "every showing starts with no mark-up";
    EXPECT_FALSE(dialog.cmdOption->isEnabled());
    EXPECT_FALSE(dialog.mshFlexMarkUp->isEnabled());
    QStringList offered;
    for (int r = 1; r < dialog.mshFlexMarkUp->Rows(); ++r)
        offered << dialog.mshFlexMarkUp->TextMatrix(r, 1);
    EXPECT_EQ(offered, (QStringList{"THIRTY PERCENT", "FLAT 150", "ODD"})) << "only active rows";
    EXPECT_EQ(dialog.mshFlexMarkUp->TextMatrix(0, 1), QStringLiteral("Mark-Up Type"));
    // These columns are in the grid but have no width, so the nurse does not see them.
    for (int c : {2, 3})
        EXPECT_EQ(dialog.mshFlexMarkUp->ColWidth(c), 0);

    dialog.chkMarkup->click();
    EXPECT_TRUE(dialog.cmdOption->isEnabled());
    dialog.chkMarkup->click();
    EXPECT_FALSE(dialog.cmdOption->isEnabled()) << "unticking disables OK again";

    // '*' comes back as operation 1 and '+' as 2. The 'x' row gives value 0 and operation 0, so
    // its stored 0.5 is not applied under an operation nobody knows.
    const struct { const char *type; const char *value; int operation; } cases[] = {
        {"THIRTY PERCENT", "0.3", 1}, {"FLAT 150", "150", 2}, {"ODD", "0", 0}};
    for (const auto &c : cases) {
        // The same dialog is shown again for each case. One click enables OK only if showing has
        // cleared the tick from the case before; otherwise the click would untick it.
        dialog.show();
        dialog.chkMarkup->click();
        pickMarkUp(dialog, QLatin1String(c.type));
        EXPECT_EQ(chargingValues().MarkUpValue.toText(), QLatin1String(c.value)) << c.type;
        EXPECT_EQ(chargingValues().MarkUpOperation, c.operation) << c.type;
        EXPECT_FALSE(dialog.isVisible());
    }

    dialog.show();
    dialog.cmdCancel->click();
    EXPECT_TRUE(chargingValues().MarkUpValue.isZero());
}

TEST_F(Dialogs, TheOlderMarkUpTableGivesAFactorAndLeavesTheOperation)
{
    newMarkUpTable(false);
    // The older table has no operation column, so a 2 set beforehand must still be there after the
    // pick. The stored 1.3 is handed over unchanged, not turned into 0.3.
    chargingValues().MarkUpOperation = 2;
    frmMarkUp dialog;
    dialog.show();
    EXPECT_EQ(dialog.mshFlexMarkUp->Cols(), 3);
    dialog.chkMarkup->click();
    pickMarkUp(dialog, QStringLiteral("OLD 30%"));
    EXPECT_EQ(chargingValues().MarkUpValue.toText(), QStringLiteral("1.3"));
    EXPECT_EQ(chargingValues().MarkUpOperation, 2);
}

TEST_F(Dialogs, TheHolidayOptionsOpenWithTheBoxOrAtOnceOnASunday)
{
    frmMarkUp dialog;
    dialog.show();
    EXPECT_TRUE(dialog.chkHoliday->isEnabled());
    EXPECT_FALSE(dialog.opt30[0]->isEnabled());
    dialog.chkHoliday->click();
    EXPECT_TRUE(dialog.opt30[1]->isEnabled());
    dialog.opt30[1]->click();
    // Unticking does more than disable the options: it also clears the one chosen, so no hidden
    // choice is left behind.
    dialog.chkHoliday->click();
    EXPECT_FALSE(dialog.opt30[1]->isEnabled());
    EXPECT_FALSE(dialog.opt30[1]->isChecked());
    dialog.hide();

    // The clock moves while the dialog is hidden, so the day has to be read at each showing and
    // not once when the dialog is built.
    conn().setFixedServerTime(QDateTime(QDate(2026, 3, 8), QTime(9, 30)));   // a Sunday
    dialog.show();
    EXPECT_FALSE(dialog.chkHoliday->isEnabled());
    EXPECT_TRUE(dialog.opt30[0]->isEnabled());
    // On a Sunday the options are open but none is chosen for the nurse.
    EXPECT_FALSE(dialog.opt30[0]->isChecked());
}

TEST_F(Dialogs, TheFeeListShowsADoctorsActiveFeesAndGivesThePickedOne)
{
    // Only D1's first two rows qualify: the others are inactive or have an amount of 0. D2 has
    // nothing but an inactive fee.
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES "
                                  "('D1', 'NORMAL DELIVERY', 15000, 1), ('D1', 'CAESAREAN SECTION', 35000.5, 1), "
                                  "('D1', 'OLD FEE', 9000, 0), ('D1', 'NO CHARGE', 0, 1), ('D2', 'RETIRED', 100, 0)"));
    frmDoctorsFee list;
    // The blanks around the code must not keep the search from finding D1.
    list.DoctorCode = QStringLiteral(" D1 ");
    list.DoctorName = QStringLiteral("SALVADOR, TERESITA");
    EXPECT_TRUE(list.SearchRecord());
    list.show();
    EXPECT_EQ(list.lblDoctor->text(), QStringLiteral("List of Professional Fees of SALVADOR, TERESITA"));
    // One heading row and two fees. The caesarean was inserted second but is listed first, so the
    // list does not follow the order of insertion.
    ASSERT_EQ(list.mshFlexDoctorsFee->Rows(), 3);
    EXPECT_EQ(list.mshFlexDoctorsFee->TextMatrix(1, 1), QStringLiteral("CAESAREAN SECTION"));
    EXPECT_EQ(list.mshFlexDoctorsFee->TextMatrix(2, 1), QStringLiteral("NORMAL DELIVERY"));
    EXPECT_EQ(list.mshFlexDoctorsFee->ColWidth(0), 0);

    // Enter is pressed without choosing a row first, so it takes the first fee, 35000.5.
    QTest::keyClick(list.mshFlexDoctorsFee, Qt::Key_Return);
    EXPECT_EQ(list.SelectedDoctorFee.toText(), QStringLiteral("35000.5"));
    EXPECT_FALSE(list.isVisible());

    // Closed without a pick: the earlier fee stays.
    list.show();
    list.reject();
    EXPECT_EQ(list.SelectedDoctorFee.toText(), QStringLiteral("35000.5"));

    list.DoctorCode = QStringLiteral("D2");
    EXPECT_FALSE(list.SearchRecord()) << "inactive fees do not count";
}

namespace {

// Prepares a charge grid whose second row waits for a reading and shows the dialog on it. A test
// looks up a tank, fills in the readings and leaves by one of the dialog's exits; the outcome is
// then read from the grid row and from chargingValues().
class OxygenReading : public Dialogs {
protected:
    void SetUp() override
    {
        Dialogs::SetUp();
        // Tank 101 has two readings, so the later 1750 can be told from the earlier 2000. Tank 102
        // ended at 0 and is used up, and 103 belongs to another item.
        conn().execute(QStringLiteral(
            "INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES "
            "('OX001', '101', '2026-03-09 08:00:00', 2200, 2000), ('OX001', '101', '2026-03-09 20:00:00', 2000, 1750), "
            "('OX001', '102', '2026-03-09 20:00:00', 300, 0), ('OX002', '103', '2026-03-09 20:00:00', 900, 800)"));
        // The dialog is given row 2, so code that wrote to the first row regardless would be
        // noticed. The mark starts as "1" to make a change to "0" visible.
        grid.appendRow(QStringLiteral("2"));
        grid.setTextMatrix(2, col::PSIMark, QStringLiteral("1"));
        dialog.Grid = &grid;
        dialog.SelectedRow = 2;
        dialog.Code = QStringLiteral("OX001");
        dialog.Description = QStringLiteral("OXYGEN PER 100 PSI");
        // Shown last, because the labels are filled from the fields set above.
        dialog.show();
    }
    // The typing adds to what is in the box, so this relies on the tank number being empty, as it
    // is after a showing or a refused tank.
    void lookUp(const QString &tank)
    {
        typeInto(dialog.txtTank, tank);
        enter(dialog.txtTank);
    }
    // The order of these members matters. The grid is built on the lookups and the dialog holds a
    // pointer to the grid, and members are destroyed in reverse order, so each outlives its user.
    charging::ChargeLookups lookups;
    charging::ChargeEntryGrid grid{lookups};
    frmPSIReading dialog;
};

} // namespace

TEST_F(OxygenReading, ANewTankTakesBothReadingsAndSavesThePSIConsumed)
{
    EXPECT_EQ(dialog.lblCode->text(), QStringLiteral("OX001 "));
    EXPECT_TRUE(dialog.txtInitialReading->isReadOnly()) << "nothing to type before the tank";
    // No stored reading has tank 109, so it counts as new and both boxes open.
    lookUp(QStringLiteral("109"));
    EXPECT_FALSE(dialog.txtInitialReading->isReadOnly());
    EXPECT_FALSE(dialog.txtLastReading->isReadOnly());
    typeInto(dialog.txtInitialReading, QStringLiteral("2000a"));
    EXPECT_EQ(dialog.txtInitialReading->text(), QStringLiteral("2000")) << "digits only";
    enter(dialog.txtInitialReading);
    typeInto(dialog.txtLastReading, QStringLiteral("1750"));
    enter(dialog.txtLastReading);
    // 2000 - 1750 = 250, already shown on Enter, before anything is saved.
    EXPECT_EQ(dialog.lblConsumed->text(), QStringLiteral("250"));
    // Label 1 saves and label 0 closes without a reading. Saving puts the two readings and the
    // tank in the grid row and the consumption in the shared values.
    dialog.lblExit[1]->click();
    EXPECT_EQ(prompts->texts(), QStringList());
    EXPECT_EQ(grid.TextMatrix(2, col::InitialReading), QStringLiteral("2000"));
    EXPECT_EQ(grid.TextMatrix(2, col::LastReading), QStringLiteral("1750"));
    EXPECT_EQ(grid.TextMatrix(2, col::TankNumber), QStringLiteral("109"));
    EXPECT_EQ(grid.TextMatrix(2, col::PSIMark), QStringLiteral("1"));
    EXPECT_EQ(chargingValues().PSIReadingQuantity, 250);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(OxygenReading, AContinuingTankStartsFromItsLastReading)
{
    lookUp(QStringLiteral("101"));
    // The initial reading comes from the latest stored one and is locked, so a tank's readings
    // follow on without a gap.
    EXPECT_EQ(dialog.txtInitialReading->text(), QStringLiteral("1750"));
    EXPECT_FALSE(dialog.txtInitialReading->isEnabled());
    EXPECT_FALSE(dialog.txtLastReading->isReadOnly());
    typeInto(dialog.txtLastReading, QStringLiteral("1500"));
    dialog.lblExit[1]->click();
    EXPECT_EQ(chargingValues().PSIReadingQuantity, 250);

    // A used-up tank is refilled: both readings open. Another item's tank is
    // a new tank for this one.
    for (const char *tank : {"102", "103"}) {
        dialog.show();
        lookUp(QLatin1String(tank));
        EXPECT_TRUE(dialog.txtInitialReading->text().isEmpty()) << tank;
        EXPECT_TRUE(dialog.txtInitialReading->isEnabled()) << tank;
    }
    EXPECT_EQ(prompts->texts(), QStringList());
}

TEST_F(OxygenReading, ReadingsAreRefusedWithTheirTexts)
{
    lookUp(QString());
    EXPECT_EQ(prompts->texts(), QStringList{"Please enter Tank #."});
    // Tank 109 is looked up once for all the cases below, which works because a refused save
    // leaves the dialog open.
    lookUp(QStringLiteral("109"));
    struct Case {
        const char *initial, *last;
        QStringList onEnter;   // Enter on the initial, then on the last reading
        QStringList onSave;
    };
    // Enter checks each box by itself, so 500/600 prompts twice there but only once on saving.
    // 500/500 passes the check on the initial box but fails on the last, which must be strictly
    // smaller. 40000 - 1 = 39999 is over the limit, and only the save looks at that.
    const Case cases[] = {
        {"0", "", {"INVALID Initial Reading! It should be > 0"}, {"INVALID Initial Reading! It should be greater than zero(0)"}},
        {"500", "600", {"INVALID Initial Reading! It should be > Last Reading", "INVALID Last Reading! It should be < Initial Reading"},
         {"INVALID Initial Reading! It should be greater than the Last Reading"}},
        {"500", "500", {"INVALID Last Reading! It should be < Initial Reading"},
         {"INVALID Last Reading! It should be less than the Initial Reading"}},
        {"500", "", {}, {"INVALID Last Reading! It should be greater than zero or equal to zero(0)."}},
        {"40000", "1", {}, {"INVALID Last Reading! The PSI consumed should not be more than 32,767."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.initial + std::string("/") + c.last);
        dialog.txtInitialReading->setText(QLatin1String(c.initial));
        dialog.txtLastReading->setText(QLatin1String(c.last));
        prompts->clear();
        enter(dialog.txtInitialReading);
        // Enter is not pressed on an empty last reading here, because it would count as 0; that
        // case follows the loop.
        if (QByteArray(c.last).size())
            enter(dialog.txtLastReading);
        EXPECT_EQ(prompts->texts(), c.onEnter);
        prompts->clear();
        dialog.lblExit[1]->click();
        EXPECT_EQ(prompts->texts(), c.onSave);
        EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Critical);
        EXPECT_TRUE(dialog.isVisible()) << "a refused save keeps the dialog open";
        // The row is still empty, so a refusal comes before anything is written to the grid.
        EXPECT_EQ(grid.TextMatrix(2, col::InitialReading), QString());
    }
    // An empty last reading counts as 0 on Enter: the whole initial reading.
    dialog.txtInitialReading->setText(QStringLiteral("500"));
    dialog.txtLastReading->clear();
    prompts->clear();
    enter(dialog.txtLastReading);
    EXPECT_EQ(dialog.lblConsumed->text(), QStringLiteral("500"));
}

TEST_F(OxygenReading, HalvesGoToTheEvenNeighbourAndCloseOrExitDecideTheRow)
{
    lookUp(QStringLiteral("109"));
    // 100.5 - 50 = 50.5 is saved as 50, and further down 2000 - 1748.5 = 251.5 as 252. Both are
    // needed: rounding halves up would give 51 for the first, and cutting off the fraction would
    // give 251 for the second.
    dialog.txtInitialReading->setText(QStringLiteral("100.5"));
    dialog.txtLastReading->setText(QStringLiteral("50"));
    dialog.lblExit[1]->click();
    EXPECT_EQ(chargingValues().PSIReadingQuantity, 50);

    dialog.show();
    lookUp(QStringLiteral("109"));
    dialog.txtInitialReading->setText(QStringLiteral("2000"));
    dialog.txtLastReading->setText(QStringLiteral("1748.5"));
    dialog.lblExit[1]->click();
    EXPECT_EQ(chargingValues().PSIReadingQuantity, 252);

    dialog.show();
    // Closing undoes the earlier save: the mark goes to "0", the stored readings are emptied and
    // the quantity returns to 0.
    dialog.lblExit[0]->click();
    EXPECT_EQ(grid.TextMatrix(2, col::PSIMark), QStringLiteral("0"));
    EXPECT_EQ(grid.TextMatrix(2, col::InitialReading), QString());
    EXPECT_EQ(chargingValues().PSIReadingQuantity, 0);

    // The mark is set again so that the exit picture, pressed with 900 typed but unsaved, can be
    // seen to leave the row alone.
    grid.setTextMatrix(2, col::PSIMark, QStringLiteral("1"));
    chargingValues().PSIReadingQuantity = 0;
    dialog.show();
    lookUp(QStringLiteral("109"));
    dialog.txtInitialReading->setText(QStringLiteral("900"));
    dialog.imgLegend->click();
    EXPECT_EQ(grid.TextMatrix(2, col::PSIMark), QStringLiteral("1")) << "the exit picture writes nothing";
    EXPECT_EQ(chargingValues().PSIReadingQuantity, 0);
}

TEST_F(OxygenReading, AtTheSiteOfTanksByNumberAUsedUpOrForeignTankIsRefused)
{
    // Set after SetUp has shown the dialog, so the site's rule has to take effect at the look-up.
    settings().SiteCode = QStringLiteral("QOV");
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue) "
                                  "VALUES ('OX002', 'OX', 'OXYGEN BY CANNULA')"));
    // Elsewhere this empty tank would open for a refill. Here it is refused and its number
    // cleared, so the next look-up starts with an empty box.
    lookUp(QStringLiteral("102"));
    EXPECT_EQ(prompts->texts(), QStringList{"This Tank # is already consumed. Please enter a new Tank #."});
    EXPECT_EQ(dialog.txtTank->text(), QString());
    prompts->clear();
    // The message names the other item by its description, which is why OX002 was added to the
    // catalogue above.
    lookUp(QStringLiteral("103"));
    EXPECT_EQ(prompts->texts(), QStringList{"This tank number is for OXYGEN BY CANNULA. Please make sure the right tank is "
                                            "entered and the corresponding measurement is correct."});
    EXPECT_EQ(dialog.txtInitialReading->text(), QString());
}

TEST_F(Dialogs, TheMealDialogGivesItsAmountAndRemarksOnOK)
{
    frmMeals meals;
    meals.setProcedure(QStringLiteral("NORMAL DELIVERY"));
    meals.setAmount(Decimal());
    meals.setRemarks(QString());
    meals.show();
    EXPECT_EQ(meals.Label1[0]->text(), QStringLiteral("Procedure: NORMAL DELIVERY"));
    EXPECT_EQ(meals.txtAmount->text(), QStringLiteral("0"));
    // The keys land after the "0" already shown; the letter and the minus are dropped. "05" is
    // then read as 5.
    QTest::keyClicks(meals.txtAmount, QStringLiteral("5a-"));
    EXPECT_EQ(meals.txtAmount->text(), QStringLiteral("05"));
    meals.txtRemarks->setText(QStringLiteral("  two doctors "));
    meals.cmdOK->click();
    EXPECT_EQ(chargingValues().MealAmount.toText(), QStringLiteral("5"));
    // The remarks are handed over with their blanks, not trimmed.
    EXPECT_EQ(chargingValues().MealRemarks, QStringLiteral("  two doctors "));

    // Another row's values are shown; "Clear" empties them.
    meals.setAmount(Decimal::leading(QStringLiteral("150.5")));
    meals.setRemarks(QStringLiteral("one"));
    meals.show();
    EXPECT_EQ(meals.txtAmount->text(), QStringLiteral("150.5"));
    // The cursor stands after the last of the five characters, so typing goes on at the end.
    EXPECT_EQ(meals.txtAmount->cursorPosition(), 5);
    // The box works like a button: it empties the fields and unticks itself. The shared values
    // change only with the OK after it.
    meals.chkClear->click();
    EXPECT_FALSE(meals.chkClear->isChecked());
    meals.cmdOK->click();
    EXPECT_TRUE(chargingValues().MealAmount.isZero());
    EXPECT_EQ(chargingValues().MealRemarks, QString());

    // Blank is 0; text that is no amount is refused.
    meals.show();
    meals.txtAmount->setText(QStringLiteral("   "));
    meals.cmdOK->click();
    EXPECT_TRUE(chargingValues().MealAmount.isZero());
    // A known amount is planted first, so that the refused OK can be seen to leave it as it was.
    chargingValues().MealAmount = Decimal(40);
    meals.show();
    meals.txtAmount->setText(QStringLiteral("1.2.3"));
    meals.cmdOK->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Please enter the amount as a number."});
    EXPECT_TRUE(meals.isVisible());
    EXPECT_EQ(chargingValues().MealAmount.toText(), QStringLiteral("40"));
}
