// A line that takes another item keeps the quantity typed for the old one:
// it is priced at the new item's price and tested against the new item's
// stock, so the line is never sent at one unit's price nor above the stock.

#include "ward_requests/frmPHEntry.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"

#include "ward_requests/WardRequestsFixture.h"

#include <QLineEdit>

namespace {

using W = RequestEntryWindow;

class ReplacedItem : public wardtest::WardRequestTest {
protected:
    void SetUp() override
    {
        WardRequestTest::SetUp();
        validations->always(QStringLiteral("N002"));
        reports->toEngine = false;
        setParameter(QStringLiteral("DRDefaultDosage"), QStringLiteral("OD"));
    }
    QString cell(const W &w, int col) const { return w.mshflexEntry->TextMatrix(1, col); }
    // Paracetamol (12.5, 500 in stock) on line 1 with `quantity` typed.
    W &paracetamol(const char *quantity)
    {
        W &w = openEntry<frmPHEntry>();
        enter(w, QStringLiteral("10005"));
        w.entry().moveTo(1, W::ColQuantity);
        enter(w, QString::fromLatin1(quantity));
        return w;
    }
    void rekey(W &w, const char *code)
    {
        w.entry().moveTo(1, W::ColCode);
        enter(w, QString::fromLatin1(code));
    }
};

TEST_F(ReplacedItem, TheKeptQuantityIsPricedAtTheNewItemsPriceAndSentSo)
{
    W &w = paracetamol("3");
    ASSERT_EQ(cell(w, W::ColAmount), QStringLiteral("37.5"));
    rekey(w, "10004");   // cefazolin at 380
    EXPECT_EQ(cell(w, W::ColDescription), QStringLiteral("CEFAZOLIN 1 G VIAL"));
    EXPECT_EQ(cell(w, W::ColQuantity), QStringLiteral("3"));
    EXPECT_EQ(cell(w, W::ColAmount), QStringLiteral("1140"));
    EXPECT_EQ(cell(w, w.colUnitPrice()), QStringLiteral("380"));
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();

    save(w);
    EXPECT_EQ(count("STATION..tbNurseLogBook WHERE IDNum = '400101' AND RevenueID = 'PH'"), 1);
    EXPECT_EQ(count("STATION..tbNurseLogBook WHERE ItemID = '10004' AND Quantity = 3 AND Amount = 1140"), 1);
}

TEST_F(ReplacedItem, AKeptQuantityAboveTheNewItemsStockIsTypedAgain)
{
    setting("PATIENT_DATA..tbHospitalInfo", "AllowZeroOnHand", 1);
    W &w = paracetamol("30");
    rekey(w, "10003");   // methylergonovine: 25 in stock, 98.5 each
    EXPECT_EQ(prompts->last(), QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 25"));
    EXPECT_EQ(cell(w, W::ColCode), QStringLiteral("10003"));
    ASSERT_TRUE(cell(w, W::ColQuantity).isEmpty()) << "else the send below would go on to its dialogs";
    EXPECT_EQ(cell(w, W::ColAmount), QStringLiteral("98.5"));
    EXPECT_EQ(w.entry().Row(), 1);
    EXPECT_EQ(w.entry().Col(), W::ColQuantity) << "the editor waits for the quantity";

    w.cmdMedOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Please enter quantity to request for METHYLERGONOVINE 0.2 MG/ML AMPULE."));
    EXPECT_EQ(count("STATION..tbNurseLogBook WHERE IDNum = '400101'"), 0);

    enter(w, QStringLiteral("20"));
    EXPECT_EQ(cell(w, W::ColAmount), QStringLiteral("1970"));
}

}   // namespace
