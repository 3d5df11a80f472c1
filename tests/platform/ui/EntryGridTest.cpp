/*
 * Drives a grid whose current cell is edited through a line editor laid over it, mostly by typed
 * key sequences. A key reaches EntryForm::itemHandler() through KeyDown; the handler navigates, or
 * looks up or stores the text and then calls advanceAfterEnter(). The table of cases compares the
 * rows, the current cell and the editor after each sequence, and the later tests call the row and
 * code checks directly. Row numbers come in two countings: Row() and TextMatrix() count the
 * heading as row 0, while setCurrentCell() and the model start at the first data row.
 */
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "support/TypedKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using ui::EntryGrid;
using ui::FlexGrid;

namespace {

// Columns of the little entry form below: 0 number, 1 CODE, 2 NAME (looked
// up), 3 QTY (digits), 4 AMOUNT (looked up), 5 REMARKS, 6 a hidden value.
enum { Code = 1, Name, Qty, Amount, Remarks, Hidden };

// A shown window with an entry grid and a small item handler: Enter on a
// code looks it up (a code starting with "X" is unknown and leaves the row
// as it is; a duplicate empties the row), Enter elsewhere stores the text.
class EntryForm : public QWidget {
public:
    EntryForm()
    {
        auto *layout = new QVBoxLayout(this);
        hint = new QLabel(this);
        grid = new FlexGrid(this);
        editor = new QLineEdit(this);
        layout->addWidget(hint);
        layout->addWidget(grid);
        grid->setFixedCols(1);
        grid->setHeaders({QStringLiteral(" "), QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("QTY"),
                          QStringLiteral("AMOUNT"), QStringLiteral("REMARKS"), QString()});
        // The heading counts as a row, so this leaves one data row, row 1.
        grid->setRows(2);
        for (int c = 0; c < Hidden; ++c)
            grid->setColWidthTwips(c, c == 0 ? 300 : 1200);
        // Zero width hides the column, but its cells still hold values: QualifiedRow() looks at
        // them, and an emptied row loses them too.
        grid->setColWidthTwips(Hidden, 0);
        resize(900, 400);

        EntryGrid::Settings s;
        s.entryColumns = Hidden;
        // One length for each column, by position: 6 characters for the code, 20 for the name,
        // down to 10 for the remarks.
        s.columnMaxLength = {0, 6, 20, 6, 8, 10};
        s.numericColumns = {Qty};
        s.hints = {{Code, QStringLiteral("Type the code")}, {Remarks, QStringLiteral("Type remarks")}};
        // Remarks are left out, so a row counts as complete, and gets a new row after it, without
        // them.
        s.completeColumns = {Code, Name, Qty, Amount};
        s.lastColumn = Remarks;
        s.clearTo = Hidden;
        // Plays the part of the place the rows are sent to, where this one code already exists.
        // The comparison minds case, and "sent" still matches because typed letters arrive in the
        // editor as capitals.
        s.codeExists = [](const QString &code) { return code.trimmed() == QLatin1String("SENT"); };
        entry = new EntryGrid(*grid, *editor, hint, this, s, this);
        entry->setExemptColumns({Name, Amount});
        // Connected before start(), so the handler is in place for the first key.
        QObject::connect(entry, &EntryGrid::KeyDown, this, [this](int key) { itemHandler(key); });
        // The first row's number is written by hand; rows appended later get theirs from the entry
        // grid.
        grid->setTextMatrix(1, 0, QStringLiteral("1"));
        show();
        activateWindow();
        // The form must be active for the editor to hold the focus. An ASSERT cannot be used in a
        // constructor, since it returns a value-less result from the function, so this only
        // records the failure.
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        // Comes last because it puts the editor on the first code, which needs the columns, the
        // row and the handler set up above.
        entry->start();
    }

    // Applies the rule of the current cell on Enter and hands other keys to navigate(). Tab, a
    // click or an arrow key after typing leads here as Enter first, so the rules are written only
    // once.
    void itemHandler(int key)
    {
        if (key != Qt::Key_Return) {
            entry->navigate(key);
            return;
        }
        const int row = entry->Row();
        const int col = entry->Col();
        const QString text = editor->text();
        if (col == Code) {
            // Returning without advancing is how a code is refused: the editor stays on the cell
            // with its text, so "xyz" remains there as XYZ.
            if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('X')))
                return;
            // The first check looks for the code in other rows of this grid, the second asks
            // codeExists about codes already sent.
            if (entry->Check_Code(text) || entry->Check_Code_Exist(text)) {
                // Starting at the code column spares column 0, so the emptied row keeps its
                // number.
                for (int c = Code; c <= Hidden; ++c)
                    grid->setTextMatrix(row, c, QString());
                // The editor holds its own copy of the text, so emptying the cells would leave the
                // refused code in view.
                editor->clear();
                return;
            }
            // These four cells are what makes a row complete, so moving on from here also appends
            // the next row.
            grid->setTextMatrix(row, Code, text);
            grid->setTextMatrix(row, Name, QStringLiteral("ITEM ") + text);
            grid->setTextMatrix(row, Qty, QStringLiteral("1"));
            grid->setTextMatrix(row, Amount, QStringLiteral("10"));
        } else if (col == Qty || col == Remarks) {
            grid->setTextMatrix(row, col, text);
        }
        // Takes the column being left: from the code it skips the exempt name to the quantity,
        // from there it skips the amount to the remarks, and from the remarks it goes to the next
        // row's code.
        entry->advanceAfterEnter(col);
    }

    QLabel *hint = nullptr;
    FlexGrid *grid = nullptr;
    QLineEdit *editor = nullptr;
    EntryGrid *entry = nullptr;
};

// Types a key sequence (support/TypedKeys.h). Keys go where the nurse's keys
// would: to the editor while it is shown, else to the grid.
void type(EntryForm &form, const QString &keys)
{
    // The target is passed as a function because the editor can be shown or hidden while the
    // sequence runs.
    testsupport::typeKeys(
        keys, [&]() -> QWidget * { return form.entry->editorShown() ? static_cast<QWidget *>(form.editor) : form.grid; },
        *form.grid);
}

// The data rows as "number|code|name|qty|amount|remarks".
QStringList rows(const FlexGrid &grid)
{
    QStringList out;
    // Cutting at Hidden keeps columns 0 to 5, so an untouched first row reads "1|||||", its number
    // and five empty cells.
    for (int r = 1; r < grid.Rows(); ++r)
        out << grid.rowData(r).mid(0, Hidden).join(QLatin1Char('|'));
    return out;
}

// One key sequence and the state it must leave. The row counts the heading, so 1 is the first data
// row, and editorText is compared only where editorShown is true.
struct KeyCase {
    const char *name;
    const char *keys;
    QStringList rows;
    int row, col;          // the current cell afterwards
    bool editorShown;
    const char *editorText;
};

// Lets GoogleTest print a case by its name and not as raw bytes.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class EntryGridKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EntryGridKeys, TheKeyboardAloneFillsTheGrid)
{
    const KeyCase &c = GetParam();
    EntryForm form;
    type(form, QString::fromLatin1(c.keys));
    EXPECT_EQ(rows(*form.grid), c.rows);
    EXPECT_EQ(form.entry->Row(), c.row);
    EXPECT_EQ(form.entry->Col(), c.col);
    EXPECT_EQ(form.entry->editorShown(), c.editorShown);
    if (c.editorShown) {
        EXPECT_EQ(form.editor->text(), QString::fromLatin1(c.editorText));
        // The editor sits over the highlighted cell.
        EXPECT_EQ(form.grid->currentRow() + 1, c.row);
        EXPECT_EQ(form.grid->currentColumn(), c.col);
        // Comparing only the centre leaves the editor free to differ a little from the cell in
        // size.
        const QRect cell = form.grid->visualRect(form.grid->model()->index(c.row - 1, c.col));
        EXPECT_TRUE(cell.contains(form.editor->geometry().center()));
        EXPECT_TRUE(form.editor->hasFocus());
    }
}

const QString empty2 = QStringLiteral("2|||||");

// Each sequence starts on a fresh form. In "cbc<Enter>a1-.5 /2<Enter>", the code fills row 1,
// appends row 2 and moves to the quantity, where the loaded 1 is selected. The typed digits
// replace it, while the letter, the hyphen and the blank are dropped, leaving 1.5/2, and the last
// Enter stores that and moves to the remarks. The names become test names, so they must be unique
// and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Sequences, EntryGridKeys,
    ::testing::Values(
        KeyCase{"StartsOnTheFirstCode", "", {QStringLiteral("1|||||")}, 1, Code, true, ""},
        KeyCase{"ACodeFillsTheRowAppendsTheNextAndSkipsToQty", "cbc<Enter>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|"), empty2}, 1, Qty, true, "1"},
        KeyCase{"QtyTakesDigitsPointAndSlashOnly", "cbc<Enter>a1-.5 /2<Enter>",
                {QStringLiteral("1|CBC|ITEM CBC|1.5/2|10|"), empty2}, 1, Remarks, true, ""},
        KeyCase{"EnterOnRemarksGoesToTheNextRowsCode", "cbc<Enter><Enter>no rush<Enter>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|NO RUSH"), empty2}, 2, Code, true, ""},
        KeyCase{"TheApostropheNeverArrives", "cbc<Enter><Enter>o'k<Enter>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|OK"), empty2}, 2, Code, true, ""},
        KeyCase{"AnUnknownCodeChangesNothing", "xyz<Enter>", {QStringLiteral("1|||||")}, 1, Code, true, "XYZ"},
        KeyCase{"ADuplicateCodeEmptiesItsRowButKeepsTheNumber", "cbc<Enter><Enter><Enter>cbc<Enter>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|"), empty2}, 2, Code, true, ""},
        KeyCase{"ACodeAlreadyWhereTheRowsGoIsRefused", "sent<Enter>", {QStringLiteral("1|||||")}, 1, Code, true, ""},
        KeyCase{"EnterOnRemarksOfAnIncompleteLastRowStaysOnIt", "<End><End><Enter>",
                {QStringLiteral("1|||||")}, 1, Code, true, ""},
        KeyCase{"HomeAndEndSkipTheExemptColumns", "cbc<Enter><End><Home><Home>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|"), empty2}, 1, Code, true, "CBC"},
        KeyCase{"UpOnTheFirstRowAndDownOnTheLastStay", "<Up><Down>", {QStringLiteral("1|||||")}, 1, Code, true, ""},
        KeyCase{"UpAndDownKeepTheColumn", "cbc<Enter><Enter><Enter>fbs<Enter><Up>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|"), QStringLiteral("2|FBS|ITEM FBS|1|10|"),
                 QStringLiteral("3|||||")},
                1, Qty, true, "1"},
        KeyCase{"LeftKeepsWhatWasTyped", "cb<Left>a", {QStringLiteral("1|||||")}, 1, Code, true, "CAB"},
        KeyCase{"F3OnTheEmptyLastRowRemovesIt", "cbc<Enter><Enter><Enter><F3>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|")}, 1, Code, true, "CBC"},
        KeyCase{"F3OnTheFirstOfSeveralRowsEmptiesItInPlace", "cbc<Enter><Enter><Enter>fbs<Enter><Up><F3>",
                {QStringLiteral("1|||||"), QStringLiteral("2|FBS|ITEM FBS|1|10|"), QStringLiteral("3|||||")},
                3, Code, true, ""},
        KeyCase{"F3OnTheOnlyRowEmptiesItAndTheEditor", "cbc<F3>", {QStringLiteral("1|||||")}, 1, Code, true, ""},
        KeyCase{"ANewRowAfterF3TakesTheNextNumber", "cbc<Enter><Enter><Enter><F3><Enter>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|"), empty2}, 1, Qty, true, "1"},
        // However the nurse leaves a cell, what she typed goes through the
        // cell's rule first, as Enter sends it.
        KeyCase{"TabEntersTheQuantityAsEnterDoes", "cbc<Enter>5<Tab>",
                {QStringLiteral("1|CBC|ITEM CBC|5|10|"), empty2}, 1, Remarks, true, ""},
        KeyCase{"TabOnACodeLooksItUpAsEnterDoes", "cbc<Tab>", {QStringLiteral("1|CBC|ITEM CBC|1|10|"), empty2}, 1, Qty,
                true, "1"},
        KeyCase{"TabWithNothingTypedMovesOnAsEnterMoves", "cbc<Enter><Tab><Tab>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|"), empty2}, 2, Code, true, ""},
        KeyCase{"TabOnRemarksEntersThemAndGoesToTheNextRowsCode", "cbc<Enter><Enter>no rush<Tab>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|NO RUSH"), empty2}, 2, Code, true, ""},
        KeyCase{"ShiftTabEntersThenGoesBack", "cbc<Enter><Enter>no rush<BackTab>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|NO RUSH"), empty2}, 1, Qty, true, "1"},
        KeyCase{"ShiftTabOnTheFirstCodeStays", "<BackTab>", {QStringLiteral("1|||||")}, 1, Code, true, ""},
        KeyCase{"TabAfterARefusedCodeKeepsWhatSheTyped", "xyz<Tab>", {QStringLiteral("1|||||")}, 1, Code, true,
                "XYZ"},
        KeyCase{"AClickOnAnotherCellEntersTheQuantityFirst", "cbc<Enter>7<Click:1:5>",
                {QStringLiteral("1|CBC|ITEM CBC|7|10|"), empty2}, 1, Remarks, true, ""},
        KeyCase{"AClickOnAnotherRowEntersTheRemarksFirst", "cbc<Enter><Enter>stat<Click:2:1>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|STAT"), empty2}, 2, Code, true, ""},
        KeyCase{"AClickAfterARefusedCodeStaysOnIt", "xyz<Click:1:3>", {QStringLiteral("1|||||")}, 1, Code, true,
                "XYZ"},
        KeyCase{"UpEntersWhatWasTypedThenMoves", "cbc<Enter><Enter><Enter>fbs<Enter>3<Up>",
                {QStringLiteral("1|CBC|ITEM CBC|1|10|"), QStringLiteral("2|FBS|ITEM FBS|3|10|"),
                 QStringLiteral("3|||||")},
                1, Qty, true, "1"}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST(EntryGrid, TheEditorShowsTheHintOfItsColumnAndHidesOverAnExemptOne)
{
    EntryForm form;
    EXPECT_EQ(form.hint->text(), QStringLiteral("Type the code"));
    // Enter lands on the quantity, and End goes from there to the remarks, the last entry column.
    type(form, QStringLiteral("cbc<Enter><End>"));
    EXPECT_EQ(form.hint->text(), QStringLiteral("Type remarks"));

    // A click on an exempt cell leaves the editor hidden and the hint as it was.
    form.grid->setCurrentCell(0, Name);
    EXPECT_FALSE(form.entry->editorShown());
    EXPECT_EQ(form.entry->Col(), Name);
    EXPECT_EQ(form.hint->text(), QStringLiteral("Type remarks"));
    // A click on an open one brings it back over that cell, loaded.
    form.grid->setCurrentCell(0, Code);
    EXPECT_TRUE(form.entry->editorShown());
    EXPECT_EQ(form.editor->text(), QStringLiteral("CBC"));
    // The loaded text is selected, so typing replaces it.
    EXPECT_EQ(form.editor->selectedText(), QStringLiteral("CBC"));
}

TEST(EntryGrid, LeavingACompleteRowAddsOneRowExceptFromTheLastColumn)
{
    EntryForm form;
    // The row is filled while the last column is current, so that the first move below leaves
    // exactly that column.
    form.entry->moveTo(1, Remarks);
    for (int c = Code; c <= Amount; ++c)
        form.grid->setTextMatrix(1, c, QStringLiteral("x"));
    // Leaving the last column adds nothing.
    form.grid->setCurrentCell(0, Code);
    EXPECT_EQ(form.grid->Rows(), 2);
    // Leaving column 1 of the complete row adds exactly one, numbered.
    form.grid->setCurrentCell(0, Qty);
    EXPECT_EQ(form.grid->Rows(), 3);
    EXPECT_EQ(form.grid->TextMatrix(2, 0), QStringLiteral("2"));
    // Rows() includes the heading, so three rows there are two data rows here.
    EXPECT_EQ(form.entry->RowCounter(), 2);
    form.entry->AddRow(1);   // the new last row is empty
    EXPECT_EQ(form.grid->Rows(), 3);
}

// CompleteRow() asks only that the required cells are not empty, so a single blank satisfies it.
// QualifiedRow() wants something other than blanks, and finds it even in the hidden column.
TEST(EntryGrid, RowTestsTellBlanksFromEmptyCells)
{
    EntryForm form;
    EXPECT_FALSE(form.entry->QualifiedRow(1));
    EXPECT_FALSE(form.entry->CompleteRow(1));
    // The last row is incomplete, so nothing is appended.
    form.entry->AddRow(1);
    EXPECT_EQ(form.grid->Rows(), 2);
    for (int c = Code; c <= Amount; ++c)
        form.grid->setTextMatrix(1, c, QStringLiteral(" "));
    EXPECT_TRUE(form.entry->CompleteRow(1));
    EXPECT_FALSE(form.entry->QualifiedRow(1));
    form.grid->setTextMatrix(1, Hidden, QStringLiteral("v"));
    EXPECT_TRUE(form.entry->QualifiedRow(1));
}

TEST(EntryGrid, CheckCodeComparesOtherRowsAboveTheEntryRow)
{
    EntryForm form;
    // Three Enters per code lead from the code to the quantity, to the remarks and on to the next
    // row, so the sequence ends on the code of the empty row 3.
    type(form, QStringLiteral("cbc<Enter><Enter><Enter>fbs<Enter><Enter><Enter>"));
    ASSERT_EQ(form.grid->Rows(), 4);   // CBC, FBS and the entry row, current
    // Written straight into the cell, so the last row holds a code that a comparison could find.
    form.grid->setTextMatrix(3, Code, QStringLiteral("UA"));
    // Blanks around the code are trimmed before comparing, but its case is not changed.
    EXPECT_TRUE(form.entry->Check_Code(QStringLiteral(" CBC ")));
    EXPECT_FALSE(form.entry->Check_Code(QStringLiteral("cbc")));   // case counts
    EXPECT_FALSE(form.entry->Check_Code(QStringLiteral("UA")));    // the last row is never compared
    // With row 2 current, its own FBS is the only match, and a row is not a duplicate of itself.
    form.entry->moveTo(2, Code);
    EXPECT_FALSE(form.entry->Check_Code(QStringLiteral("FBS")));   // nor the current one
}

TEST(EntryGrid, TheExemptTableCountsItsFirstSixPlaces)
{
    EntryForm form;
    // Three of the six places are given, and the other three stay 0, which makes column 0 exempt
    // as well. The longer list below fills all six, so column 0 is no longer exempt.
    form.entry->setExemptColumns({2, 4, 5});
    EXPECT_TRUE(form.entry->ExcemptCol(0));   // unset places hold 0
    EXPECT_FALSE(form.entry->ExcemptCol(3));
    form.entry->setExemptColumns({1, 2, 3, 4, 5, 6, 7});
    EXPECT_FALSE(form.entry->ExcemptCol(0));
    EXPECT_FALSE(form.entry->ExcemptCol(7));   // the seventh place is not looked at
}

} // namespace
