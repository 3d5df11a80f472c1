// Item entry in the two request windows: looking items up, refusing them,
// pricing and quantities, and the medicine window's own checks.

#include "ward_requests/frmCSREntry.h"
#include "ward_requests/frmPHEntry.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "services/access/frmMessage.h"
#include "services/checks/PatientChecks.h"

#include "ward_requests/WardRequestsFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using W = RequestEntryWindow;

// Runs on the fixture's plain settings: no stock test, no high-alert notice and no default dosage.
// A test that needs one of these switches it on before it opens the window concerned.
class RequestItemEntry : public wardtest::WardRequestTest {
protected:
    QString cell(const W &w, int row, int col) const { return w.mshflexEntry->TextMatrix(row, col); }
    // Takes columns 1 to the last as the window has them, so it serves both windows although a
    // supply line has eight cells and a medicine line nine.
    QStringList line(const W &w, int row) const
    {
        QStringList cells;
        for (int c = 1; c < w.mshflexEntry->Cols(); ++c)
            cells << cell(w, row, c);
        return cells;
    }
};

TEST_F(RequestItemEntry, ASupplyTypedByCodeIsFilledPricedAndGetsTheNextLine)
{
    W &w = openEntry<frmCSREntry>();
    EXPECT_EQ(w.entry().Col(), 1);
    enter(w, QStringLiteral("20002"));
    // A supply line has no generic flag, so the unit price and STAT stand one column further left
    // than on a medicine line. This is why the tests ask the window for colUnitPrice() and
    // colStat(). The dosage stays empty and the quantity starts at 1, which makes the amount one
    // unit's price, 85.
    EXPECT_EQ(line(w, 1), (QStringList{"20002", "IV CANNULA G18", "", "1", "85", "", "85", "N"}));
    // Row 0 is counted too: it, the filled line and the new empty one make 3.
    EXPECT_EQ(w.mshflexEntry->Rows(), 3) << "a complete line gets the next one";
    EXPECT_EQ(w.entry().Col(), W::ColQuantity);
    // The editor already waits on the quantity, so no move is needed; 2 x 85 = 170.
    enter(w, QStringLiteral("2"));
    EXPECT_EQ(cell(w, 1, W::ColAmount), QStringLiteral("170"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->texts().join('|').toStdString();
}

TEST_F(RequestItemEntry, QuantitiesArePricedAsWholeNumbersAboveZero)
{
    struct Case {
        const char *typed;
        QString quantity;
        QString amount;
        QString message;
    };
    // A good quantity is kept as typed but priced by its value: 007 stays 007 and costs 7 x 12.5 =
    // 87.5. A refused one empties the cell and leaves the amount at one unit's price, 12.5.
    const Case cases[] = {
        {"3", "3", "37.5", ""},
        {"007", "007", "87.5", ""},
        {"1.5", "", "12.5", "You are only allowed to enter whole number for quantity."},
        {"0", "", "12.5", "Quantity should be greater than zero(0)!"},
        {"", "", "12.5", "Quantity should be greater than zero(0)!"},
    };
    for (const Case &c : cases) {
        // Each case needs an empty window and no earlier prompts, because an accepted quantity is
        // checked by finding no last message.
        ui::unload<frmPHEntry>();
        prompts->clear();
        W &w = openEntry<frmPHEntry>();
        enter(w, QStringLiteral("10005"));
        // With no default dosage the editor waits on the dosage after the code, so it has to be
        // moved to the quantity.
        w.entry().moveTo(1, W::ColQuantity);
        enter(w, QString::fromLatin1(c.typed));
        EXPECT_EQ(cell(w, 1, W::ColQuantity), c.quantity) << c.typed;
        EXPECT_EQ(cell(w, 1, W::ColAmount), c.amount) << c.typed;
        EXPECT_EQ(prompts->last(), c.message) << c.typed;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(w.entry().Col(), W::ColQuantity) << "the editor stays on the quantity";
        }
    }
}

TEST_F(RequestItemEntry, StockIsTestedOnlyWhenTheHospitalSaysSoAndOnTheLinesOwnItem)
{
    // First with the stock test off: an item with nothing in stock is accepted, and so is a
    // quantity of 81.
    W &w = openEntry<frmCSREntry>();
    enter(w, QStringLiteral("20004"));   // none in stock
    enter(w, QStringLiteral("81"));      // IV cannula's 80 do not matter here
    EXPECT_EQ(cell(w, 1, W::ColCode), QStringLiteral("20004"));
    EXPECT_TRUE(prompts->shown.isEmpty());
    ui::unload<frmCSREntry>();

    // Changed between two windows, since a window takes the settings when it opens.
    setting("PATIENT_DATA..tbHospitalInfo", "AllowZeroOnHand", 1);
    W &checked = openEntry<frmCSREntry>();
    enter(checked, QStringLiteral("20004"));
    EXPECT_EQ(prompts->last(), QStringLiteral("There is no stock left for UMBILICAL CORD CLAMP. The system can't process "
                                              "the specified item."));
    EXPECT_EQ(cell(checked, 1, W::ColCode), QString());
    enter(checked, QStringLiteral("20002"));
    // Another item looked up meanwhile does not lend its stock to this line.
    checked.entry().moveTo(2, W::ColCode);
    enter(checked, QStringLiteral("20001"));
    checked.entry().moveTo(1, W::ColQuantity);
    enter(checked, QStringLiteral("81"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 80"));
    EXPECT_EQ(cell(checked, 1, W::ColQuantity), QString());
    // The whole stock may be asked for, as only more than 80 is refused: 80 x 85 = 6800.
    enter(checked, QStringLiteral("80"));
    EXPECT_EQ(cell(checked, 1, W::ColAmount), QStringLiteral("6800"));
}

TEST_F(RequestItemEntry, RefusedItemsWithTheirWords)
{
    // Gives this admission a request for 10004 that is still pending, which the third code below
    // runs into.
    exec("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, RequestDate) "
         "VALUES ('90000001', '400101', 'PH', '10004', GETDATE())");
    W &w = openEntry<frmPHEntry>();
    enter(w, QStringLiteral("99999"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Code does not exist!"));
    enter(w, QStringLiteral("10007"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Item is inactive. Please check build file of items."));
    EXPECT_EQ(cell(w, 1, W::ColDescription), QString());
    enter(w, QStringLiteral("10004"));
    // The prompts are not cleared between the three codes, so a count of 3 means that each refusal
    // spoke exactly once.
    EXPECT_EQ(prompts->shown.size(), 3) << "the pending request's own message";
    EXPECT_EQ(cell(w, 1, W::ColCode), QString());

    setParameter(QStringLiteral("DRDefaultDosage"), QStringLiteral("PRN"));
    ui::unload<frmPHEntry>();
    W &prn = openEntry<frmPHEntry>();
    enter(prn, QStringLiteral("10005"));
    EXPECT_EQ(line(prn, 1), (QStringList{"10005", "PARACETAMOL 500 MG TABLET", "PRN", "1", "12.5", "PRN/REPLACEMENT", "0",
                                         "12.5", "N"}));
    prn.entry().moveTo(2, W::ColCode);
    enter(prn, QStringLiteral("10005"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Can't request the same medicine! Please check previous requests."));
    EXPECT_EQ(prn.mshflexEntry->Rows(), 3);
    EXPECT_EQ(cell(prn, 2, W::ColCode), QString());
}

TEST_F(RequestItemEntry, ACompanyAccountPaysItsPriceOrElseTheItemsOwn)
{
    // Must come before the window opens, because it changes both the current patient and the chart
    // that the window is given.
    chooseMother(QStringLiteral("400102"), QStringLiteral("400002"), QStringLiteral("I"));
    setting("PATIENT_DATA..tbHospitalInfo", "IsCompanyPrice", 1);
    W &w = openEntry<frmCSREntry>();
    enter(w, QStringLiteral("20002"));
    // The company's price for the cannula, where a personal account pays 85.
    EXPECT_EQ(cell(w, 1, W::ColAmount), QStringLiteral("80"));
    w.entry().moveTo(2, W::ColCode);
    enter(w, QStringLiteral("20001"));
    EXPECT_EQ(cell(w, 2, W::ColAmount), QStringLiteral("45")) << "never the earlier item's company price";
    EXPECT_EQ(cell(w, 2, w.colUnitPrice()), QStringLiteral("45"));
}

TEST_F(RequestItemEntry, ADosagePickedSetsTheQuantityAndItsAmount)
{
    // Lined up before TID is typed, since the code picker is answered from here while enter() is
    // still running.
    pickers->pickCode(16, QStringLiteral("TID"));
    W &w = openEntry<frmPHEntry>();
    enter(w, QStringLiteral("10005"));
    EXPECT_EQ(w.entry().Col(), W::ColDosage);
    enter(w, QStringLiteral("TID"));
    EXPECT_EQ(cell(w, 1, W::ColDosage), QStringLiteral("TID"));
    // Three a day gives 3, and the amount follows at once: 3 x 12.5 = 37.5.
    EXPECT_EQ(cell(w, 1, W::ColQuantity), QStringLiteral("3"));
    EXPECT_EQ(cell(w, 1, W::ColAmount), QStringLiteral("37.5"));
    EXPECT_EQ(w.mshflexEntry->Rows(), 3);

    // Replaces the answer given above, so that XYZ is not turned into TID by the picker.
    pickers->pickCode(16, QString());
    w.entry().moveTo(1, W::ColDosage);
    enter(w, QStringLiteral("XYZ"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Dosage code does not exist!"));
}

TEST_F(RequestItemEntry, MedicineChecksBlockWarnOrAsk)
{
    // Medicines issued earlier and not administered block new ones.
    setting("STATION..tbNursing_Settings", "ValidateUnusedMedClearance", 1);
    // Two of 10004 were issued to this admission and none given. The test then asks for 10005,
    // which shows that the block holds for other medicines too and not just for the one left over.
    exec("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, RevenueID) "
         "VALUES ('400001', '400101', '10004', GETDATE(), 'C1', 2, 760, 'PH')");
    W &w = openEntry<frmPHEntry>();
    enter(w, QStringLiteral("10005"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Please administer previously requested medicines before requesting again. "
                                              "\r\nPlease check list of medicines for this patient."));
    EXPECT_EQ(cell(w, 1, W::ColCode), QString());
    // The test wrote only the stock card, so this row shows that the check itself entered the
    // issued medicine in the patient's list.
    EXPECT_EQ(count("STATION..tbNursePatientMedicines WHERE IDNum = '400101' AND ItemID = '10004'"), 1);
    ui::unload<frmPHEntry>();

    // A high-alert item is announced with OK alone.
    setting("STATION..tbNursing_Settings", "ValidateUnusedMedClearance", 0);
    setting("PATIENT_DATA..tbHospitalInfo", "HighAlert", 1);
    QString notice;
    bool yesHidden = false;
    // Set up before the code is entered: the notice is modal, and enter() does not return until it
    // is closed. The values are copied out here because the checks come after the window has gone.
    testsupport::onNextModal([&](QWidget *dialog) {
        auto *message = qobject_cast<frmMessage *>(dialog);
        ASSERT_NE(message, nullptr);
        notice = message->lblMessage->text();
        yesHidden = message->cmdOption[0]->isHidden();
        message->cmdOption[1]->click();
    });
    W &alert = openEntry<frmPHEntry>();
    enter(alert, QStringLiteral("10001"));
    EXPECT_EQ(notice, QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!"));
    EXPECT_TRUE(yesHidden);
    // The notice only warns, so the item stays on the line once it is closed.
    EXPECT_EQ(cell(alert, 1, W::ColCode), QStringLiteral("10001"));
    ui::unload<frmPHEntry>();

    // An item outside the PNF list for a visit under the CF4 rule.
    setting("PATIENT_DATA..tbHospitalInfo", "HighAlert", 0);
    setParameter(QStringLiteral("CheckPNF"), QStringLiteral("1"));
    // With this flag an item outside the list is refused outright for such a visit; without it the
    // nurse is asked whether to continue.
    setParameter(QStringLiteral("NoPNFByPass"), QStringLiteral("1"));
    // The refusal depends on this rule, so the test stops here if the demo data no longer meets
    // it.
    ASSERT_TRUE(IsCF4Required(QStringLiteral("400101"))) << "the demo mother is a PhilHealth member";
    W &pnf = openEntry<frmPHEntry>();
    enter(pnf, QStringLiteral("10003"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Item is not under PNF list."));
    EXPECT_EQ(cell(pnf, 1, W::ColCode), QString());
}

TEST_F(RequestItemEntry, StatTakesYOrNAndGoesOnToTheNextLine)
{
    W &w = openEntry<frmCSREntry>();
    enter(w, QStringLiteral("20002"));
    w.entry().moveTo(1, w.colStat());
    // A wrong letter leaves the editor on STAT, so the next entry goes into the same cell.
    enter(w, QStringLiteral("X"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT."));
    enter(w, QStringLiteral(" y "));
    // The answer is accepted whatever its case and the blanks around it, but the cell keeps it
    // exactly as typed. Code that reads this cell cannot count on a plain Y or N.
    EXPECT_EQ(cell(w, 1, w.colStat()), QStringLiteral(" y "));
    EXPECT_EQ(w.entry().Row(), 2);
    EXPECT_EQ(w.entry().Col(), W::ColCode);
}

}   // namespace
