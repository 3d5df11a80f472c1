// The package picker: a package's items added to the charge grid with their
// package code, items left out kept for the unused-items record, the stock
// test, the specimens of laboratory items and the accept rules.

#include "ChargingFixture.h"

#include "charges/frmListPackage.h"
#include "charges/frmSpecimenEntry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Parameters.h"

#include <QLineEdit>
#include <QPushButton>

using namespace chargetest;
using Item = frmListPackage::ItemColumn;

namespace {

// Drives the package picker window against a seeded database and checks what it writes to two
// grids: the charge grid and the grid of items left out. The set-up stores four small packages
// with their items, and the tests pick one through choose(), flip single items with toggle() and
// press the picker's accept button. Both grids belong to the fixture and are handed to the picker
// as pointers, so choose() has to come before any toggle or accept, and the windows are unloaded
// at the end of each test. Expected rows are compared as text, cell by cell.
class PackagePicker : public PricingTest {
protected:
    void SetUp() override
    {
        PricingTest::SetUp();
        exec("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, Description, LabSectionID, RateA) VALUES "
             "('CBC', 'COMPLETE BLOOD COUNT', 'HEMA', 350), ('FBS', 'FASTING BLOOD SUGAR', 'CHEM', 180)");
        exec("INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Description) VALUES ('WB', 'WHOLE BLOOD'), "
             "('SER', 'SERUM'), ('PLA', 'PLASMA')");
        exec("INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('CBC', 'WB'), ('FBS', 'SER'), "
             "('FBS', 'PLA')");
        // PK3 is inactive, so the list shows three packages and its heading, four rows in all. PK4
        // is active but holds an item of quantity 0, which the accept test needs.
        exec("INSERT INTO BUILD_FILE..tbCoPackage (PackageID, DepartmentID, Description, RateA, Status) VALUES "
             "('PK1', 'DR', 'DELIVERY PACKAGE', 4000, 'A'), ('PK2', 'DR', 'SECTION PACKAGE', 9000, 'A'), "
             "('PK3', 'DR', 'RETIRED PACKAGE', 1, 'I'), ('PK4', 'DR', 'BROKEN PACKAGE', 1, 'A')");
        // PK1 mixes a procedure, two items with a stock location and a laboratory exam, so one
        // package covers the plain, stock and specimen paths. Changing its items shifts the row
        // counts and numbers expected in several tests.
        addItem("PK1", "OR", "OR002", "RECOVERY ROOM", "1");
        addItem("PK1", "PH", "2001", "SYNTOCINON AMPULE", "2", "PH01");
        addItem("PK1", "CS", "GZ01", "GAUZE", "10", "CS01");
        addItem("PK1", "LB", "CBC", "COMPLETE BLOOD COUNT", "1");
        addItem("PK2", "OR", "OR001", "CAESAREAN SECTION", "1");
        addItem("PK2", "LB", "FBS", "FASTING BLOOD SUGAR", "1");
        addItem("PK4", "OR", "OR002", "RECOVERY ROOM", "0");
        grid.FormatEntryGrid();
        // One row is the heading alone, so a count of 1 means that nothing was left out.
        kept.setRows(1);
    }
    void TearDown() override
    {
        // The picker still points at this fixture's grids, so it is unloaded before they go. The
        // next test then starts with a new window.
        ui::unload<frmListPackage>();
        ui::unload<frmSpecimenEntry>();
        PricingTest::TearDown();
    }
    void addItem(const char *package, const char *revenue, const char *item, const char *description, const char *quantity,
                 const char *location = "")
    {
        // Department DR and record status A are fixed for all seeded items. Quantity is bound as
        // text, and an item without a location stores an empty one.
        exec("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, DepartmentID, RevenueID, ItemID, Description, Quantity, "
             "LocationID, RecordStatus) VALUES (?, 'DR', ?, ?, ?, ?, ?, 'A')",
             {QString::fromLatin1(package), QString::fromLatin1(revenue), QString::fromLatin1(item),
              QString::fromLatin1(description), QString::fromLatin1(quantity), QString::fromLatin1(location)});
    }
    // Opens the picker on the grid and chooses `package` in its list.
    frmListPackage &choose(const QString &package)
    {
        frmListPackage &picker = ui::window<frmListPackage>();
        // Both pointers are set before the click below, since accepting writes to these grids.
        picker.SourceGrid = &grid;
        picker.PackageGrid = &kept;
        picker.show();
        const int row = picker.mshflexPackage->findRow(1, package);
        // Row 0 is the heading, so a match must be above 0. EXPECT is used because ASSERT needs a
        // function returning void, and this one returns the picker; after a miss the test
        // therefore runs on.
        EXPECT_GT(row, 0) << package.toStdString();
        picker.mshflexPackage->setRow(row);
        // The handler works on the current row, so the row is set first and the handler then
        // called directly, with no mouse event.
        picker.mshflexPackage_Click();
        return picker;
    }
    int itemRow(frmListPackage &picker, const QString &code)
    {
        return picker.mshflexPackageItems->findRow(Item::ItemCode, code);
    }
    void toggle(frmListPackage &picker, const QString &code)
    {
        // The click acts on the current row. It flips the mark between "1", taken, and "2", left
        // out, unless exclusion is switched off or stock is short.
        picker.mshflexPackageItems->setRow(itemRow(picker, code));
        picker.mshflexPackageItems_Click();
    }
    int chargeRowOf(const QString &code) const
    {
        // Starts below the heading and gives the first match; -1 means the item was not charged.
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, col::ItemCode) == code)
                return r;
        return -1;
    }
    QStringList chargeRow(int r) const
    {
        QStringList cells;
        // The order here is the order of the expected lists in the tests, so a column added or
        // moved changes them all. The first three cells are number, department and item code,
        // which is what mid(0, 3) compares.
        for (int c : {int(col::Number), int(col::Department), int(col::ItemCode), int(col::Description), int(col::Quantity),
                      int(col::UnitPrice), int(col::Amount), int(col::Location), int(col::LookedUpPrice), int(col::Package),
                      int(col::Dosage)})
            cells << grid.TextMatrix(r, c);
        return cells;
    }
    ui::FlexGrid kept;   // the caller's package grid
};

TEST_F(PackagePicker, AcceptedItemsBecomeChargeRowsAndItemsLeftOutAreKept)
{
    frmListPackage &picker = choose("PK1");
    EXPECT_EQ(picker.mshflexPackage->Rows(), 4) << "active packages only";
    EXPECT_EQ(picker.lblInfo[1]->text(), "DELIVERY PACKAGE");
    EXPECT_EQ(picker.lblInfo[2]->text(), "Gross: 4000");
    // The row of the chosen package is shown in red.
    EXPECT_EQ(picker.mshflexPackage->cellForeColor(picker.mshflexPackage->Row(), 2), QColor(255, 0, 0));
    ASSERT_EQ(picker.mshflexPackageItems->Rows(), 5);
    EXPECT_TRUE(picker.cmdOption[1]->isEnabled());

    toggle(picker, "GZ01");   // left out
    EXPECT_EQ(picker.mshflexPackageItems->TextMatrix(itemRow(picker, "GZ01"), Item::Mark), "2");
    // Two clicks bring the mark back to "1", so the recovery room is still charged as row 1 below.
    toggle(picker, "OR002");
    toggle(picker, "OR002");   // and back in
    picker.cmdOption[1]->click();
    EXPECT_FALSE(picker.isVisible());

    // Heading plus three items: the first item took the blank row 1 of the fresh grid, and no
    // blank row follows the last.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(chargeRow(1), (QStringList{"1", "OR", "OR002", "RECOVERY ROOM", "1", "500", "500", "", "500", "PK1", "1"}));
    // The amount is quantity times unit price: 2 x 155 = 310.
    EXPECT_EQ(chargeRow(2), (QStringList{"2", "PH", "2001", "SYNTOCINON AMPULE", "2", "155", "310", "PH01", "155", "PK1", "1"}));
    EXPECT_EQ(chargeRow(3), (QStringList{"3", "LB", "CBC", "COMPLETE BLOOD COUNT", "1", "350", "350", "", "350", "PK1", "1"}));
    EXPECT_TRUE(grid.IsPackageRow(3));

    ASSERT_EQ(kept.Rows(), 2) << "the gauze alone was left out";
    // The kept grid has the picker's item columns, not those of the charge grid, hence Item:: here
    // and col:: above.
    EXPECT_EQ(kept.TextMatrix(1, Item::ItemCode), "GZ01");
    EXPECT_EQ(kept.TextMatrix(1, Item::Location), "CS01");
    EXPECT_EQ(kept.TextMatrix(1, Item::Amount), "127.5");

    // A second package goes below the first one's rows.
    frmListPackage &again = choose("PK2");
    again.cmdOption[1]->click();
    // Three rows of PK1 and two of PK2 under the heading make 6, and the numbering goes on at 4.
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(chargeRow(4).mid(0, 3), (QStringList{"4", "OR", "OR001"}));
    EXPECT_EQ(grid.TextMatrix(5, col::Package), "PK2");
}

// The nurse's choices among a package's items are work of hers: another
// package clicked asks before they are dropped, No keeps the package and
// its choices. The blank row Enter leaves after a complete row takes the
// package's first item, so no blank row is left between rows.
TEST_F(PackagePicker, AnotherPackageAsksBeforeTheChoicesGoAndTheBlankLastRowTakesTheItems)
{
    for (const char *text : {"OR", "OR005", "1"}) {
        grid.setEditorText(QLatin1String(text));
        grid.keyEnter();
    }
    ASSERT_EQ(grid.Rows(), 3) << "a complete row left a blank one below";
    frmListPackage &picker = choose("PK2");
    toggle(picker, "FBS");   // left out
    prompts->clear();
    // No has to come first: it leaves the blood sugar marked "2", so the second pass still has a
    // choice to lose and asks again.
    for (const auto answer : {prompts::Answer::No, prompts::Answer::Yes}) {
        prompts->answers = {answer};
        // The cursor is already on PK1 when the question comes, so on No the picker must move it
        // back to PK2.
        picker.mshflexPackage->setRow(picker.mshflexPackage->findRow(1, "PK1"));
        picker.mshflexPackage_Click();
        // This local hides the fixture's grid of the same name inside the loop.
        const bool kept = answer == prompts::Answer::No;
        EXPECT_EQ(picker.lblInfo[1]->text(), kept ? "SECTION PACKAGE" : "DELIVERY PACKAGE");
        EXPECT_EQ(picker.mshflexPackage->Row(), picker.mshflexPackage->findRow(1, kept ? "PK2" : "PK1"));
        if (kept) {
            EXPECT_EQ(picker.mshflexPackageItems->TextMatrix(itemRow(picker, "FBS"), Item::Mark), "2");
        }
    }
    EXPECT_EQ(prompts->texts().count("There are entries in this window that were not saved. Discard them?"), 2);

    // Nothing chosen differently: another package is shown without a question.
    prompts->clear();
    picker.mshflexPackage->setRow(picker.mshflexPackage->findRow(1, "PK2"));
    picker.mshflexPackage_Click();
    EXPECT_TRUE(prompts->texts().isEmpty());
    picker.cmdOption[1]->click();
    // Three rows before, two items added and the blank one reused: 3 + 2 - 1 = 4. The blood sugar
    // is among them, so the choice dropped with Yes did not come back with PK2.
    ASSERT_EQ(grid.Rows(), 4) << "row 2, left blank, took the first item";
    EXPECT_EQ(chargeRow(2).mid(0, 3), (QStringList{"2", "OR", "OR001"}));
    EXPECT_EQ(chargeRow(3).mid(0, 3), (QStringList{"3", "LB", "FBS"}));
}

TEST_F(PackagePicker, AcceptRefusesInItsOrderAndAddsNothing)
{
    struct Case {
        const char *name;
        const char *package;
        // Runs after the package is chosen and before accept is pressed, so a switch set here must
        // be seen by the accept itself.
        std::function<void(frmListPackage &)> before;
        const char *message;
    };
    const auto leaveAllOut = [this](frmListPackage &p) {
        for (const char *code : {"OR001", "FBS"})
            toggle(p, QLatin1String(code));
    };
    // Builds a step that makes row 1 look like an earlier charge: a department, and the given
    // package code. An empty code stands for a charge outside any package.
    const auto chargeRowOne = [this](const char *package) {
        return [this, package](frmListPackage &) {
            grid.setTextMatrix(1, col::Department, QStringLiteral("OR"));
            grid.setTextMatrix(1, col::Package, QLatin1String(package));
        };
    };
    // The repeated package is refused without DontMixPackages, while the two mixing refusals are
    // tested with it on.
    const Case cases[] = {
        {"all left out", "PK2", leaveAllOut, "Please select package items."},
        {"a charge without package first", "PK2",
         [&](frmListPackage &p) { setSwitch("DontMixPackages"); chargeRowOne("")(p); },
         "Please don't mix non-package and package items."},
        {"the same package again", "PK2", chargeRowOne("PK2"), "Package was previously added to the list of charges."},
        {"another package first", "PK2", [&](frmListPackage &p) { setSwitch("DontMixPackages"); chargeRowOne("PK1")(p); },
         "Please don't mix two or more packages in a single chargeslip."},
        {"an item of no quantity", "PK4", [](frmListPackage &) {},
         "The quantity of RECOVERY ROOM in this package is zero. Please have the package corrected first."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Switches left from the case before would change which refusal comes, so they are deleted
        // and the parameters loaded again. The grid is reset for the same reason.
        exec("DELETE FROM STATION..tbNurseSetup");
        Parameters().LoadParameters();
        grid.FormatEntryGrid();
        prompts->clear();
        frmListPackage &picker = choose(QLatin1String(c.package));
        c.before(picker);
        // Counted after the case's own step, so the comparison below sees just what accept did.
        const int rowsBefore = grid.Rows();
        picker.cmdOption[1]->click();
        EXPECT_EQ(prompts->last(), QLatin1String(c.message));
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(grid.Rows(), rowsBefore);
        EXPECT_EQ(kept.Rows(), 1);
        picker.cmdOption[0]->click();
    }
}

TEST_F(PackagePicker, TheStockTestLeavesOutWhatIsShortAndMayBlockThePackage)
{
    // Despite its name, this setting being true does not let short items through, as the checks
    // below show.
    settings().AllowZeroOnHand = true;
    exec("UPDATE INVENTORY..tbInvOnHand SET OnHand = 1 WHERE ItemID = '2001'");   // two wanted
    exec("UPDATE INVENTORY..tbInvOnHand SET OnHand = 10 WHERE ItemID = 'GZ01'");   // exactly enough
    frmListPackage &picker = choose("PK1");
    // The message comes as the package is chosen, before any item is clicked.
    EXPECT_EQ(messages(), (QStringList{"There is no stock left for SYNTOCINON AMPULE. The item will not be included in the request."}));
    EXPECT_EQ(picker.mshflexPackageItems->TextMatrix(itemRow(picker, "2001"), Item::Mark), "2");
    EXPECT_EQ(picker.mshflexPackageItems->TextMatrix(itemRow(picker, "GZ01"), Item::Mark), "1");
    toggle(picker, "2001");   // clicking it again tells again and keeps it out
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(picker.mshflexPackageItems->TextMatrix(itemRow(picker, "2001"), Item::Mark), "2");
    picker.cmdOption[1]->click();
    // Heading, recovery room, gauze and blood count. The short item goes to the kept grid just
    // like one left out by hand.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(chargeRowOf("2001"), -1) << "not charged";
    EXPECT_EQ(kept.TextMatrix(1, Item::ItemCode), "2001");

    setSwitch("DRDontAllowINCPackage");
    grid.FormatEntryGrid();
    frmListPackage &blocked = choose("PK1");
    // With the switch on, one short item disables accept for the whole package.
    EXPECT_FALSE(blocked.cmdOption[1]->isEnabled());
    frmListPackage &other = choose("PK2");
    // PK2 has no stock items, so choosing it must enable the button again.
    EXPECT_TRUE(other.cmdOption[1]->isEnabled());
}

TEST_F(PackagePicker, LaboratoryItemsTakeTheirSpecimenAndSection)
{
    settings().DRShowLabSpecimen = true;
    frmListPackage &picker = choose("PK1");   // CBC: one specimen, no dialog
    const int cbc = itemRow(picker, "CBC");
    // The picker holds the specimen in DosageID and the laboratory section in LastColumn;
    // accepting carries the section into the charge row's Dosage cell.
    EXPECT_EQ(picker.mshflexPackageItems->TextMatrix(cbc, Item::DosageID), "WB");
    EXPECT_EQ(picker.mshflexPackageItems->TextMatrix(cbc, Item::LastColumn), "HEMA");
    picker.cmdOption[1]->click();
    EXPECT_EQ(grid.TextMatrix(chargeRowOf("CBC"), col::Dosage), "HEMA");

    // FBS has two: the nurse double-clicks serum in the specimen dialog.
    testsupport::onNextModal([](QWidget *dialog) {
        auto *specimens = qobject_cast<frmSpecimenEntry *>(dialog);
        ASSERT_NE(specimens, nullptr);
        EXPECT_TRUE(specimens->Morethan1());
        const int serum = specimens->grdSpecimen->findRow(1, "SERUM");
        specimens->grdSpecimen->setRow(serum);
        specimens->grdSpecimen_DblClick();
        EXPECT_EQ(specimens->txtSpecimen->text(), "SERUM");
        specimens->cmdEnter->click();
    });
    // The dialog opens and is answered inside this call, so the handler above has to be registered
    // first.
    frmListPackage &second = choose("PK2");
    EXPECT_EQ(second.mshflexPackageItems->TextMatrix(itemRow(second, "FBS"), Item::DosageID), "SER");
    EXPECT_EQ(second.mshflexPackageItems->TextMatrix(itemRow(second, "FBS"), Item::LastColumn), "CHEM");
}

TEST_F(PackagePicker, WithoutExclusionClicksChangeNothing)
{
    for (const char *flag : {"NoPackageItemExclude", "NurseAllowExcludePackageItems"}) {
        SCOPED_TRACE(flag);
        // Clears the flag of the pass before, so each is shown to block exclusion by itself.
        exec("DELETE FROM STATION..tbNurseSetup");
        setSwitch(QLatin1String(flag));
        frmListPackage &picker = choose("PK1");
        // A width of 0 hides the column.
        EXPECT_EQ(picker.mshflexPackageItems->ColWidth(Item::ResultCode), 0);
        toggle(picker, "GZ01");
        EXPECT_EQ(picker.mshflexPackageItems->TextMatrix(itemRow(picker, "GZ01"), Item::Mark), "1");
        picker.cmdOption[0]->click();
    }
}

TEST_F(PackagePicker, TheSpecimenPickerAnswersAtOnceForNoneOrOneSpecimen)
{
    exec("INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('UA', 'XX')");   // a specimen not in the list
    frmSpecimenEntry &specimens = ui::window<frmSpecimenEntry>();
    struct Case {
        const char *exam;
        const char *specimen, *name;
        bool several;
    };
    // The order matters: FBS has two specimens and leaves the name alone, so its expected "NONE"
    // is what UA showed just before.
    for (const Case &c : {Case{"NONE", "", "", false}, Case{"CBC", "WB", "WHOLE BLOOD", false}, Case{"UA", "XX", "NONE", false},
                          Case{"FBS", "", "NONE", true}}) {
        SCOPED_TRACE(c.exam);
        // A leftover value proves that LoadData clears the specimen when there is none or when
        // several wait for a choice.
        charging::chargingValues().PackageSpecimenID = QStringLiteral("stale");
        specimens.ItemID = QLatin1String(c.exam);
        specimens.LoadData();
        EXPECT_EQ(charging::chargingValues().PackageSpecimenID, QLatin1String(c.specimen));
        EXPECT_EQ(specimens.Morethan1(), c.several);
        EXPECT_EQ(specimens.txtSpecimen->text(), QLatin1String(c.name)) << "several keep the name shown before";
    }
    // LoadData by itself never opened the window in these four cases.
    EXPECT_FALSE(specimens.isVisible());
}

} // namespace
