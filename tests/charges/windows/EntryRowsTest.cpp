// The rows "Post Charges" saves, on the demo hospital: the blank row that
// Enter leaves after a complete row is no charge (not posted, not counted,
// not shown again), and a row begun but not finished refuses the save with
// its row named, the editor put on what it lacks.

#include "charges/support/PostChargesDemoTest.h"

#include "services/charging/ChargeEntryGrid.h"

namespace {

namespace col = charging::col;

using PostChargesRows = chargetest::PostChargesDemoTest;

} // namespace

TEST_F(PostChargesRows, ABlankRowIsNoChargeAndARowBegunIsNamed)
{
    frmCharge &w = opened();
    typeRecoveryRoom(w);
    ASSERT_EQ(w.entryGrid().Rows(), 3) << "Enter after the quantity left a blank row";

    // A department typed on the second row, nothing more: the save names the row.
    key(w, QStringLiteral("OR"));
    prompts->clear();
    w.Command1_Click(0);   // refused before anything is asked
    EXPECT_EQ(prompts->texts(), QStringList{"Please complete the entry of row 2 before saving."});
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR010'"), 0);
    EXPECT_EQ(w.entryGrid().Row(), 2);
    EXPECT_EQ(w.entryGrid().Col(), int(col::ItemCode)) << "the editor goes on where the row stopped";

    // Finished there, the row leaves a blank one below it in turn: two charges are posted under one slip.
    key(w, QStringLiteral("OR011"));
    key(w, QStringLiteral("1"));
    ASSERT_EQ(w.entryGrid().Rows(), 4) << said();
    prompts->clear();
    save(w);
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE IDNum = '400101' AND RefNum = 'C001001D'"), 2) << said();
    EXPECT_EQ(listed(w), (QStringList{"OR010 585", "OR011 1625"}));
    EXPECT_EQ(w.entryGrid().Rows(), 2) << "the grid starts again with one empty row";
}
