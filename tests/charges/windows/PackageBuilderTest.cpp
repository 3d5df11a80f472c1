// The package builder: a package's items listed, changed in the item grid
// (department codes, looked-up services and stock items, quantities,
// duplicates) and written back as a whole in one transaction; incomplete
// rows are refused.

#include "ChargingFixture.h"

#include "charges/frmBuildPackage.h"
#include "charges/support/WriteFaults.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace chargetest;
using Col = frmBuildPackage::ItemColumn;

namespace {

// Each test opens a package by double-clicking it, edits its items through the one entry box and
// saves, then compares the grid with the stored rows. items() gives the grid's side and stored()
// the table's, both as joined texts. Stored rows are not edited in place: a save marks the old
// list inactive and inserts the whole grid anew.
class PackageBuilder : public PricingTest {
protected:
    void SetUp() override
    {
        PricingTest::SetUp();
        exec("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRActive, RecordStatus, IsPackage) VALUES "
             "('PK', 'DR PACKAGES', 'y', 'A', 1)");
        // PK1 is active and has items; PK2 is inactive and has none, so showing it after PK1
        // reveals anything left over.
        exec("INSERT INTO BUILD_FILE..tbCoPackage (PackageID, DepartmentID, Description, RateA, RateB, RateH, Status) VALUES "
             "('PK1', 'DR', 'DELIVERY PACKAGE', 4000, 4500, 4800, 'A'), ('PK2', 'DR', 'EMPTY PACKAGE', 100, 100, 100, 'I')");
        // The inactive caesarean must not be listed, and it must not count as a duplicate when the
        // service is added again.
        exec("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, DepartmentID, RevenueID, ItemID, Description, Quantity, "
             "LocationID, InventoryDept, RecordStatus) VALUES "
             "('PK1', 'DR', 'OR', 'OR002', 'RECOVERY ROOM', '1', '', '', 'A'), "
             "('PK1', 'DR', 'PH', '2001', 'SYNTOCINON AMPULE', '2', 'PH01', 'PH', 'A'), "
             "('PK1', 'DR', 'OR', 'OR001', 'CAESAREAN SECTION', '1', '', '', 'I')");
        // This code is expected as UserID on the rows a save writes; the rows above are inserted
        // without one.
        user->EmployeeCode = QStringLiteral("N001");
    }
    void TearDown() override
    {
        ui::unload<frmBuildPackage>();
        PricingTest::TearDown();
    }
    // Selects the package's row and double-clicks it, as a nurse would. If the window still holds
    // unsaved items, the double-click asks about them first.
    frmBuildPackage &openPackage(const QString &package)
    {
        frmBuildPackage &w = ui::window<frmBuildPackage>();
        w.show();
        w.mshflexPackage->setRow(w.mshflexPackage->findRow(1, package));
        w.mshflexPackage_DblClick();
        return w;
    }
    // Types into the item editor and presses Enter.
    void key(frmBuildPackage &w, const QString &text)
    {
        w.txtEntry->setText(text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // Joins the first seven columns of each row below the headings, from the number to the
    // inventory department. A blank row therefore reads "1||||||": its number and six empty
    // fields.
    QStringList items(frmBuildPackage &w)
    {
        QStringList rows;
        for (int r = 1; r < w.mshflexEntry->Rows(); ++r)
            rows << w.mshflexEntry->rowData(r).mid(0, 7).join('|');
        return rows;
    }
    // Sorted by the item's ID, so the texts can be compared by position. It reads PK1 only; the
    // other package needs its own query.
    QStringList stored(const char *status = "A")
    {
        return rowTexts(conn().query("SELECT RevenueID, ItemID, Description, Quantity, LocationID, InventoryDept, UserID "
                                     "FROM BUILD_FILE..tbCoPackageItems WHERE PackageID = 'PK1' AND RecordStatus = ? "
                                     "ORDER BY PackageItemID",
                                     {QString::fromLatin1(status)}));
    }
};

TEST_F(PackageBuilder, APackagesItemsAreChangedAndWrittenBackAsAWhole)
{
    frmBuildPackage &w = openPackage("PK1");
    EXPECT_EQ(w.lblPackage[1]->text(), " DR PACKAGES");
    EXPECT_EQ(w.lblDetails[10]->text(), "PK1 ");
    EXPECT_EQ(w.lblDetails[11]->text(), "DELIVERY PACKAGE ");
    EXPECT_EQ(w.lblDetails[19]->text(), "4800 ");
    EXPECT_TRUE(w.chkActive->isChecked());
    EXPECT_EQ(w.tabPackage->currentIndex(), 1);
    EXPECT_EQ(items(w), (QStringList{"1|OR|OR002|RECOVERY ROOM|1||", "2|PH|2001|SYNTOCINON AMPULE|2|PH01|PH"}));
    EXPECT_FALSE(w.mshflexEntry->isEnabled()) << "read-only until Add Item";
    EXPECT_TRUE(w.CheckDepartment("OR"));
    // A code must match as a whole: "ORX" is unknown although it begins with "OR".
    EXPECT_FALSE(w.CheckDepartment("ORX"));
    EXPECT_FALSE(w.CheckDepartment("ZZ"));

    w.cmdItemOption[0]->click();   // Add Item
    // The heading, the two stored items and the new blank row, which the editor moves to.
    EXPECT_EQ(w.mshflexEntry->Rows(), 4);
    EXPECT_EQ(w.entry().Row(), 3);
    key(w, "zz");
    EXPECT_EQ(prompts->last(), "Department Code Not Exist!!!");
    key(w, "CS");
    // The pick is arranged before the Enter that opens the list, since the choice is needed while
    // that key press is being handled.
    pickers->pickItem("GZ01");
    key(w, "GAU");           // a supply by its name, picked from the location's list
    EXPECT_EQ(pickers->itemSearches, (QStringList{"CS01:GAU"}));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(3, Col::Description), "GAUZE");
    EXPECT_EQ(w.mshflexEntry->TextMatrix(3, Col::Location), "CS01");
    EXPECT_EQ(w.mshflexEntry->TextMatrix(3, Col::InventoryDept), "CS");
    EXPECT_EQ(w.entry().Col(), int(Col::Quantity));
    // A refused quantity leaves the editor in the same cell, so the next entry simply takes its
    // place.
    key(w, "0");
    EXPECT_EQ(prompts->last(), "Quantity should be greater than Zero!");
    // The fraction stays as text, "1/2" and not 0.5, in the grid and later in the table.
    key(w, "1/2");
    EXPECT_EQ(w.mshflexEntry->TextMatrix(3, Col::Quantity), "1/2");
    ASSERT_EQ(w.mshflexEntry->Rows(), 5) << "a complete last row gets the next one";
    EXPECT_EQ(w.mshflexEntry->TextMatrix(3, Col::Number), "3");
    EXPECT_EQ(w.mshflexEntry->TextMatrix(4, Col::Number), "4");
    EXPECT_EQ(w.entry().Row(), 4);

    key(w, "OR");
    // Row 1 already has this service. After the refusal the editor is still on the item code, so
    // OR001 goes into the same row.
    key(w, "OR002");         // already in the package
    EXPECT_EQ(prompts->last(), "Can't charge the same Service !");
    key(w, "OR001");         // a service through the code search
    EXPECT_EQ(w.mshflexEntry->TextMatrix(4, Col::Description), "CAESAREAN SECTION");
    // No quantity was typed: a service starts with 1, while the gauze above had to be given one.
    EXPECT_EQ(w.mshflexEntry->TextMatrix(4, Col::Quantity), "1");

    w.cmdItemOption[1]->click();   // Update/Save
    EXPECT_EQ(prompts->last(), "Package Item(s) successfully saved!");
    // The two items nobody touched now carry N001 as well, which shows that the list was written
    // anew and not just added to.
    EXPECT_EQ(stored(), (QStringList{"OR|OR002|RECOVERY ROOM|1|||N001", "PH|2001|SYNTOCINON AMPULE|2|PH01|PH|N001",
                                     "CS|GZ01|GAUZE|1/2|CS01|CS|N001", "OR|OR001|CAESAREAN SECTION|1|||N001"}));
    // The two items that were active before the save and the caesarean that was inactive from the
    // start.
    EXPECT_EQ(stored("I").size(), 3) << "the earlier list is kept inactive";
    EXPECT_EQ(w.tabPackage->currentIndex(), 0);
    // The item tab is closed after a save, so the next edit has to begin by choosing a package.
    EXPECT_FALSE(w.tabPackage->isTabEnabled(1));
}

TEST_F(PackageBuilder, IncompleteRowsAreRefusedAndNothingIsWritten)
{
    frmBuildPackage &w = openPackage("PK1");
    const QStringList before = stored();
    w.cmdItemOption[0]->click();
    // The editor now waits for an item code. The save must refuse the half-filled row 3 and must
    // not skip it or store the two good rows alone.
    key(w, "CS");   // a department without its item
    w.cmdItemOption[1]->click();
    EXPECT_EQ(prompts->last(),
              "Item number 3 is not complete: enter its department code, item code and quantity, or remove it.");
    EXPECT_EQ(stored(), before);

    // Row 1 emptied: "Remove Item" on it as the only row, then the blank-item refusal.
    frmBuildPackage &empty = openPackage("PK2");
    // A package without items still shows one numbered blank row, so the grid is never without a
    // line to type in.
    EXPECT_EQ(items(empty), (QStringList{"1||||||"}));
    empty.cmdItemOption[1]->click();
    EXPECT_EQ(prompts->last(), "Can't Save a blank item!! Enter a package item first.");
    empty.cmdItemOption[2]->click();
    EXPECT_EQ(prompts->last(), "Row cannot be deleted because there are no entries yet.");
    EXPECT_EQ(count("BUILD_FILE..tbCoPackageItems WHERE PackageID = 'PK2'"), 0);
}

TEST_F(PackageBuilder, RemoveItemAsksAndNumbersTheRowsAgain)
{
    frmBuildPackage &w = openPackage("PK1");
    w.cmdItemOption[0]->click();
    w.mshflexEntry->setRow(1);
    // Only the first question gets a No. Refused, the grid keeps its heading, two items and the
    // blank row; the second click is accepted and removes the line.
    prompts->answers = {prompts::Answer::No};
    w.cmdItemOption[2]->click();
    EXPECT_EQ(w.mshflexEntry->Rows(), 4);
    w.mshflexEntry->setRow(1);
    w.cmdItemOption[2]->click();
    EXPECT_EQ(prompts->last(), "Are you sure to delete the item?\nRECOVERY ROOM");   // names the line
    // The second item has moved up and its number went from 2 to 1, so the numbers stay without
    // gaps.
    EXPECT_EQ(items(w).value(0), "1|PH|2001|SYNTOCINON AMPULE|2|PH01|PH");
    EXPECT_EQ(w.mshflexEntry->Rows(), 3);
}

// Another package chosen with items typed for the first asks; No keeps the
// first package whole, Yes shows the second's values and items only, and
// the save writes the second's list. A department the catalogue no longer
// lists is not taken for the package shown after it.
TEST_F(PackageBuilder, NothingOfOnePackageStaysWithTheNext)
{
    const QString discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    frmBuildPackage &w = openPackage("PK1");
    const QStringList pk1 = stored();
    w.cmdItemOption[0]->click();
    key(w, "OR");
    key(w, "OR004");
    // The typed item is left unsaved on the other tab, which is what the double-click below must
    // notice.
    w.tabPackage->setCurrentIndex(0);

    prompts->answers = {prompts::Answer::No};
    w.mshflexPackage->setRow(w.mshflexPackage->findRow(1, "PK2"));
    w.mshflexPackage_DblClick();
    EXPECT_EQ(prompts->texts(), QStringList{discard});
    EXPECT_EQ(w.lblDetails[10]->text(), "PK1 ");
    EXPECT_EQ(w.mshflexEntry->TextMatrix(3, Col::ItemCode), "OR004") << "the typed item kept";

    // PHARMACY leaves the station's departments meanwhile.
    exec("UPDATE BUILD_FILE..tbCoRevenueCode SET DRActive = 'n' WHERE RevenueID = 'PH'");
    // The selection is still on PK2 after the refusal, so the second attempt only needs the
    // double-click.
    prompts->clear();
    prompts->answers = {prompts::Answer::Yes};
    w.mshflexPackage_DblClick();
    EXPECT_EQ(prompts->texts(), QStringList{discard});
    EXPECT_EQ(w.lblDetails[10]->text(), "PK2 ");
    EXPECT_EQ(w.lblDetails[11]->text(), "EMPTY PACKAGE ");
    EXPECT_FALSE(w.chkActive->isChecked());
    EXPECT_EQ(items(w), (QStringList{"1||||||"}));
    // Known while PK1 was shown and unknown now: the departments are not kept from the package
    // before.
    EXPECT_FALSE(w.CheckDepartment("PH"));

    prompts->clear();
    w.cmdItemOption[0]->click();
    // The refusal leaves the editor on the department code, so "OR" can be typed straight after
    // it.
    key(w, "PH");
    EXPECT_EQ(prompts->texts(), QStringList{"Department Code Not Exist!!!"});
    key(w, "OR");
    key(w, "OR002");
    // Replaces the 1 a service starts with. The finished row gets a blank one below it, yet only
    // one item is stored, so the save passes over that last row.
    key(w, "2");
    w.cmdItemOption[1]->click();
    EXPECT_EQ(prompts->last(), "Package Item(s) successfully saved!");
    EXPECT_EQ(rowTexts(conn().query("SELECT RevenueID, ItemID, Quantity FROM BUILD_FILE..tbCoPackageItems "
                                    "WHERE PackageID = 'PK2' AND RecordStatus = 'A'")),
              QStringList{"OR|OR002|2"});
    EXPECT_EQ(stored(), pk1) << "nothing written for the first package";
}

TEST_F(PackageBuilder, AFaultAtAnyWriteOfTheSaveLeavesThePackageAsItWas)
{
    frmBuildPackage &w = openPackage("PK1");
    w.cmdItemOption[0]->click();
    key(w, "PH");
    key(w, "2002");          // a medicine by its code
    key(w, "3");
    WriteFaults faults(conn(), {"BUILD_FILE.tbCoPackageItems"});
    // The table and the grid are both remembered. After each failed write the table must be back
    // as it was, and the grid must still hold the typed items so that the save can be tried again.
    const QStringList before = faults.snapshot();
    const QStringList grid = items(w);
    // The first function runs the save, the second checks the state after a failure, and the third
    // tells from the prompts whether the fault was reported. The prompts are cleared before each
    // save so that an earlier message cannot count.
    const int writes = faults.failEachWriteInTurn([&] { prompts->clear(); w.cmdItemOption[1]->click(); },
                                                  [&] {
                                                      EXPECT_EQ(faults.snapshot(), before);
                                                      EXPECT_EQ(items(w), grid);
                                                  },
                                                  [&] { return prompts->texts().join('|').contains("injected fault"); });
    EXPECT_EQ(writes, 7);   // the inactivation of each of three rows, each of the three items, then all of it
    // The two original items and the added medicine. Only the last, undisturbed save left rows
    // behind; the failed ones added none.
    EXPECT_EQ(stored().size(), 3);
}

} // namespace
