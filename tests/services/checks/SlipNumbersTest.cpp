// Reference numbers, credit memos and the command with named parameters.

#include "support/services/ChecksFixtures.h"

#include "services/checks/ProcedureCommand.h"
#include "services/checks/SlipNumbers.h"

#include <vector>

namespace {

// Checks whether a reference number or credit memo is already in use, how credit memo lines are
// written and erased, and how a stored-procedure command carries its parameters. The number checks
// look for rows inserted directly into the billing and inventory tables. The memo tests write
// through AppendCreditMemo and read the table back, and the command tests need no database, as
// they inspect the statement and its values without running it.
class SlipNumbersTest : public ChecksTest {};

TEST_F(SlipNumbersTest, ReferenceNumberUsedOnAnyOfTheThreeTables)
{
    exec("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum) VALUES ('300101', 'C000101')");
    exec("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RefNum) VALUES ('300201B', 'C000102')");
    // The doubled apostrophe is SQL's way of writing one, so the stored number is C'104, as the
    // case below passes it.
    exec("INSERT INTO INVENTORY..tbInvStockCard (IDNum, RefNum) VALUES ('300101', 'C000103'), ('300102', 'C''104')");
    struct Case { const char *number; bool used; };
    const std::vector<Case> cases = {
        {"C000101", true}, {"C000102", true},
        {"C000103", true},        // only on a stock card
        {"  C000103  ", true},    // trimmed
        {"C000105", false},
        {"C'104", true},          // an apostrophe is a value like any other
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsRefNumUsed(c.number), c.used) << c.number;
}

TEST_F(SlipNumbersTest, CreditMemoExistsOnAStockCard)
{
    exec("INSERT INTO INVENTORY..tbInvStockCard (IDNum, RefNum, CreditMemoNum) VALUES ('300101', 'C000101', 'CM0007')");
    EXPECT_TRUE(CreditMemoExists("CM0007"));
    EXPECT_TRUE(CreditMemoExists(" CM0007 "));
    EXPECT_FALSE(CreditMemoExists("CM0008"));
}

TEST_F(SlipNumbersTest, AppendAndEraseCreditMemoLines)
{
    // 120 characters, with the first 100 alike: a cut at 90 leaves only the letter A.
    const QString description = QString(100, 'A') + QString(20, 'B');
    AppendCreditMemo("N001", "CM0007", description, 2.5, 123.45678, "C000101", 70000, "300101");
    AppendCreditMemo("N001", "CM0007", "OXYTOCIN 10 IU AMPULE", 1, 55.5, "C000101", 1, "300101");
    AppendCreditMemo("N001", "CM0007", "O'NEIL'S GAUZE", 1, 5, "C000102", 1, "300102");

    // Ordered by LineID so that row 0 is the first line appended and row 2 the third.
    const db::Recordset rs = conn().query(
        "SELECT UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued, IDNum FROM INVENTORY..tbInvCreditMemo "
        "ORDER BY LineID");
    ASSERT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.textAt(0, "UserID"), "N001");
    EXPECT_EQ(rs.textAt(0, "RefNum"), "CM0007");
    EXPECT_EQ(rs.textAt(0, "Description"), QString(90, 'A').left(90));   // the first 90 characters
    EXPECT_DOUBLE_EQ(rs.numberAt(0, "Quantity"), 2.5);
    EXPECT_DOUBLE_EQ(rs.numberAt(0, "Amount"), 123.4568);   // currency: four decimals
    EXPECT_EQ(rs.textAt(0, "ChargeSlip"), "C000101");
    EXPECT_EQ(rs.numberAt(0, "QtyIssued"), 70000);          // beyond a 16-bit integer
    EXPECT_EQ(rs.textAt(0, "IDNum"), "300101");
    EXPECT_EQ(rs.textAt(2, "Description"), "O'NEIL'S GAUZE");

    // User and memo are the same on all three lines, so the patient number alone decides: the two
    // lines of 300101 go and that of 300102 stays.
    EraseCreditMemo("N001", "300101", "CM0007");
    EXPECT_EQ(count("INVENTORY..tbInvCreditMemo"), 1);   // the other patient's line stays
    EXPECT_EQ(count("INVENTORY..tbInvCreditMemo WHERE IDNum = '300102'"), 1);
}

TEST_F(SlipNumbersTest, CreditMemoCommandsRunInTheCallersTransaction)
{
    {
        // Never committed, so leaving the block undoes it. The count of 1 inside shows that the
        // line was written, and a command that committed by itself would leave it there
        // afterwards.
        db::Transaction transaction(conn());
        AppendCreditMemo("N001", "CM0009", "GAUZE", 1, 5, "C000101", 1, "300101");
        EXPECT_EQ(count("INVENTORY..tbInvCreditMemo"), 1);
    }   // rolled back
    EXPECT_EQ(count("INVENTORY..tbInvCreditMemo"), 0);
}

TEST(ProcedureCommandTest, NamedTypedParametersInTheirOrder)
{
    checks::ProcedureCommand command("Inventory.dbo.Pharma_AppendCM");
    // The calls chain on the same command, and their order fixes both the placeholders in the
    // statement and the values bound to them.
    command.appendVarChar("@strUserID", 10, "N001")
        .appendDouble("@intQuantity", 2.5)
        .appendCurrency("@monQuantity", 10.123456)
        .appendInteger("@intQtyIssued", 40000);
    EXPECT_EQ(command.serverStatement(),
              "EXEC Inventory.dbo.Pharma_AppendCM @strUserID = ?, @intQuantity = ?, @monQuantity = ?, @intQtyIssued = ?");
    const QVariantList values = command.values();
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values[0].typeId(), QMetaType::QString);
    EXPECT_EQ(values[1].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(values[2].toDouble(), 10.1235);
    EXPECT_EQ(values[3].typeId(), QMetaType::Int);
    EXPECT_EQ(values[3].toInt(), 40000);
    EXPECT_EQ(command.parameters()[0].size, 10);

    // Four decimals, a half to the even digit (0.03125 is exact in binary).
    struct Amount { double given; double sent; };
    // Scaled by 10000, 0.03125 is 312.5 and goes down to the even 312, while 0.09375 is 937.5 and
    // goes up to the even 938. The negative amount mirrors the positive one, and 2.5 needs no
    // rounding.
    for (const Amount &a : {Amount{0.03125, 0.0312}, Amount{0.09375, 0.0938}, Amount{-0.03125, -0.0312}, Amount{2.5, 2.5}}) {
        checks::ProcedureCommand amount("Inventory.dbo.Pharma_AppendCM");
        amount.appendCurrency("@monQuantity", a.given);
        EXPECT_DOUBLE_EQ(amount.values()[0].toDouble(), a.sent) << a.given;
    }
}

} // namespace
