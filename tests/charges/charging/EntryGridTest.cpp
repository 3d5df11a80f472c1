// The charge-entry grid's editor and row rules: which cells the editor opens
// on, the department cell, where Enter, Up and Down take the editor, when a
// row is complete, deleting rows, repeated, duplicate and zero-amount rows,
// and package rows.

#include "ChargingFixture.h"

using namespace chargetest;

namespace {

// The tests write rows straight into the cells and then move the editor, so a row can be given a
// state that typing would not leave behind, such as a department with no item.
class EntryGrid : public PricingTest {
protected:
    // A priced row without going through the pricing.
    void fill(int row, const QString &department, const QString &item, const QString &description,
              const QString &quantity = "1", const QString &price = "100", const QString &amount = "100")
    {
        // Row 0 is the heading, so the row count before an append is also the index of the new
        // row: with 2 rows, the next one is row 2 and is numbered "2". Rows that already exist are
        // kept and overwritten.
        while (grid.Rows() <= row)
            grid.appendRow(QString::number(grid.Rows()));
        // The order must follow the grid's columns 1 to 6, from department to amount, because only
        // the position decides the column. Column 0, the row number, is left as it is, and so are
        // the columns after the amount.
        const QStringList cells{department, item, description, quantity, price, amount};
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(row, c + 1, cells[c]);
    }
    // The numbers are read in row order, so a deleted row shows as a gap in the list.
    QStringList numbers() const
    {
        QStringList n;
        for (int r = 1; r < grid.Rows(); ++r)
            n << cell(r, col::Number);
        return n;
    }
};

} // namespace

TEST_F(EntryGrid, ANewGridOpensTheEditorOnTheFirstDepartmentCell)
{
    grid.FormatEntryGrid();
    // The heading and one empty entry row.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 22);
    EXPECT_EQ(cell(1, col::Number), QStringLiteral("1"));
    EXPECT_TRUE(grid.editorVisible());
    EXPECT_EQ(grid.editorRow(), 1);
    EXPECT_EQ(grid.editorCol(), col::Department);
    EXPECT_EQ(grid.editorMaxLength(), 3);
    EXPECT_EQ(grid.filterKey(QLatin1Char('o')), QLatin1Char('O'));
}

TEST_F(EntryGrid, TheEditorNeverOpensOnExemptColumnsAndOpensOnThePriceOnlyWhenEditable)
{
    type("OR");
    type("OR002");
    // The key checks below ask about the column the editor is on, so they mean something only if
    // the item code was accepted and the editor moved on to the quantity.
    ASSERT_EQ(grid.Col(), col::Quantity);
    EXPECT_EQ(grid.editorMaxLength(), 0);
    // An empty optional means the key is dropped. Character 8 is the backspace, which must pass or
    // the nurse could not correct a quantity.
    EXPECT_EQ(grid.filterKey(QLatin1Char('a')), std::nullopt);
    EXPECT_EQ(grid.filterKey(QLatin1Char('-')), std::nullopt);
    EXPECT_EQ(grid.filterKey(QLatin1Char(',')), std::nullopt);
    EXPECT_EQ(grid.filterKey(QLatin1Char('.')), QLatin1Char('.'));
    EXPECT_EQ(grid.filterKey(QLatin1Char('/')), QLatin1Char('/'));
    EXPECT_EQ(grid.filterKey(QChar(8)), QChar(8));

    // The unit price belongs to the closed columns here because row 1 is an "OR" row and the rules
    // do not open prices. The rows filled below show the departments for which the same column
    // does open.
    for (int c : {col::Number, col::Description, col::UnitPrice, col::Amount, col::Location, col::Dosage}) {
        go(1, c);
        EXPECT_FALSE(grid.editorVisible()) << c;
    }
    for (int c : {col::Department, col::ItemCode, col::Quantity}) {
        go(1, c);
        EXPECT_TRUE(grid.editorVisible()) << c;
        EXPECT_EQ(grid.editorText(), cell(1, c)) << "the editor holds the cell's text";
    }
    // An "MD" row and an editable-price department open the unit price.
    fill(2, "MD", "D9001", "SALVADOR, TERESITA");
    go(2, col::UnitPrice);
    EXPECT_TRUE(grid.editorVisible());
    fill(3, "ER", "D9002", "LIM, BEN");
    go(3, col::UnitPrice);
    EXPECT_TRUE(grid.editorVisible());
    // No department: nothing beyond it; no description: nothing beyond it.
    fill(4, "", "", "");
    // Each column depends on what stands before it in the row: the item code needs a department,
    // and the quantity needs a description. Row 4 first fails the one test and then, once it has a
    // department, passes it and fails the other.
    go(4, col::ItemCode);
    EXPECT_FALSE(grid.editorVisible());
    fill(4, "OR", "", "");
    go(4, col::ItemCode);
    EXPECT_TRUE(grid.editorVisible());
    go(4, col::Quantity);
    EXPECT_FALSE(grid.editorVisible());
}

TEST_F(EntryGrid, AnUnlistedDepartmentIsRefusedAndTheCellKeepsItsCode)
{
    // Lower-case "or" is refused although "OR" is accepted. The text reaches the grid here without
    // the key filter that turns letters into capitals, so the code is compared as typed. A single
    // blank is refused in the same way and does not count as leaving the cell empty.
    for (const char *typed : {"XX", " ", "or"}) {
        prompts->clear();
        type(QLatin1String(typed));
        EXPECT_EQ(messages(), QStringList{"Department code does not exist. Please refer to the list of department codes."})
            << typed;
        EXPECT_EQ(prompts->shown.value(0).title, QStringLiteral("Notification!"));
        EXPECT_EQ(cell(1, col::Department), QString());
        EXPECT_EQ(grid.editorText(), QLatin1String(typed)) << "the editor keeps what was typed";
        EXPECT_EQ(grid.Col(), col::Department);
    }
}

TEST_F(EntryGrid, ChangingTheDepartmentOfAFilledRowAsksFirst)
{
    fill(1, "OR", "OR002", "RECOVERY ROOM");
    // Location lies beyond the columns that fill() writes. A value there shows that accepting the
    // change empties the rest of the row and not just the visible part.
    grid.setTextMatrix(1, col::Location, "X");
    go(1, col::Department);
    // The answer has to be queued before the department is typed, since the question comes up
    // while the entry is being handled.
    prompts->answers = {prompts::Answer::No};
    type("DR");
    EXPECT_EQ(messages(), QStringList{"This will remove RECOVERY ROOM.\r\n\r\nAre you sure you want to continue?"});
    EXPECT_EQ(cell(1, col::Department), QStringLiteral("OR"));
    EXPECT_FALSE(grid.editorVisible());

    prompts->clear();
    // Refusing the change closed the editor, so the cell has to be opened again before anything
    // can be typed.
    go(1, col::Department);
    prompts->answers = {prompts::Answer::Yes};
    type("DR");
    EXPECT_EQ(cell(1, col::Department), QStringLiteral("DR"));
    // The check starts at the item code because the department already holds the new code.
    for (int c = col::ItemCode; c < grid.Cols(); ++c)
        EXPECT_EQ(cell(1, c), QString()) << c;
    EXPECT_EQ(grid.Col(), col::ItemCode);

    // Without a description nothing is asked and the item code stays.
    prompts->clear();
    // The accepted change emptied the description, and only the item code is put back. What
    // triggers the question is therefore the description: with it blank, the department changes
    // silently and DR002 stays.
    grid.setTextMatrix(1, col::ItemCode, "DR002");
    go(1, col::Department);
    type("OR");
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(cell(1, col::ItemCode), QStringLiteral("DR002"));
}

TEST_F(EntryGrid, EnterAfterTheLastCellGoesToTheNextRowsDepartment)
{
    struct Case {
        const char *name;
        bool showAmount, allowEditAmount;
        const char *department;
        int afterQuantity;   // the column the editor goes to after the quantity
    };
    // The unit price follows the quantity when amounts are shown and the price can be edited,
    // either because of the department (MD, ER) or because the rules open it for all of them. In
    // the other cases the quantity is the last cell.
    const Case cases[] = {
        {"amounts hidden", false, false, "OR", col::Department},
        {"amounts shown, prices fixed", true, false, "OR", col::Department},
        {"amounts shown, an MD row", true, false, "MD", col::UnitPrice},
        {"amounts shown, an editable-price department", true, false, "ER", col::UnitPrice},
        {"prices editable everywhere", true, true, "OR", col::UnitPrice},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useRules([&](charging::PricingRules &r) {
            r.showAmount = c.showAmount;
            r.allowEditAmount = c.allowEditAmount;
        });
        // Each case starts from a freshly formatted grid, so the count of 3 below is the heading,
        // the filled row and the one row added after it.
        grid.FormatEntryGrid();
        // Quantity and amount are left blank on purpose. Where amounts are shown, such a row is
        // not complete, so it is the typed 2 that has to complete it and bring up the next row.
        fill(1, QLatin1String(c.department), "X1", "AN ITEM", "", "100", "");
        go(1, col::Quantity);
        dialogs.doctorFee = Decimal(100);
        type("2");
        EXPECT_EQ(grid.Col(), c.afterQuantity);
        // The department as next column means the editor has left row 1 for row 2. The unit price
        // is still a cell of row 1.
        EXPECT_EQ(grid.Row(), c.afterQuantity == col::Department ? 2 : 1);
        EXPECT_EQ(grid.Rows(), 3) << "the complete row was followed by a new one";
        EXPECT_EQ(cell(2, col::Number), QStringLiteral("2"));
    }
}

TEST_F(EntryGrid, EnterOnTheLastCellOfAnIncompleteLastRowStaysOnIt)
{
    useRules([](charging::PricingRules &r) { r.showAmount = true; });
    fill(1, "OR", "OR002", "RECOVERY ROOM", "", "", "");   // no unit price: never complete
    go(1, col::Quantity);
    type("2");
    // With no next row to go to, Enter wraps round to the department of the same row, and no row
    // is added, so the count stays at the heading plus one.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), col::Department);
    EXPECT_EQ(grid.Rows(), 2);
}

TEST_F(EntryGrid, UpAndDownMoveTheEditorOnlyIntoRowsThatHaveWhatTheColumnNeeds)
{
    // Row 1 has everything, row 2 only a department, and row 3 nothing. Each refused move below
    // therefore fails for one reason: the edge of the grid, the missing description or the missing
    // department.
    fill(1, "OR", "OR002", "RECOVERY ROOM");
    fill(2, "OR", "", "");
    fill(3, "", "", "");
    go(1, col::Department);
    grid.keyUp();
    EXPECT_EQ(grid.Row(), 1) << "no row above the first";
    go(1, col::Quantity);
    grid.keyDown();
    EXPECT_EQ(grid.Row(), 1) << "row 2 has no description";
    go(2, col::ItemCode);
    grid.keyDown();
    EXPECT_EQ(grid.Row(), 2) << "row 3 has no department";
    // The same column can be entered upwards, because row 1 has the department that the item code
    // needs.
    grid.keyUp();
    EXPECT_EQ(grid.Row(), 1);
    // The department needs nothing from its row, so the editor opens on the empty row 3. Moving
    // down from there adds no row.
    go(3, col::Department);
    grid.keyDown();
    EXPECT_EQ(grid.Row(), 3) << "no row below the last";

    // What was typed and not confirmed is dropped.
    go(1, col::Quantity);
    // This changes the editor's text and not the cell. The cell still holds the 1 from fill(),
    // both after an arrow key that could not move and after a move to another column.
    grid.setEditorText("9");
    grid.keyDown();
    go(1, col::Quantity);
    EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("1"));
    grid.setEditorText("9");
    go(1, col::Department);
    EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("1"));
}

TEST_F(EntryGrid, WhenARowIsComplete)
{
    // Only the procedure case uses OR001, and the row has to be in place before the loop reaches
    // it.
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, RateA) "
                        "VALUES ('OR001', 'DR', 'CAESAREAN SECTION', 'PRC', 1000)"));
    struct Case {
        const char *name;
        bool showAmount;
        const char *site;
        bool zeroForProcedures;
        const char *item, *quantity, *price, *amount;
        bool complete;
    };
    // With amounts shown, an amount of 0 completes the row if the price is above 0 (price 100,
    // amount 0), but not if both are 0, unless the site is VRT. A negative amount fails even
    // there. A price of one blank counts as filled while an empty one does not, so the price must
    // not be trimmed before that test.
    const Case cases[] = {
        {"amounts hidden need no amount", false, "", false, "OR002", "1", "100", "", true},
        {"no unit price", false, "", false, "OR002", "1", "", "", false},
        {"no quantity", true, "", false, "OR002", "", "100", "100", false},
        {"amount above 0", true, "", false, "OR002", "1", "100", "100", true},
        {"no amount", true, "", false, "OR002", "1", "100", "", false},
        {"amount 0 with a price above 0", true, "", false, "OR002", "1", "100", "0", true},
        {"amount 0 and price 0", true, "", false, "OR002", "1", "0", "0", false},
        {"amount 0 and price 0 at VRT", true, "VRT", false, "OR002", "1", "0", "0", true},
        {"a negative amount", true, "VRT", false, "OR002", "1", "100", "-5", false},
        {"a procedure with zero amounts allowed", true, "", true, "OR001", "1", "0", "", true},
        {"a blank price counts as filled", true, "", false, "OR002", "1", " ", "5", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useRules([&](charging::PricingRules &r) {
            r.showAmount = c.showAmount;
            r.siteCode = QLatin1String(c.site);
            r.allowZeroAmountForORProcedures = c.zeroForProcedures;
        });
        // The same row is overwritten in each pass, so the cases differ only in the rules and the
        // cells listed in the table.
        fill(1, "OR", QLatin1String(c.item), "AN ITEM", QLatin1String(c.quantity), QLatin1String(c.price),
             QLatin1String(c.amount));
        EXPECT_EQ(grid.IsRowComplete(1), c.complete);
    }
}

TEST_F(EntryGrid, DeletingRowsWithF3)
{
    // fill() makes four rows under the heading, 5 in all. The sixth comes from moving the editor
    // in the next step, not from filling.
    for (int r = 1; r <= 4; ++r)
        fill(r, "OR", QStringLiteral("X%1").arg(r), QStringLiteral("ITEM %1").arg(r));
    go(3, col::Quantity);
    ASSERT_EQ(grid.Rows(), 6) << "the complete rows were followed by an empty one";
    // From here on a row's index and its number differ: the last row has index 4 and carries the
    // number 5. Code that looks for a row must not take one for the other.
    grid.DeleteEntryRow(3);
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "4", "5"})) << "no renumbering";
    EXPECT_EQ(grid.editorRow(), 4) << "the editor goes to the last row's department";
    EXPECT_EQ(grid.editorCol(), col::Department);
    EXPECT_EQ(grid.Row(), 4);

    go(1, col::ItemCode);
    grid.DeleteEntryRow(1);
    EXPECT_EQ(grid.Rows(), 5) << "the first row is emptied, not removed";
    EXPECT_EQ(cell(1, col::Number), QStringLiteral("1"));
    // The number alone is no entry: the cell still reads "1", yet the row counts as empty.
    EXPECT_FALSE(grid.HasAnyEntry(1));
}

TEST_F(EntryGrid, RepeatedDuplicateAndZeroAmountRows)
{
    fill(1, "OR", "OR002", "RECOVERY ROOM");
    fill(2, "OR", "OR005", "STERILE PACK");
    fill(3, "OR", "", "");
    // The editor is put on row 3, as if its item code were about to be entered, so the code is
    // compared with rows other than the one being typed in. Blanks around the code are ignored.
    go(3, col::ItemCode);
    EXPECT_TRUE(grid.IsItemRepeated(" OR002 "));
    EXPECT_FALSE(grid.IsItemRepeated("OR001"));
    fill(4, "OR", "OR009", "LAST ROW");
    go(3, col::ItemCode);
    EXPECT_FALSE(grid.IsItemRepeated("OR009")) << "the last row is not looked at";

    EXPECT_FALSE(grid.HasDuplicateRows());
    // Two wholly blank rows are nobody's duplicates.
    fill(3, "", "", "", "", "", "");
    fill(4, "", "", "", "", "", "");
    EXPECT_FALSE(grid.HasDuplicateRows());
    // Blanks around the department and the item code do not make rows different: " OR" with "OR002
    // " repeats row 1.
    fill(4, " OR", "OR002 ", "RECOVERY ROOM");
    EXPECT_TRUE(grid.HasDuplicateRows());

    // Rows 3 and 4 do not matter here: row 3 has a blank amount but no description, and row 4 has
    // an amount of 100.
    EXPECT_FALSE(grid.HasZeroAmountRow());
    grid.setTextMatrix(2, col::Amount, "0");
    EXPECT_TRUE(grid.HasZeroAmountRow());
    // A description of one blank counts as none, so the zero amount in row 2 is no longer
    // reported.
    grid.setTextMatrix(2, col::Description, " ");
    EXPECT_FALSE(grid.HasZeroAmountRow()) << "only rows with a description";
}

TEST_F(EntryGrid, PackageRowsCannotBeEditedWhereThePackageRulesSaySo)
{
    fill(1, "OR", "OR002", "RECOVERY ROOM");
    fill(2, "OR", "OR005", "STERILE PACK");
    // The package code is written separately because fill() stops at the amount. This cell alone
    // makes row 1 a package row.
    grid.setTextMatrix(1, col::Package, "NSD1");
    EXPECT_TRUE(grid.IsPackageRow(1));
    EXPECT_TRUE(grid.HasPackageRows());

    // The options are taken as a copy, changed and handed back whole, so the others keep their
    // values. Changing the copy alone would have no effect on the grid.
    charging::ChargeEntryGrid::Options o = grid.options();
    o.noPackageItemExclude = true;
    grid.setOptions(o);
    // Under this option only the package row itself is closed. Row 2 has no package and still
    // opens.
    go(1, col::Quantity);
    EXPECT_FALSE(grid.editorVisible());
    go(2, col::Quantity);
    EXPECT_TRUE(grid.editorVisible());

    // The first option is switched off again so that the closed editor below can come only from
    // the second one. Row 2 is tried because it has no package of its own.
    o.noPackageItemExclude = false;
    o.dontMixPackages = true;
    grid.setOptions(o);
    go(2, col::Department);
    EXPECT_FALSE(grid.editorVisible()) << "a package in row 1 closes the whole grid";
}
