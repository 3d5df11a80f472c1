// The drug component's generic names (Drug.Generic.Search), the generic-name
// list (clsListGeneric, the drug list where the hospital prescribes by
// generic name) and the drug list through the pickers' seam, on the demo
// pharmacy.

#include "support/TestSupport.h"

#include "platform/ui/FlexGrid.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/pickers/Pickers.h"
#include "wider/CodeSearchPicker.h"
#include "wider/clsDrug.h"
#include "wider/clsListDrugs.h"
#include "wider/clsListGeneric.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Gives the drug component and the generic-name list the same station connection, so a row changed
// through conn() in a test is seen by both.
class GenericDrug : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        LoadHospitalSettings();
        drug.setConnection(&conn());
        generics.setConnection(&conn());
    }
    void TearDown() override
    {
        // The session outlives the test, while the lists it points to are members of the fixture
        // or locals of a test. Clearing the pointer keeps the next test from reaching a destroyed
        // list.
        session().DrugList = nullptr;
        DemoStationTest::TearDown();
    }
    clsDrug drug;
    clsListGeneric generics;
};

} // namespace

TEST_F(GenericDrug, ASearchFindsAnActiveGenericAndDescribesItAsAWhole)
{
    // A reference to the component's own object, so each search below shows its effect through it.
    // Searching the generic also fills the drug's code, name and stock around it.
    clsDrug::DrugObject &d = drug.Drug;
    ASSERT_TRUE(d.Generic.Search(QStringLiteral(" 30004 ")));
    EXPECT_EQ(d.Generic.GenericName, QStringLiteral("CEFAZOLIN"));
    EXPECT_EQ(d.Generic.ClassificationName, QStringLiteral("ANTIBIOTICS"));
    EXPECT_EQ(d.DrugCode, QStringLiteral("30004"));
    EXPECT_EQ(d.DrugName, QStringLiteral("CEFAZOLIN"));
    EXPECT_DOUBLE_EQ(d.Invent.StockOnHand, 60) << "what the pharmacy holds of its items";
    EXPECT_EQ(d.Invent.SellingPriceIn, QStringLiteral("0"));

    // An inactive item lends the generic no stock.
    ASSERT_TRUE(d.Generic.Search(QStringLiteral("30007")));
    EXPECT_DOUBLE_EQ(d.Invent.StockOnHand, 0);

    // A drug's code, an unknown code or an inactive generic is no generic, and changes nothing.
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvGenericName SET Status = 'I' WHERE GenericID = '30006'"));
    // 30006 exists but has just been made inactive, which tests the status and not merely the
    // code. After each refusal the values must still be those of 30007, the last generic found.
    for (const char *code : {"10004", "99999", "30006", ""}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(d.Generic.Search(QString::fromLatin1(code)));
        EXPECT_EQ(d.Generic.GenericName, QStringLiteral("AMPICILLIN"));
        EXPECT_EQ(d.DrugCode, QStringLiteral("30007"));
    }
}

TEST_F(GenericDrug, TheGenericListShowsTheGenericNamesAndAnswersThePickedCode)
{
    QStringList listed;
    QString title;
    testsupport::onNextModal([&](QWidget *w) {
        auto *picker = qobject_cast<CodeSearchPicker *>(w);
        ASSERT_NE(picker, nullptr);
        title = picker->windowTitle();
        for (int r = 1; r < picker->grdList->Rows(); ++r)
            listed << picker->grdList->TextMatrix(r, 0) + QLatin1Char(' ') + picker->grdList->TextMatrix(r, 1) + QLatin1Char(' ')
                          + picker->grdList->TextMatrix(r, 2);
        // Row 0 holds the headings, so row 2 is the second entry, OXYTOCIN, and ShowList must
        // answer its code 30001.
        picker->grdList->setRow(2);
        picker->cmdOK->click();
    });
    EXPECT_EQ(generics.ShowList(QStringLiteral("OXY"), false), QStringLiteral("30001"));
    EXPECT_EQ(title, QStringLiteral("List of Generic Names"));
    EXPECT_EQ(listed, (QStringList{"30003 METHYLERGONOVINE OXYTOCICS", "30001 OXYTOCIN OXYTOCICS"}))
        << "by name or classification, in name order";

    testsupport::onNextModal([](QWidget *w) { qobject_cast<CodeSearchPicker *>(w)->cmdCancel->click(); });
    // Cancelling answers an empty code, which is how a caller tells that nothing was picked.
    EXPECT_EQ(generics.ShowList(QStringLiteral("PARA"), false), QString());
}

TEST_F(GenericDrug, TheDrugListIsTheGenericListWhereTheHospitalPrescribesByGenericName)
{
    // Nothing scripted: the drug list itself opens.
    session().DrugList = &generics;
    // The pointer in the session decides which list opens, and the window's object name proves
    // which one it was. OK is pressed without choosing a row, so the entry selected on opening is
    // taken.
    testsupport::onNextModal([](QWidget *w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("GenericListPicker"));
        qobject_cast<CodeSearchPicker *>(w)->cmdOK->click();
    });
    EXPECT_EQ(pickers::showDrugList(QStringLiteral("PARACET")), QStringLiteral("30005"));

    clsListDrugs drugs;
    session().DrugList = &drugs;   // not connected by start-up: the list takes the shared connection
    testsupport::onNextModal([](QWidget *w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("ItemListPicker"));
        qobject_cast<CodeSearchPicker *>(w)->cmdOK->click();
    });
    EXPECT_EQ(pickers::showDrugList(QStringLiteral("PARACETAMOL 500")), QStringLiteral("10005"));
    // The pickers' seam notes each request in order, even though the real lists opened. Here
    // pickers is the fixture's member; before :: the same word means the namespace, because lookup
    // there ignores objects.
    EXPECT_EQ(pickers->itemSearches, (QStringList{"DrugList:PARACET", "DrugList:PARACETAMOL 500"}));
}
