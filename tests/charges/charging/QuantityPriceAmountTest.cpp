// The quantity, unit-price and amount cells: whole quantities, oxygen by its
// PSI reading, the stat surcharge, the doctors' meal, the unit-price floor
// with the supervisor's approval, and the amount minimum.

#include "ChargingFixture.h"

using namespace chargetest;

namespace {

// One run of the oxygen test: consumed goes to the scripted reading dialog, computationType goes
// into the pricing rules, and the three strings are compared exactly with the row's cells
// afterwards.
struct OxygenCase {
    const char *name;
    int consumed;        // 0: the reading dialog closed without saving
    // 0 charges the unit price per 100 PSI with one unit price as the least amount; 1 multiplies
    // the whole reading by the unit price.
    int computationType;
    const char *quantity;
    const char *amount;
    // "1" once a reading is saved, "0" when the dialog closes without one. On rows that are not
    // oxygen the same column holds the approving supervisor's code.
    const char *psiMark;
};

class OxygenPricing : public PricingTest, public ::testing::WithParamInterface<OxygenCase> {};

} // namespace

TEST_P(OxygenPricing, ChargesThePSIConsumedAtThePriceOf100)
{
    const OxygenCase &c = GetParam();
    // The rules are in place before the first cell is typed, so department, item code and quantity
    // all run under them.
    useRules([&](charging::PricingRules &r) {
        r.showAmount = true;
        r.psiComputationType = c.computationType;
    });
    // The dialog opens while the quantity is being processed, so its result has to be scripted
    // before type("7").
    dialogs.oxygenConsumed = c.consumed;
    type("OX");
    type("OX001");
    // Every expected amount is worked out from a price of 200, so the test stops here if the
    // lookup gives another.
    ASSERT_EQ(cell(1, col::UnitPrice), QStringLiteral("200"));
    prompts->answers = {prompts::Answer::Yes};
    type("7");   // the typed quantity gives way to the reading
    EXPECT_EQ(messages(), QStringList{"Is this a PSI Oxygen?"});
    EXPECT_EQ(prompts->shown.value(0).title, QStringLiteral("Confirmation"));
    EXPECT_EQ(dialogs.readings, 1);
    // The reading, or 1 when none was saved, ends up in the cell; the typed 7 appears in no case.
    EXPECT_EQ(cell(1, col::Quantity), QLatin1String(c.quantity));
    EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.amount));
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("200"));
    EXPECT_EQ(cell(1, col::PSIMark), QLatin1String(c.psiMark));
    EXPECT_EQ(cell(1, col::InitialReading), c.consumed > 0 ? QStringLiteral("2000") : QString());
}

// At 200 per 100 PSI, 150 gives 150 / 100 × 200 = 300 and 250 gives 500. A reading of 60 would
// give 120 and is raised to 200. With no reading the quantity falls back to 1 at 200. Type 1 skips
// the division and has no such scale: 250 × 200 = 50000.
INSTANTIATE_TEST_SUITE_P(
    Documented, OxygenPricing,
    ::testing::Values(OxygenCase{"consumed_150_at_200_is_300", 150, 0, "150", "300", "1"},
                      OxygenCase{"consumed_250_is_2_5_units", 250, 0, "250", "500", "1"},
                      OxygenCase{"below_100_is_one_units_price", 60, 0, "60", "200", "1"},
                      OxygenCase{"no_reading_saved_is_one_unit", 0, 0, "1", "200", "0"},
                      OxygenCase{"type_1_is_quantity_times_price", 250, 1, "250", "50000", "1"}),
    [](const ::testing::TestParamInfo<OxygenCase> &info) { return std::string(info.param.name); });

// Answering No sends the typed text through a number check instead of the dialog. That check has
// its own wording: "abc" on an ordinary service gets the greater-than-zero message.
TEST_F(PricingTest, OxygenAnsweredNoTakesTheTypedQuantityButNoText)
{
    type("OX");
    type("OX001");
    prompts->answers = {prompts::Answer::No, prompts::Answer::No};
    type("abc");
    // The order of the list matters: the PSI question is asked before the text is checked.
    EXPECT_EQ(messages(), (QStringList{"Is this a PSI Oxygen?", "Quantity should be a number."}));
    // The 1 was put there when the item was priced, and the refused text does not replace it.
    EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("1"));
    EXPECT_EQ(grid.Col(), col::Quantity);
    prompts->clear();
    type("3");
    EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("3"));
    // Without a reading the price is per unit, not per 100: 3 × 200 = 600.
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("600"));
    EXPECT_EQ(cell(1, col::PSIMark), QStringLiteral("0"));
    EXPECT_EQ(dialogs.readings, 0);
}

TEST_F(PricingTest, QuantitiesMustBeWholeAndAboveZero)
{
    type("OR");
    type("OR002");
    // Empty text and letters are treated like zero and share its message, while a decimal or a
    // fraction gets the whole-number message.
    const struct { const char *typed; const char *message; } refused[] = {
        {"0", "Quantity should be greater than zero(0)!"},
        {"", "Quantity should be greater than zero(0)!"},
        {"abc", "Quantity should be greater than zero(0)!"},
        {"2.5", "You are only allowed to enter whole number for quantity."},
        {"1/2", "You are only allowed to enter whole number for quantity."},
    };
    // The entries all go to the same cell without repositioning. This works because each refusal
    // leaves the editor on the quantity, which the last check in the loop confirms.
    for (const auto &r : refused) {
        prompts->clear();
        type(QLatin1String(r.typed));
        EXPECT_EQ(messages(), QStringList{QLatin1String(r.message)}) << r.typed;
        EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("1")) << "the cell keeps its quantity";
        EXPECT_EQ(grid.editorText(), QStringLiteral("1")) << "the editor reopens on the cell";
        EXPECT_EQ(grid.Col(), col::Quantity);
    }
    prompts->clear();
    type("4");
    // 4 × 500 = 2000, so the refusals before it left the looked-up price intact.
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("2000"));
    EXPECT_EQ(grid.Row(), 2) << "a complete row moves the editor to the next row";
}

TEST_F(PricingTest, TheStatSurchargeIsOneUnitsSurchargeAddedOnce)
{
    // With isStat on, confirming a quantity asks the Stat/Holiday question. A rate of 30 on a unit
    // price of 100 adds 30 once: 2 × 100 + 30 = 230, not 260.
    useRules([](charging::PricingRules &r) {
        r.showAmount = true;
        r.isStat = true;
        r.cashStatRate = Decimal(30);
    });
    // The price is read when the item code is entered, so the table has to change before OR002 is
    // typed.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET RateA = 100 WHERE OtherRevenueID = 'OR002'"));
    type("OR");
    type("OR002");
    prompts->answers = {prompts::Answer::Yes};
    type("2");
    EXPECT_EQ(messages(), QStringList{"Is it Stat/Holiday?"});
    EXPECT_EQ(prompts->shown.last().defaultButton, prompts::DefaultButton::Second) << "Enter must not add a surcharge";
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("230"));
    // The answer is also kept in the shared charging values, outside the grid, and each new answer
    // overwrites the last.
    EXPECT_EQ(charging::chargingValues().StatHolidayAnswer, QStringLiteral("Y"));

    // Confirming the quantity again asks again. The amount is rebuilt from 2 × 100, so the earlier
    // 30 does not linger after a No.
    go(1, col::Quantity);
    prompts->answers = {prompts::Answer::No};
    type("2");
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("200"));
    EXPECT_EQ(charging::chargingValues().StatHolidayAnswer, QStringLiteral("N"));

    // The answer replaces an oxygen reading's amount.
    type("OX");
    type("OX001");
    dialogs.oxygenConsumed = 250;
    // The answers are used in the order the questions come: Yes to the PSI question, then No to
    // Stat/Holiday.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
    type("1");
    // The reading alone would give 250 / 100 × 200 = 500. The stat step recomputes quantity times
    // unit price even on a No: 250 × 200 = 50000.
    EXPECT_EQ(cell(2, col::Amount), QStringLiteral("50000"));
}

TEST_F(PricingTest, TheDoctorsMealIsAddedToTheStationsOwnRows)
{
    // This switch lives in the shared charging values, not in the pricing rules that useRules
    // edits.
    charging::chargingValues().DoctorsMealSetting = true;
    dialogs.mealAmount = Decimal(150);
    dialogs.mealRemarks = QStringLiteral(" two doctors ");
    type("DR");
    type("DR002");
    type("1");
    EXPECT_EQ(dialogs.meals, 1);
    // The meal has no column of its own: its amount is stored in the mark-up column and its
    // remarks, outer spaces included, in MealRemarks.
    EXPECT_EQ(cell(1, col::MarkUp), QStringLiteral("150"));
    EXPECT_EQ(cell(1, col::MealRemarks), QStringLiteral(" two doctors "));
    // 150 of this is the meal, added on top of 2500 for the single unit.
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("2650"));

    // Another department's row takes none.
    type("OR");
    type("OR002");
    type("1");
    // The count stays at 1, so the meal dialog is not even opened for the OR row.
    EXPECT_EQ(dialogs.meals, 1);
    EXPECT_EQ(cell(2, col::Amount), QStringLiteral("500"));
}

TEST_F(PricingTest, ATypedUnitPriceMayNotGoBelowTheLookedUpPrice)
{
    useRules([](charging::PricingRules &r) {
        r.showAmount = true;
        r.allowEditAmount = true;
    });
    type("OR");
    type("OR002");
    type("2");
    // allowEditAmount makes the editor stop at the unit price after the quantity instead of going
    // to the next row. The following type() writes wherever the editor stands, so a wrong column
    // would spoil the rest.
    ASSERT_EQ(grid.Col(), col::UnitPrice);
    type("450");
    EXPECT_EQ(messages(), QStringList{"Unit Price should be greater >= 500"});
    EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::None);
    // The looked-up 500 is the floor: 450 is dropped, and both cell and editor show 500 again.
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("500"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("500"));
    EXPECT_EQ(grid.Col(), col::UnitPrice);

    prompts->clear();
    // A thousands separator is accepted and removed before storing; the amount follows as 2 × 1250
    // = 2500.
    type("1,250");
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("1250"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("2500"));
}

TEST_F(PricingTest, ARaisedPriceNeedsASupervisorOncePerRowAndTheApprovalStaysWithTheRow)
{
    useRules([](charging::PricingRules &r) {
        r.showAmount = true;
        r.allowEditAmount = true;
        // This rule adds an approval for prices above the looked-up one; the price itself passes
        // without the dialog.
        r.supervisorEditsPrice = true;
    });
    type("OR");
    type("OR002");
    type("2");
    type("500");   // the looked-up price itself needs nobody
    EXPECT_EQ(dialogs.approvals, 0);

    go(1, col::UnitPrice);
    dialogs.supervisor = QStringLiteral("N010");
    type("600");
    EXPECT_EQ(dialogs.approvals, 1);
    // The approver's code is written into the row's PSIMark cell. Finding it there is what spares
    // the row a second approval.
    EXPECT_EQ(cell(1, col::PSIMark), QStringLiteral("N010"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("1200"));
    EXPECT_TRUE(validation().SupervisorCode.isEmpty()) << "no cash-basis by-pass for later requests";

    go(1, col::UnitPrice);
    type("700");
    EXPECT_EQ(dialogs.approvals, 1) << "the row carries its approval";
    // 2 × 700 = 1400: a second raise is priced normally although nobody was asked.
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("1400"));

    // Another row, refused: the looked-up price comes back.
    type("OR");
    type("OR005");
    type("3");
    // An empty supervisor stands for a dialog that ends without approval.
    dialogs.supervisor.clear();
    type("40");
    // The count rises to 2 because row 1's approval does not cover row 2.
    EXPECT_EQ(dialogs.approvals, 2);
    EXPECT_EQ(cell(2, col::UnitPrice), QStringLiteral("33.33"));
    EXPECT_EQ(grid.editorText(), QStringLiteral("33.33"));
    // The amount stays at the looked-up price, 3 × 33.33 = 99.99, and nothing is left of the typed
    // 40.
    EXPECT_EQ(cell(2, col::Amount), QStringLiteral("99.99"));
    EXPECT_EQ(cell(2, col::PSIMark), QString());
    EXPECT_EQ(grid.Col(), col::UnitPrice);
}

TEST_F(PricingTest, AnOxygenReadingDoesNotSilenceTypedPricesOnOtherRows)
{
    useRules([](charging::PricingRules &r) {
        r.showAmount = true;
        r.allowEditAmount = true;
    });
    dialogs.oxygenConsumed = 150;
    type("OX");
    type("OX001");
    prompts->answers = {prompts::Answer::Yes};
    type("1");
    ASSERT_EQ(grid.Col(), col::UnitPrice);
    // 999 is above the looked-up 200 and would pass the floor, but a row priced from a reading
    // ignores it. The editor still moves on, so the next text goes to row 2.
    type("999");
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("200")) << "the oxygen row keeps the price of its reading";
    // 150 / 100 × 200 = 300, the amount set by the reading.
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("300"));

    type("OR");
    type("OR002");
    type("1");
    type("650");
    EXPECT_EQ(cell(2, col::UnitPrice), QStringLiteral("650"));
    EXPECT_EQ(cell(2, col::Amount), QStringLiteral("650"));
}

TEST_F(PricingTest, ProceduresWithZeroAmountsAllowedTakeTheTypedAmountButNeverDivideByZero)
{
    useRules([](charging::PricingRules &r) {
        r.showAmount = true;
        r.allowEditAmount = true;
        // Under this rule the number typed in the unit-price cell is taken as the row's whole
        // amount, and the unit price is derived from it: 300 / 2 = 150. It is not held to the
        // looked-up floor.
        r.allowZeroAmountForORProcedures = true;
    });
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, RateA) "
                        "VALUES ('OR001', 'DR', 'CAESAREAN SECTION', 'PRC', 1000)"));
    type("OR");
    type("OR001");
    type("2");
    type("300");
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("300"));
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("150"));

    // Typing 0 would be refused by the quantity cell, so it is written straight into the grid to
    // reach the division with a zero quantity.
    grid.setTextMatrix(1, col::Quantity, QStringLiteral("0"));
    go(1, col::UnitPrice);
    type("300");
    // The prompts were not cleared since the start, so this also shows that the earlier entries
    // raised no message.
    EXPECT_EQ(messages(), QStringList{"Quantity should be greater than zero(0)!"});
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("150"));
}

TEST_F(PricingTest, TheAmountMayNotFallBelowQuantityTimesUnitPrice)
{
    type("OR");
    type("OR005");
    // Both cells are written directly to get a price with three decimals: 3 × 33.333 = 99.999 is
    // the least amount allowed.
    grid.setTextMatrix(1, col::Quantity, QStringLiteral("3"));
    grid.setTextMatrix(1, col::UnitPrice, QStringLiteral("33.333"));
    struct Case {
        const char *typed;
        QStringList shown;
        const char *amount;
        const char *editor;   // what the editor holds afterwards
    };
    // The limit is compared unrounded, so 99.99 is refused and 99.999 passes and is kept as typed.
    // Only the amount put back after a refusal is rounded, from 99.999 to 100. For "0" nothing is
    // put back: the cell keeps 33.33 and the editor keeps the typed 0.
    const Case cases[] = {
        {"0", {"Amount should be greater than zero(0)!"}, "33.33", "0"},
        // The least amount put back is kept to the centavo, as every amount computed.
        {"99.99", {"Total amount should be greater than or equal to QTY * Unit Price!"}, "100", "100"},
        {"100", {}, "100", "100"},
        {"99.999", {}, "99.999", "99.999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        prompts->clear();
        // A start value unlike any expected result shows whether the entry changed the cell.
        grid.setTextMatrix(1, col::Amount, QStringLiteral("33.33"));
        grid.setCurrentCell(1, col::Amount);
        type(QLatin1String(c.typed));
        EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.amount));
        EXPECT_EQ(grid.editorText(), QLatin1String(c.editor));
    }

    // With no unit price any positive amount goes, and sets the price.
    grid.setTextMatrix(1, col::UnitPrice, QStringLiteral("0"));
    grid.setTextMatrix(1, col::Quantity, QStringLiteral("2"));
    grid.setCurrentCell(1, col::Amount);
    type("50");
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("50"));
    // The price is worked back from the amount: 50 / 2 = 25.
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("25"));
}
