// Late-charge rows priced on the shared grid and pricing with the
// late-charge rules: mark-ups, the international rate, oxygen by its
// reading, the amount's minimum, the fee list, the dosage, a rate letter
// without a price and the divisions by the quantity.

#include "LateChargeFixture.h"

using namespace latetest;
using charging::Decimal;
namespace col = charging::col;

namespace {

using Rules = std::function<void(charging::PricingRules &)>;

// Returns a rule that also scripts the mark-up dialog. The dialog's values are written when the
// rule is applied, not when the case table is built, so they outlast the reset at the start of
// each case. Operation 1 adds the value as a share, 100 x (1 + 0.3) = 130; operation 2 adds it as
// an amount, 100 + 50 = 150.
Rules newMarkUp(chargetest::ScriptedDialogs &d, const char *value, int operation)
{
    return [&d, value, operation](charging::PricingRules &r) {
        r.showMarkUp = true;
        r.useNewMarkUp = true;
        d.markUpValue = Decimal::leading(QLatin1String(value));
        d.markUpOperation = operation;
    };
}

} // namespace

TEST_F(LateChargeTest, PricesServicesAndOxygenByTheLateChargeRules)
{
    // An international patient in the same room R-A as the other admission, so that the class rate
    // is equal and only the international rule can change the price.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, IsInternational) VALUES ('700009', 'FISCHER', 'Y')"));
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, AccountNum, PatientType) "
                        "VALUES ('700109', '700009', 'R-A', '700009', 'I')"));
    // An empty Rules leaves the late-charge rules as they are. The expected cells are text because
    // the grid's spelling is tested as well as the value.
    struct Case {
        const char *name;
        Rules rules;
        QString idNum;
        const char *department, *item;
        int oxygenConsumed;   // -1: not an oxygen row
        const char *quantity, *unitPrice, *amount, *markUpColumn;
    };
    const Case cases[] = {
        {"a room of class A takes rate A", {}, Admission, "OR", "OR002", -1, "1", "500", "500", ""},
        {"a visit of rate type A takes rate A", {}, Visit, "OR", "OR002", -1, "1", "500", "500", ""},
        {"new mark-up, multiply: 100 to 130", newMarkUp(dialogs, "0.3", 1), Admission, "OR", "OR004", -1, "1", "130", "130", ""},
        {"new mark-up, add: 100 to 150", newMarkUp(dialogs, "50", 2), Admission, "OR", "OR004", -1, "1", "150", "150", ""},
        {"old mark-up 1.3: 100 to 130, 30 percent",
         [this](charging::PricingRules &r) {
             // Without useNewMarkUp the value is the whole factor: 100 x 1.3 = 130. Only this
             // older form fills the mark-up column, with the percentage (1.3 - 1) x 100 = 30.
             r.showMarkUp = true;
             dialogs.markUpValue = Decimal::leading(QStringLiteral("1.3"));
         },
         Admission, "OR", "OR004", -1, "1", "130", "130", "30"},
        {"international after the mark-up: 100 to 143",
         [this](charging::PricingRules &r) {
             // The rule built by newMarkUp is applied at once to the same rules, then the
             // international rate is added: 100 becomes 130, and a further tenth makes 143.
             newMarkUp(dialogs, "0.3", 1)(r);
             r.internationalRate = true;
         },
         QStringLiteral("700109"), "OR", "OR004", -1, "1", "143", "143", ""},
        {"a service is never marked up", newMarkUp(dialogs, "0.3", 1), Admission, "OR", "OR002", -1, "1", "500", "500", ""},
        {"oxygen: 150 consumed at 200 is 300", {}, Admission, "OX", "OX001", 150, "150", "200", "300", ""},
        {"oxygen: 50 consumed is one unit's price", {}, Admission, "OX", "OX001", 50, "50", "200", "200", ""},
        {"oxygen: no reading saved is one unit", {}, Admission, "OX", "OX001", 0, "1", "200", "200", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the scripted dialogs and charging values are emptied first, then the
        // patient is set, then the rules are applied, which may fill the dialogs again. Resetting
        // later would wipe the mark-up of the case.
        dialogs = {};
        charging::resetChargingValues();
        prompts->clear();
        priceFor(c.idNum, c.idNum == Visit ? QStringLiteral("OPD") : QStringLiteral("R-A"), c.idNum == Visit ? "O" : "I");
        useLateCharges(c.rules);
        type(QLatin1String(c.department));
        type(QLatin1String(c.item));
        // A consumption of 0 is still an oxygen row, hence the test against -1's side of zero.
        // Consumption is charged per 100 with one unit as the least: 150 gives 1.5 x 200 = 300,
        // while 50 would give 100 and is charged 200. With 0 the quantity becomes 1.
        if (c.oxygenConsumed >= 0) {
            dialogs.oxygenConsumed = c.oxygenConsumed;
            prompts->answers = {prompts::Answer::Yes};
            type("7");   // the reading's quantity, not the typed one
        }
        EXPECT_EQ(cell(1, col::Quantity), QLatin1String(c.quantity));
        EXPECT_EQ(cell(1, col::UnitPrice), QLatin1String(c.unitPrice));
        EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.amount));
        EXPECT_EQ(cell(1, col::MarkUp), QLatin1String(c.markUpColumn));
        // Taking 5 characters keeps the whole code and taking 0 leaves an empty text, so an AR
        // code is expected for department OR alone. Wrapping in QByteArray compares the letters,
        // not the pointers.
        EXPECT_EQ(cell(1, col::ARCode), QStringLiteral("AR-OR").left(c.department == QByteArray("OR") ? 5 : 0));
        EXPECT_EQ(messages(), c.oxygenConsumed >= 0 ? QStringList{"Is this a PSI Oxygen?"} : QStringList());
    }
}

// The minimum here is 2 x 50 = 100. The typed amount is rounded to cents for the comparison only:
// 99.999 counts as 100.00, passes and is kept as typed, while 99.994 counts as 99.99 and is
// refused. Zero has a message of its own.
TEST_F(LateChargeTest, TheAmountMayNotFallBelowQuantityTimesUnitPriceRoundedToCents)
{
    useLateCharges([](charging::PricingRules &r) { r.allowEditAmount = true; });
    struct Case {
        const char *typed;
        const char *amount;
        QStringList shown;
    };
    const Case cases[] = {
        {"99.999", "99.999", {}},   // 100.00 once rounded: the minimum itself
        {"100.5", "100.5", {}},
        {"99.994", "100", {"Total Amount should be greater than or equal to QTY * Unit Price!"}},
        {"0", "100", {"Amount should be greater than zero(0)."}},
    };
    type("PH");
    type("2004");   // 50 a unit, no stock needed while AllowZeroOnHand is clear
    type("2");
    ASSERT_EQ(grid.Col(), col::Amount) << "with amounts editable the amount is typed, not the unit price";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        prompts->clear();
        // An accepted amount stays in the cell, so each case starts again from 100. A refused
        // entry can then be recognised by that 100 still being there.
        grid.setTextMatrix(1, col::Amount, QStringLiteral("100"));
        go(1, col::Amount);
        type(QLatin1String(c.typed));
        EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.amount));
        EXPECT_EQ(messages(), c.shown);
    }
    EXPECT_EQ(cell(1, col::ARCode), QString()) << "the stock item's AR code is looked up for the OR section, type 3";
}

TEST_F(LateChargeTest, AFeeListClosedWithoutAPickChargesNothing)
{
    type("MD");
    dialogs.doctorFee = Decimal();   // closed: the list leaves no fee
    // Queued before the code is typed. The doctor is picked, yet without a fee the whole item is
    // dropped and the editor stays on the item code.
    pickers->pickCode(1, QStringLiteral("D9001"));
    type("D9001");
    EXPECT_EQ(cell(1, col::ItemCode), QString());
    EXPECT_EQ(cell(1, col::UnitPrice), QString());
    EXPECT_EQ(cell(1, col::Amount), QString());
    EXPECT_EQ(grid.Col(), col::ItemCode);
    EXPECT_FALSE(grid.IsRowComplete(1));

    // The same row is used again, which shows that the abandoned attempt left nothing that hinders
    // a proper one. A fee has quantity one, so the unit price and the amount are both 15000.
    dialogs.doctorFee = Decimal(15000);
    pickers->pickCode(1, QStringLiteral("D9001"));
    type("D9001");
    EXPECT_EQ(cell(1, col::Description), QStringLiteral("SALVADOR, TERESITA"));
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("15000"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("15000"));
    EXPECT_EQ(cell(1, col::Location), QString()) << "a fee has no stock location";
}

TEST_F(LateChargeTest, ADosageSetsTheQuantityAndTheAmount)
{
    useLateCharges([](charging::PricingRules &r) { r.showDosage = true; });
    type("PH");
    // The dosage is asked for while the item is entered, so its pick has to be waiting by then. No
    // quantity is typed in this test: the dosage gives 3, and 3 x 155 = 465.
    pickers->pickCode(16, QStringLiteral("TID"));
    type("2001");
    EXPECT_EQ(cell(1, col::Dosage), QStringLiteral("TID"));
    EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("3"));
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("155"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("465"));
}

TEST_F(LateChargeTest, ARateLetterWithoutAPriceClearsTheUnitPrice)
{
    // A room of class Z, a letter for which OR002 has no price. It must exist before priceFor sets
    // the patient into it.
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID) VALUES ('R-Z', 'Z', 900, 'DR')"));
    priceFor(Admission, QStringLiteral("R-Z"), QStringLiteral("I"));
    type("OR");
    // If this price survived, the row would count as complete and the new item could be posted at
    // another item's price.
    grid.setTextMatrix(1, col::UnitPrice, QStringLiteral("500"));   // left by the row's earlier item
    type("OR002");
    EXPECT_EQ(messages(), QStringList{"No rate defined for room class Z."});
    EXPECT_EQ(prompts->shown.value(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(cell(1, col::UnitPrice), QString());
    EXPECT_FALSE(grid.IsRowComplete(1)) << "a row without a price is not posted";
}

TEST_F(LateChargeTest, DivisionsByAQuantityOfZeroAreRefused)
{
    useLateCharges([](charging::PricingRules &r) {
        r.allowEditAmount = true;
        r.allowZeroAmountForORProcedures = true;
    });
    type("DR");
    type("DR001");   // a procedure of the station's own section
    // Written straight into the cell, because the test is about the divisions that follow and not
    // about typing a quantity.
    grid.setTextMatrix(1, col::Quantity, QStringLiteral("0"));
    // Entering either the unit price or the amount has to be refused before it divides by the
    // quantity. The price of 8000 that came with the item stays in both cases.
    for (int column : {col::UnitPrice, col::Amount}) {
        SCOPED_TRACE(column);
        prompts->clear();
        go(1, column);
        grid.setEditorText(QStringLiteral("300"));
        grid.keyEnter();
        EXPECT_EQ(messages(), QStringList{"Quantity should be greater than zero(0)!"});
        EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("8000"));
    }
    grid.setTextMatrix(1, col::Quantity, QStringLiteral("2"));
    go(1, col::Amount);
    // The unit price is worked back from the amount, 300 / 2 = 150. The amount is taken although 2
    // x 8000 is 16000, so the minimum of quantity times unit price does not hold for this
    // procedure under these rules.
    type("300");
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("300"));
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("150"));
}

TEST_F(LateChargeTest, HomeAndEndMoveTheEditorOverTheSkippedColumns)
{
    type("OR");
    type("OR002");
    ASSERT_EQ(grid.Col(), col::Quantity);
    struct Step {
        bool home;
        int column;
    };
    // Amounts shown but not editable: the description, unit price and amount are skipped.
    const Step steps[] = {{true, col::ItemCode}, {true, col::Department}, {true, col::Department},
                          {false, col::ItemCode}, {false, col::Quantity}, {false, col::Quantity}};
    // The steps form one path, each starting where the last one ended. The keys move by one column
    // that can be typed in, not to the ends of the row: two Homes lead from the quantity to the
    // department, where a third stays put, and End does the same the other way.
    for (const Step &s : steps) {
        s.home ? grid.keyHome() : grid.keyEnd();
        EXPECT_EQ(grid.Col(), s.column) << (s.home ? "Home" : "End");
        EXPECT_TRUE(grid.editorVisible());
        // The current cell and the open editor are checked separately, since typing goes to the
        // editor and the two have to move together.
        EXPECT_EQ(grid.editorCol(), s.column);
    }
}
