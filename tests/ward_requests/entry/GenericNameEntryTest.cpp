// Where the hospital prescribes by generic name: a medicine asked for by its
// generic name (typed or picked from the generic list) or by its code, and
// sent with the flag that says which.

#include "ward_requests/frmPHEntry.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"

#include "ward_requests/WardRequestsFixture.h"

#include <QLineEdit>

namespace {

using W = RequestEntryWindow;

// Adds prescribing by generic name to the demo station. In these tests the codes beginning with 3
// are generics and those beginning with 1 are drugs, and both are typed into the same code cell of
// the medicine window.
class GenericNameEntry : public wardtest::WardRequestTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it opens the station whose settings row is changed
        // next. Its own settings load is already over by then, so the new value reaches a window
        // only when that window opens.
        WardRequestTest::SetUp();
        setting("PATIENT_DATA..tbHospitalInfo", "Bygeneric", 1);
    }
    // Gathers a whole line from column 1 to the last, leaving out column 0, so that one comparison
    // also catches a cell filled by mistake.
    QStringList line(const W &w, int row) const
    {
        QStringList cells;
        for (int c = 1; c < w.mshflexEntry->Cols(); ++c)
            cells << w.mshflexEntry->TextMatrix(row, c);
        return cells;
    }
};

struct GenericCase {
    const char *name;
    const char *typed;
    const char *picked;         // what the drug list picks (nullptr: no list expected)
    const char *dosage;         // DRDefaultDosage
    QStringList line;           // Code to STAT
};

TEST_F(GenericNameEntry, EachPathFillsTheLineAsItsRowFillSays)
{
    const QString paracetamol = QStringLiteral("PARACETAMOL(ANALGESICS)");
    // The cells after the dosage are quantity, amount, remarks, generic flag, unit price and STAT.
    // A typed generic leaves the quantity empty while a picked one gets 1, and both cost 0. A drug
    // gets 1 at 12.5 on either path and leaves the flag empty. The default dosage PRN also fills
    // the remarks.
    const GenericCase cases[] = {
        {"typed generic", "30005", nullptr, "OD", {"30005", paracetamol, "OD", "", "0", "", "1", "0", "N"}},
        {"typed generic, PRN", "30005", nullptr, "PRN", {"30005", paracetamol, "PRN", "", "0", "PRN/REPLACEMENT", "1", "0", "N"}},
        {"picked generic, PRN", "PARA", "30005", "PRN",
         {"30005", paracetamol, "PRN", "1", "0", "PRN/REPLACEMENT", "1", "0", "N"}},
        {"typed drug", "10005", nullptr, "OD", {"10005", "PARACETAMOL 500 MG TABLET", "OD", "1", "12.5", "", "", "12.5", "N"}},
        {"picked drug", "PARA", "10005", "OD", {"10005", "PARACETAMOL 500 MG TABLET", "OD", "1", "12.5", "", "", "12.5", "N"}},
    };
    for (const GenericCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window opens, so the code entered below already meets this case's default
        // dosage.
        setParameter(QStringLiteral("DRDefaultDosage"), QString::fromLatin1(c.dosage));
        // The recorded searches and prompts outlive a window, so both are cleared for each case.
        pickers->itemSearches.clear();
        if (c.picked)
            pickers->pickItem(QString::fromLatin1(c.picked));
        prompts->clear();
        W &w = openEntry<frmPHEntry>();
        enter(w, QString::fromLatin1(c.typed));
        EXPECT_EQ(line(w, 1), c.line);
        // Typing PARA must search the drug list once, as DrugList:PARA, while a full code such as
        // 30005 must be resolved without opening the list.
        EXPECT_EQ(pickers->itemSearches, c.picked ? QStringList{QStringLiteral("DrugList:") + QString::fromLatin1(c.typed)}
                                                  : QStringList{});
        EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
        ui::unload<frmPHEntry>();
    }
}

TEST_F(GenericNameEntry, ATypedGenericIsTestedForStockAndAPickedOneIsNot)
{
    // The value 1 switches the stock test on; the fixture's 0 leaves it off.
    setting("PATIENT_DATA..tbHospitalInfo", "AllowZeroOnHand", 1);
    W &w = openEntry<frmPHEntry>();
    enter(w, QStringLiteral("30006"));   // mefenamic acid: none in stock
    EXPECT_EQ(prompts->last(), QStringLiteral("There is no stock left for MEFENAMIC ACID. The system can't process "
                                              "the specified item."));
    EXPECT_TRUE(w.mshflexEntry->TextMatrix(1, W::ColCode).isEmpty());

    prompts->clear();
    pickers->pickItem(QStringLiteral("30006"));
    enter(w, QStringLiteral("MEF"));
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, W::ColCode), QStringLiteral("30006"));

    // A generic's quantity is tested against what the pharmacy holds of its items.
    ui::unload<frmPHEntry>();
    W &other = openEntry<frmPHEntry>();
    enter(other, QStringLiteral("30004"));   // cefazolin: 60 vials
    other.entry().moveTo(1, W::ColQuantity);
    // One more than the 60 held, the smallest quantity that must be refused.
    enter(other, QStringLiteral("61"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 60"));
}

TEST_F(GenericNameEntry, AnUnknownCodeIsNeitherGenericNorDrug)
{
    W &w = openEntry<frmPHEntry>();
    enter(w, QStringLiteral("99999"));
    // Comparing the whole list proves that failing both as a generic and as a drug gives one
    // message, not one for each lookup.
    EXPECT_EQ(prompts->texts(), QStringList{"Code does not exist."});
    EXPECT_TRUE(w.mshflexEntry->TextMatrix(1, W::ColDescription).isEmpty());
}

TEST_F(GenericNameEntry, AGenericIsSentAtNoPriceWithItsFlag)
{
    validations->always(QStringLiteral("N002"));
    reports->toEngine = false;
    pickers->pickCode(16, QStringLiteral("TID"));
    W &w = openEntry<frmPHEntry>();
    enter(w, QStringLiteral("30005"));
    // No default dosage is set, so the editor stops here. The test ends if it does not, since TID
    // would otherwise be typed into another cell.
    ASSERT_EQ(w.entry().Col(), W::ColDosage);
    enter(w, QStringLiteral("TID"));
    // TID means three a day, so the quantity becomes 3, and 3 at no price stays 0.
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, W::ColQuantity), QStringLiteral("3"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, W::ColAmount), QStringLiteral("0"));
    w.entry().moveTo(2, W::ColCode);
    enter(w, QStringLiteral("10004"));
    enter(w, QStringLiteral("TID"));
    save(w);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile WHERE IDNum = '400101' AND RevenueID = 'PH' AND ItemID = '30005' "
                    "AND Description = 'PARACETAMOL(ANALGESICS)' AND Quantity = 3 AND Amount = 0 AND GenericFlag = '1'"),
              1);
    // The drug is sent at its price, 3 x 380 = 1140, and its empty flag cell is stored as NULL.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile WHERE ItemID = '10004' AND Quantity = 3 AND Amount = 1140 "
                    "AND GenericFlag IS NULL"),
              1);
}

}   // namespace
