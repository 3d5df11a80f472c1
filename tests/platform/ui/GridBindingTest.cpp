/*
 * Binds small in-memory results to a grid and reads the cells back to see which field landed
 * where. Row 0 of the grid holds the captions, so record 0 belongs in row 1 and a full replacement
 * by three records leaves four rows. The tests go through the two fill modes, replacing and
 * appending, and through the options that shape them: bound columns, captions, minimum rows, value
 * formats and row colours. Several tests bind the same grid repeatedly, so their later
 * expectations depend on what the earlier calls left there.
 */
#include "platform/ui/GridBinding.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using ui::FlexGrid;
using ui::GridColumns;

namespace {

// Three staff rows, the middle one with a Null name.
db::Recordset staff()
{
    // DEPT holds numbers rather than texts, so the tests also cover the conversion to cell text.
    return db::Recordset({QStringLiteral("CODE"), QStringLiteral("OR STAFF"), QStringLiteral("DEPT")},
                         {{QStringLiteral("N601"), QStringLiteral("RAMOS ,TERESA"), 82},
                          {QStringLiteral("N602"), QVariant(), 82},
                          {QStringLiteral("N603"), QStringLiteral("SALAZAR ,MARK"), 82}});
}

db::Recordset noRows()
{
    // The same fields without a record, which is a different case from a default Recordset that
    // has no fields at all.
    return db::Recordset({QStringLiteral("CODE"), QStringLiteral("OR STAFF"), QStringLiteral("DEPT")}, {});
}

std::unique_ptr<FlexGrid> grid(const QStringList &captions)
{
    auto g = std::make_unique<FlexGrid>();
    g->setHeaders(captions);
    // The caption row and one blank data row: the state in which appending has to reuse row 1.
    g->setRows(2);
    return g;
}

QStringList column(const FlexGrid &g, int col)
{
    QStringList texts;
    // Starts below the captions, so a grid with only its caption row gives an empty list.
    for (int r = 1; r < g.Rows(); ++r)
        texts << g.TextMatrix(r, col);
    return texts;
}

} // namespace

TEST(GridBinding, NamedAndNumberedFieldsFillTheirColumnsAndNullReadsEmpty)
{
    auto g = grid({QString(), QStringLiteral("CODE  #"), QStringLiteral("Name"), QStringLiteral("Dept")});
    // A column may name its field or give its number, counted from 0: {2, 1} puts field 1, OR
    // STAFF, in grid column 2. The result is the number of records, not of grid rows.
    const int shown = ui::bindRecordset(*g, staff(), {.columns = {{1, "CODE"}, {2, 1}, {3, "dept"}}});
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(column(*g, 1), (QStringList{"N601", "N602", "N603"}));
    EXPECT_EQ(column(*g, 2), (QStringList{"RAMOS ,TERESA", "", "SALAZAR ,MARK"}));
    EXPECT_EQ(column(*g, 3), (QStringList{"82", "82", "82"}));   // found whatever its case
    EXPECT_EQ(column(*g, 0), (QStringList{"", "", ""}));
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("CODE  #"));   // captions stay without `captions`
}

TEST(GridBinding, ReplaceEmptiesWhatTheGridHeldAndKeepsAMinimumOfRows)
{
    auto g = grid({QString(), QStringLiteral("Code"), QStringLiteral("Name")});
    g->setRows(6);
    // Old text is put in every column, so that cells the new binding does not mention can be seen
    // to be emptied.
    for (int r = 1; r < 6; ++r)
        g->setRowData(r, {QStringLiteral("x"), QStringLiteral("old"), QStringLiteral("old")});

    ui::bindRecordset(*g, staff(), {.columns = {{1, "CODE"}}});
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(column(*g, 2), (QStringList{"", "", ""}));   // an unbound column is emptied too
    EXPECT_EQ(column(*g, 0), (QStringList{"", "", ""}));

    // Both row counts include the caption row: three records need 3 + 1 = 4 rows, so a minimum of
    // 2 changes nothing, and an entry row makes it 5.
    struct Case {
        const char *name;
        db::Recordset rs;
        int minRows;
        bool blankRowAfter;
        int rows;
    };
    const Case cases[] = {
        {"nothing, no minimum", noRows(), 0, false, 1},
        {"nothing, one blank row", noRows(), 2, false, 2},
        {"three, minimum below", staff(), 2, false, 4},
        {"three and an entry row", staff(), 0, true, 5},
        {"nothing but the entry row", noRows(), 0, true, 2},
    };
    for (const Case &c : cases) {
        // The same grid is used for every case, so it has to shrink as well as grow, for example
        // from 5 rows to 2 at the end.
        ui::bindRecordset(*g, c.rs, {.columns = {{1, "CODE"}}, .minRows = c.minRows, .blankRowAfter = c.blankRowAfter});
        EXPECT_EQ(g->Rows(), c.rows) << c.name;
        if (g->Rows() > 1) {
            // The last row has an empty code exactly when there are no records or when a blank row
            // follows them.
            EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 1).isEmpty(), c.rs.isEmpty() || c.blankRowAfter) << c.name;
        }
    }
}

TEST(GridBinding, AllFieldsFollowTheFirstColumnWithTheirNamesAsCaptions)
{
    auto g = grid({QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                   QStringLiteral("E")});
    // Field 0 goes to column 1, so three fields need 1 + 3 = 4 columns, and fitCols cuts the grid
    // from 6 to that. Column 0 lies before the first bound one and keeps its own empty caption.
    ui::bindRecordset(*g, staff(), {.columns = GridColumns::allFields(1), .captions = true, .fitCols = true});
    EXPECT_EQ(g->Cols(), 4);
    EXPECT_EQ(g->headers(), (QStringList{"", "CODE", "OR STAFF", "DEPT"}));
    EXPECT_EQ(column(*g, 3), (QStringList{"82", "82", "82"}));

    // At most two fields, from column 0; the grid keeps its width without fitCols.
    auto h = grid({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // The limit of two leaves column 2 unbound: its caption C stays, but its cells are emptied
    // like those of any replaced row.
    ui::bindRecordset(*h, staff(), {.columns = GridColumns::allFields(0, 2), .captions = true});
    EXPECT_EQ(h->headers(), (QStringList{"CODE", "OR STAFF", "C"}));
    EXPECT_EQ(column(*h, 2), (QStringList{"", "", ""}));

    // A result without fields fits the grid to the first column.
    ui::bindRecordset(*g, db::Recordset(), {.columns = GridColumns::allFields(1), .fitCols = true});
    EXPECT_EQ(g->Cols(), 1);
}

TEST(GridBinding, FormatsSeeValuesButNeverNull)
{
    auto g = grid({QString(), QStringLiteral("Name"), QStringLiteral("Code")});
    // Counts the calls, because the cell texts alone would not show whether the formatter was run
    // on a Null.
    int calls = 0;
    const auto upper = [&calls](const QVariant &value) {
        ++calls;
        return value.toString().toUpper();
    };
    db::Recordset rs({QStringLiteral("Name"), QStringLiteral("Code")},
                     {{QStringLiteral("ramos"), QStringLiteral("a")}, {QVariant(), QStringLiteral("b")}});
    // The 2 given to format() is a grid column, here the one holding Code, not a field number.
    // Both codes have a value, so there are two calls.
    ui::bindRecordset(*g, rs, {.columns = GridColumns::allFields(1).format(2, upper)});
    EXPECT_EQ(column(*g, 1), (QStringList{"ramos", ""}));
    EXPECT_EQ(column(*g, 2), (QStringList{"A", "B"}));
    EXPECT_EQ(calls, 2);

    // The second Name is Null and skips the formatter, so the count rises by one only, from 2 to
    // 3.
    ui::bindRecordset(*g, rs, {.columns = {{1, "Name", upper}}});
    EXPECT_EQ(column(*g, 1), (QStringList{"RAMOS", ""}));
    EXPECT_EQ(calls, 3);
}

TEST(GridBinding, AppendUsesTheBlankFirstRowThenAddsBelow)
{
    auto g = grid({QString(), QStringLiteral("Code"), QStringLiteral("Name")});
    std::vector<std::pair<int, int>> written;
    // Notes each pair of record number and grid row: records count from 0 and rows from 1, as long
    // as the blank first row is taken.
    const auto record = [&written](int r, int row) { written.emplace_back(r, row); };

    ui::bindRecordset(*g, staff(), {.columns = {{1, "CODE"}, {2, "OR STAFF"}}, .fill = ui::GridFill::Append,
                                    .eachRecord = record});
    EXPECT_EQ(column(*g, 1), (QStringList{"N601", "N602", "N603"}));
    EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));

    // A second result goes below the first.
    ui::bindRecordset(*g, staff(), {.columns = {{1, "CODE"}}, .fill = ui::GridFill::Append});
    // Four rows stood before, so the three new records take rows 4 to 6. No blank row is looked
    // for at the end, and the names already in column 2 stay although this binding leaves that
    // column out.
    EXPECT_EQ(g->Rows(), 7);
    EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral("N601"));
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("SALAZAR ,MARK"));

    // The key column says whether row 1 is still the blank one; a grid
    // without a data row gets one; nothing to append leaves the grid alone.
    auto h = grid({QString(), QStringLiteral("Code"), QStringLiteral("Name")});
    // Only the captions remain. Appending an empty result must not add a data row on the way.
    h->setRows(1);
    ui::bindRecordset(*h, noRows(), {.columns = {{1, "CODE"}}, .fill = ui::GridFill::Append});
    EXPECT_EQ(h->Rows(), 1);
    // Column 1 is not bound and stays empty, so the key column is set to the one that does get
    // text.
    ui::bindRecordset(*h, staff(), {.columns = {{2, "OR STAFF"}}, .fill = ui::GridFill::Append, .keyCol = 2});
    EXPECT_EQ(column(*h, 2), (QStringList{"RAMOS ,TERESA", "", "SALAZAR ,MARK"}));
}

TEST(GridBinding, AMissingFieldFailsAsReadingItWould)
{
    auto g = grid({QString(), QStringLiteral("Code")});
    // The field name is looked up when a record is read, so a wrong name shows only with a result
    // that has rows.
    EXPECT_THROW(ui::bindRecordset(*g, staff(), {.columns = {{1, "NOSUCH"}}}), db::DbError);
    // An empty result reads no field, so it cannot miss one.
    EXPECT_EQ(ui::bindRecordset(*g, noRows(), {.columns = {{1, "NOSUCH"}}, .minRows = 2}), 0);
    EXPECT_EQ(g->Rows(), 2);
}

// A row's colour is given as it is written: its cells from the fixed column
// on, blank cells too; a record without a colour keeps the grid's.
TEST(GridBinding, RowColoursComeWithTheirRecords)
{
    auto g = grid({QString(), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Dept")});
    // Column 0 becomes a fixed column, which the row colour leaves alone.
    g->setFixedCols(1);
    const QColor red(255, 128, 128);
    // Field 1 is OR STAFF. An invalid QColor stands for no colour, which is what the middle record
    // with its Null name returns.
    const auto byName = [&red](const db::Recordset &rs, int record) {
        return db::Recordset::isNullValue(rs.valueAt(record, 1)) ? QColor() : red;
    };
    ui::bindRecordset(*g, staff(), {.columns = {{1, "CODE"}, {2, "OR STAFF"}}, .rowBackColor = byName});
    const QColor base = g->palette().color(QPalette::Base);
    // One inner list for each data row, hence the r - 1 below. Column 3 is bound to nothing and
    // still expects red in rows 1 and 3.
    const std::vector<std::vector<QColor>> expected = {
        {base, red, red, red}, {base, base, base, base}, {base, red, red, red}};
    for (int r = 1; r < g->Rows(); ++r) {
        for (int c = 0; c < g->Cols(); ++c)
            EXPECT_EQ(g->cellBackColor(r, c), expected[r - 1][c]) << "row " << r << ", column " << c;
    }

    // Written again without colours, the rows are plain.
    ui::bindRecordset(*g, staff(), {.columns = {{1, "CODE"}}});
    EXPECT_EQ(g->cellBackColor(1, 3), base);
}
