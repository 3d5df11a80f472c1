// Oxygen typed into the "Receivable Update" window as a nurse does: a
// quantity charged without a PSI reading must be above 0 and is refused
// where it is typed; a reading's consumption is the quantity, written as a
// plain number, and saved with the readings.

#include "LateChargeFixture.h"

#include "charges/frmPSIReading.h"
#include "late_charges/frmRecievable.h"
#include "platform/ui/FlexGrid.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace latetest;
namespace col = charging::col;

namespace {

// Drives the real window with keystrokes, so the PSI question, the reading dialog and the grid's
// own checks all take part.
class LateChargeOxygen : public LateChargeTest {
protected:
    void SetUp() override
    {
        LateChargeTest::SetUp();
        showAmountsValidatingAs001(false);
    }
    // Static, so that the captureless lambda handling the reading dialog can call it. Selecting
    // all first makes the typed text replace what the box held instead of adding to it.
    static void typeAndEnter(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

} // namespace

TEST_F(LateChargeOxygen, WithoutAReadingAQuantityOfZeroIsRefusedWhereItIsTyped)
{
    frmRecievable &window = openWithPatient(Admission);
    charging::ChargeEntryGrid &g = window.entryGrid();
    key(window, QStringLiteral("OX"));
    key(window, QStringLiteral("OX001"));
    // A stop here prints the prompts shown so far, since an unexpected message is the likeliest
    // reason for the editor being elsewhere. The checks below make sense only from the quantity
    // cell.
    ASSERT_EQ(g.Col(), col::Quantity) << messages().join('|').toStdString();
    // The item already arrives with quantity 1 at 200, the values the refusal must leave alone.
    ASSERT_EQ(g.TextMatrix(1, col::Amount), QStringLiteral("200"));

    prompts->clear();
    // The answer is queued before the quantity is typed, because entering it is what brings up the
    // PSI question. No means a plain quantity without a reading.
    prompts->answers = {prompts::Answer::No};
    key(window, QStringLiteral("0"));
    EXPECT_EQ(messages(), (QStringList{"Is this a PSI Oxygen?", "Quantity should be greater than zero(0)!"}));
    EXPECT_EQ(prompts->shown.value(1).title, QStringLiteral("Notification"));
    EXPECT_EQ(g.TextMatrix(1, col::Quantity), QStringLiteral("1")) << "the row keeps what it had";
    EXPECT_EQ(g.TextMatrix(1, col::Amount), QStringLiteral("200"));
    EXPECT_EQ(g.Col(), col::Quantity) << "the editor stays where the quantity is typed";
    EXPECT_TRUE(g.editorVisible());

    prompts->clear();
    // Typing the quantity again asks the PSI question again, so it needs an answer of its own.
    prompts->answers = {prompts::Answer::No};
    key(window, QStringLiteral("2"));
    EXPECT_EQ(messages(), QStringList{"Is this a PSI Oxygen?"});
    EXPECT_EQ(g.TextMatrix(1, col::Quantity), QStringLiteral("2"));
    // Without a reading the quantity multiplies the price directly: 2 x 200 = 400. The division by
    // 100 belongs to readings only.
    EXPECT_EQ(g.TextMatrix(1, col::Amount), QStringLiteral("400"));
    // The mark tells the two kinds of oxygen row apart: 0 after No, 1 once a reading was taken.
    EXPECT_EQ(g.TextMatrix(1, col::PSIMark), QStringLiteral("0"));
    EXPECT_EQ(g.Col(), col::Department) << "on to the next row";
}

TEST_F(LateChargeOxygen, AReadingsConsumptionIsThePlainQuantityAndIsSavedWithTheReadings)
{
    frmRecievable &window = openWithPatient(Admission);
    charging::ChargeEntryGrid &g = window.entryGrid();
    key(window, QStringLiteral("OX"));
    key(window, QStringLiteral("OX001"));
    prompts->answers = {prompts::Answer::Yes};
    // Both the Yes and this handler must be in place before the quantity is typed, as that one
    // keystroke asks the question and then stays inside the reading dialog until it closes.
    testsupport::onNextModal([](QWidget *w) {
        auto *reading = qobject_cast<frmPSIReading *>(w);
        // An ASSERT is possible here because the lambda returns nothing. It leaves only the
        // lambda, not the test.
        ASSERT_NE(reading, nullptr);
        typeAndEnter(reading->txtTank, QStringLiteral("109"));
        typeAndEnter(reading->txtInitialReading, QStringLiteral("2000"));
        typeAndEnter(reading->txtLastReading, QStringLiteral("1850"));
        reading->lblExit[1]->click();
    });
    key(window, QStringLiteral("7"));   // the reading's consumption is the quantity, not what was typed
    EXPECT_EQ(g.TextMatrix(1, col::Quantity), QStringLiteral("150")) << "no leading blank";
    // The consumption is 2000 - 1850 = 150, and the price of 200 is for 100 of it: 150 / 100 x 200
    // = 300.
    EXPECT_EQ(g.TextMatrix(1, col::Amount), QStringLiteral("300"));
    EXPECT_EQ(g.TextMatrix(1, col::PSIMark), QStringLiteral("1"));

    window.Command1[0]->click();
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = 'C41D' AND ItemID = 'OX001' AND Quantity = 150 AND Amount = 300"), 1)
        << messages().join('|').toStdString();
    // The monitoring row shares the slip number with the bill row and keeps the two readings from
    // which the charged 150 was worked out.
    EXPECT_EQ(count("STATION..tbDROxygenMonitoring WHERE ChargeSlip = 'C41D' AND Quantity = '150' AND Amount = '300' "
                    "AND InitialReading = 2000 AND LastReading = 1850"),
              1);
}
