#pragma once

// Shows a recordset in a FlexGrid: one grid row per record, each bound grid
// column filled from a field (by name or by position), optionally through a
// format. Every list window fills its grid through here.
//
//   // Two named fields into columns 1 and 2; a blank row when nothing came.
//   ui::bindRecordset(*grid, rs, {.columns = {{1, "CODE"}, {2, "OR STAFF"}}, .minRows = 2});
//   // As a bound grid shows a result: every field from column 1 on, headed by its name.
//   ui::bindRecordset(*grid, rs, {.columns = ui::GridColumns::allFields(1), .captions = true, .fitCols = true});

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <initializer_list>

namespace db { class Recordset; }

namespace ui {

class FlexGrid;

// The text a value shows as. A Null value always shows as empty text and
// never reaches the format.
using CellFormat = std::function<QString(const QVariant &value)>;

// A field of the recordset: by name ("CODE") or by position (0 is the first).
class FieldRef {
public:
    FieldRef(int position) : m_position(position) {}
    FieldRef(const QString &name) : m_name(name) {}
    FieldRef(const char *name) : m_name(QString::fromLatin1(name)) {}

    // The field's position in `rs`; a name it lacks throws db::DbError, as
    // reading such a field does.
    int indexIn(const db::Recordset &rs) const;

private:
    QString m_name;
    int m_position = -1;
};

// One grid column and the field it shows.
struct GridColumn {
    int col;
    FieldRef field;
    CellFormat format = {};   // none: the value's text
};

// The grid columns a binding fills: a list of columns, or every field of
// the recordset in its order from a first grid column on.
class GridColumns {
public:
    GridColumns() = default;
    GridColumns(std::initializer_list<GridColumn> columns) : m_columns(columns) {}

    // Every field in its order, the first in grid column `firstCol`; at most
    // `maxFields` of them (-1: all).
    static GridColumns allFields(int firstCol, int maxFields = -1);

    GridColumns &add(int col, const FieldRef &field, CellFormat format = {});
    // The format of grid column `col` (also for a column allFields binds).
    GridColumns &format(int col, CellFormat format);

    // The columns bound for `rs`, and one past the last of them.
    QVector<GridColumn> resolve(const db::Recordset &rs) const;
    int endCol(const db::Recordset &rs) const;

private:
    QVector<GridColumn> m_columns;
    QVector<std::pair<int, CellFormat>> m_formats;
    bool m_allFields = false;
    int m_firstCol = 0;
    int m_maxFields = -1;
};

// Where the records go.
enum class GridFill {
    // They become the grid's data rows: its data cells are emptied first.
    Replace,
    // Below the rows the grid holds; the first data row is used while its
    // `keyCol` is blank (a list whose first row is still the empty one).
    Append,
};

struct GridBinding {
    GridColumns columns;
    GridFill fill = GridFill::Replace;
    int minRows = 0;              // Replace: Rows() at least this (2: one blank row when nothing came)
    bool blankRowAfter = false;   // Replace: a blank row follows the records (an entry grid's new row)
    int keyCol = 1;               // Append: see GridFill::Append
    bool captions = false;        // the bound fields' names head their columns (row 0)
    bool fitCols = false;         // Cols() ends with the last bound column
    // The background of a record's row, its cells from column FixedCols()
    // on, given as the row is written (an invalid colour leaves it as it is).
    std::function<QColor(const db::Recordset &rs, int record)> rowBackColor = {};
    // After each record is written: its number from 0 and its grid row (a
    // progress meter, an icon).
    std::function<void(int record, int gridRow)> eachRecord = {};
};

// Fills `grid` from `rs` as `binding` says; returns the number of records shown.
int bindRecordset(FlexGrid &grid, const db::Recordset &rs, const GridBinding &binding);

} // namespace ui
