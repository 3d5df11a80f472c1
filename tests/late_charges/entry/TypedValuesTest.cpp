// Values typed into the "Receivable Update" window's cells as a nurse types
// them: an oxygen tank number is kept as the text typed, and a quantity the
// station could never dispense, or whose amount no slip could hold, is
// refused where it is typed; only what was accepted is posted.

#include "LateChargeFixture.h"

#include "charges/frmPSIReading.h"
#include "late_charges/frmRecievable.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace latetest;
namespace col = charging::col;

namespace {

// The bound itself is still taken: 99999 passes and 100000 is the first quantity refused.
constexpr const char *Quantity = "Quantity should not be more than 99,999. Please check the quantity entered.";
// The amount is quantity times price. At 20,000,000 apiece, 49 come to 980,000,000 and fit, while
// 50 come to 1,000,000,000 and are refused, although 50 is far below the bound on the quantity.
constexpr const char *Amount = "Amount should not be more than 999,999,999.99. Please check the quantity and the price entered.";

class LateChargeTypedValues : public LateChargeTest {
protected:
    void SetUp() override
    {
        LateChargeTest::SetUp();
        showAmountsValidatingAs001(false);
        // A service dear enough that 50 of it would be more than a slip holds.
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, "
                            "SectionID, RateA) VALUES ('OR009', 'OR', 'HYPERBARIC SUITE', 'SRV', 20000000)"));
    }
    // Static so that the modal handler in the tank test, which captures the case and not the
    // fixture, can call it. Selecting the text first makes the typing replace what the box holds
    // instead of adding to it.
    static void typeAndEnter(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

// The name becomes part of the test's name, where GoogleTest takes letters, digits and
// underscores.
struct TankCase {
    const char *name;
    const char *typed;
    const char *stored;
};

class LateChargeTankNumber : public LateChargeTypedValues, public ::testing::WithParamInterface<TankCase> {};

// The item's first two letters are typed as its department, so a new case needs an item coded that
// way. In a refused case, posted and amount belong to the "2" typed afterwards: 2 at 500 gives
// 1000.
struct QuantityCase {
    const char *name;
    const char *item;
    const char *typed;
    const char *refusal;   // empty: the quantity is taken
    const char *posted;    // the quantity posted (after "2" is typed where refused)
    const char *amount;
};

class LateChargeQuantity : public LateChargeTypedValues, public ::testing::WithParamInterface<QuantityCase> {};

} // namespace

TEST_P(LateChargeTankNumber, IsSavedAsTheTextTyped)
{
    const TankCase &c = GetParam();
    frmRecievable &window = openWithPatient(Admission);
    key(window, QStringLiteral("OX"));
    key(window, QStringLiteral("OX001"));
    prompts->answers = {prompts::Answer::Yes};
    // Set before the quantity is entered, because the reading window is modal and holds the test
    // up until it is closed. A failed ASSERT in here leaves the handler, not the test.
    testsupport::onNextModal([&c](QWidget *w) {
        auto *reading = qobject_cast<frmPSIReading *>(w);
        ASSERT_NE(reading, nullptr);
        typeAndEnter(reading->txtTank, QLatin1String(c.typed));
        typeAndEnter(reading->txtInitialReading, QStringLiteral("2000"));
        typeAndEnter(reading->txtLastReading, QStringLiteral("1850"));
        reading->lblExit[1]->click();
    });
    key(window, QStringLiteral("1"));
    window.Command1[0]->click();

    // SQLite's typeof tells the text 0105 from a number 105, which would have lost its leading
    // zero.
    EXPECT_EQ(count("STATION..tbDROxygenMonitoring WHERE ChargeSlip = 'C41D' AND TankNumber = ? AND typeof(TankNumber) = 'text'",
                    {QLatin1String(c.stored)}),
              1)
        << messages().join('|').toStdString() << " stored: "
        << scalar("SELECT TankNumber FROM STATION..tbDROxygenMonitoring").toString().toStdString();
}

// Kept as numbers, 0105 would come back as 105 and 007.50 as 7.5, and 12/3 is no number at all.
// The blanks around " 12/3 " are expected to be dropped.
INSTANTIATE_TEST_SUITE_P(Typed, LateChargeTankNumber,
                         ::testing::Values(TankCase{"leading_zero", "0105", "0105"}, TankCase{"slash", " 12/3 ", "12/3"},
                                           TankCase{"zeros_kept", "007.50", "007.50"}),
                         [](const ::testing::TestParamInfo<TankCase> &info) { return std::string(info.param.name); });

TEST_P(LateChargeQuantity, IsRefusedWhereTypedWhenTooLargeAndOnlyWhatIsTakenIsPosted)
{
    const QuantityCase &c = GetParam();
    frmRecievable &window = openWithPatient(Admission);
    charging::ChargeEntryGrid &g = window.entryGrid();
    const QString item = QLatin1String(c.item);
    key(window, item.left(2));
    key(window, item);
    // The test stops here if the editor is elsewhere, since the quantity would then be typed into
    // another cell.
    ASSERT_EQ(g.Col(), col::Quantity) << messages().join('|').toStdString();
    prompts->clear();
    if (item.startsWith(QLatin1String("OX")))
        prompts->answers = {prompts::Answer::No};   // not a PSI oxygen: the quantity is typed
    key(window, QLatin1String(c.typed));
    // An empty refusal starts with its terminating zero, so the block is skipped and the quantity
    // first typed is the one posted.
    if (*c.refusal) {
        EXPECT_TRUE(messages().contains(QLatin1String(c.refusal))) << messages().join('|').toStdString();
        EXPECT_EQ(prompts->shown.last().title, QStringLiteral("Notification"));
        EXPECT_EQ(g.Col(), col::Quantity) << "the editor stays where the quantity is typed";
        EXPECT_NE(g.TextMatrix(1, col::Quantity), QLatin1String(c.typed));
        // The quantity is entered a second time, so the oxygen question needs its answer again.
        if (item.startsWith(QLatin1String("OX")))
            prompts->answers = {prompts::Answer::No};
        key(window, QStringLiteral("2"));
    }
    prompts->clear();
    window.Command1[0]->click();

    // Counted by item alone first: a second row under any slip number or with the refused quantity
    // would show here, before the one row's slip, quantity and amount are compared.
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = ?", {item}), 1) << messages().join('|').toStdString();
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = 'C41D' AND ItemID = ? AND Quantity = ? AND Amount = ?",
                    {item, QLatin1String(c.posted), QLatin1String(c.amount)}),
              1)
        << scalar("SELECT Quantity || ' ' || Amount FROM BILLING..tbBillDailyBill").toString().toStdString();
}

// Twenty nines do not fit a 64-bit integer, so that case also covers a quantity whose conversion
// would overflow. The bound is tried from both sides, and 99999 at 500 gives 49999500, well within
// the amount allowed.
INSTANTIATE_TEST_SUITE_P(
    Typed, LateChargeQuantity,
    ::testing::Values(QuantityCase{"twenty_digits", "OR002", "99999999999999999999", Quantity, "2", "1000"},
                      QuantityCase{"one_above_the_bound", "OR002", "100000", Quantity, "2", "1000"},
                      QuantityCase{"the_bound_itself", "OR002", "99999", "", "99999", "49999500"},
                      QuantityCase{"an_amount_no_slip_holds", "OR009", "50", Amount, "2", "40000000"},
                      QuantityCase{"the_largest_amount_taken", "OR009", "49", "", "49", "980000000"},
                      QuantityCase{"oxygen_typed_without_reading", "OX001", "100000", Quantity, "2", "400"}),
    [](const ::testing::TestParamInfo<QuantityCase> &info) { return std::string(info.param.name); });
