/*
 * Copies the records of a recordset into the rows of a grid. GridColumns first works out which
 * grid column shows which field for the given recordset, then bindRecordset() turns each field
 * into a position, sizes the grid and writes row by row. Replace sizes all rows before the loop,
 * while Append finds or adds a row for each record. The caller's callbacks run inside the loop,
 * after the cells of their row are written.
 */
#include "platform/ui/GridBinding.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <algorithm>

namespace ui {

int FieldRef::indexIn(const db::Recordset &rs) const
{
    if (m_name.isEmpty())
        return m_position;
    const int index = rs.fieldIndex(m_name);
    // A missing field fails as reading it would (with the recordset's own
    // message); an empty result reads nothing, so it cannot miss anything.
    if (index < 0 && !rs.isEmpty())
        rs.valueAt(0, m_name);
    return index;
}

GridColumns GridColumns::allFields(int firstCol, int maxFields)
{
    GridColumns columns;
    columns.m_allFields = true;
    columns.m_firstCol = firstCol;
    columns.m_maxFields = maxFields;
    return columns;
}

GridColumns &GridColumns::add(int col, const FieldRef &field, CellFormat format)
{
    m_columns.append(GridColumn{col, field, std::move(format)});
    return *this;
}

GridColumns &GridColumns::format(int col, CellFormat format)
{
    m_formats.append({col, std::move(format)});
    return *this;
}

QVector<GridColumn> GridColumns::resolve(const db::Recordset &rs) const
{
    QVector<GridColumn> columns = m_columns;
    if (m_allFields) {
        const int fields = m_maxFields < 0 ? rs.fieldCount() : std::min(rs.fieldCount(), m_maxFields);
        for (int f = 0; f < fields; ++f)
            columns.append(GridColumn{m_firstCol + f, FieldRef(f)});
    }
    // Formats are applied last, once the allFields columns exist, so format() may be called before
    // or after add(). For the same grid column the later call wins.
    for (const auto &[col, format] : m_formats) {
        for (GridColumn &column : columns) {
            if (column.col == col)
                column.format = format;
        }
    }
    return columns;
}

int GridColumns::endCol(const db::Recordset &rs) const
{
    // Without any field to show, the result is still m_firstCol, which keeps the columns in front
    // of it. With allFields(1) and three fields, columns 1 to 3 are bound and the result is 4.
    int end = m_allFields ? m_firstCol : 0;
    for (const GridColumn &column : resolve(rs))
        end = std::max(end, column.col + 1);
    return end;
}

namespace {

struct BoundColumn {
    int col;
    int field;
    CellFormat format;
};

QString cellText(const QVariant &value, const CellFormat &format)
{
    if (db::Recordset::isNullValue(value))
        return QString();
    return format ? format(value) : db::Recordset::toText(value);
}

} // namespace

int bindRecordset(FlexGrid &grid, const db::Recordset &rs, const GridBinding &binding)
{
    // Both objects live until the function returns, so they span every write below and the
    // callbacks too.
    auto hold = grid.holdUpdates();
    const auto batch = grid.batchCells();
    QVector<BoundColumn> columns;
    // Names are looked up once here, not per record, and a missing field throws before any cell of
    // the grid is changed.
    for (const GridColumn &column : binding.columns.resolve(rs))
        columns.append({column.col, column.field.indexIn(rs), column.format});

    if (binding.fitCols)
        grid.setCols(binding.columns.endCol(rs));
    if (binding.captions && grid.FixedRows() == 1) {
        for (const BoundColumn &column : columns)
            grid.setTextMatrix(0, column.col, rs.fieldName(column.field));
    }

    const int first = grid.FixedRows();
    const int records = rs.rowCount();
    if (binding.fill == GridFill::Replace) {
        grid.Clear();
        // With one fixed row, no records and minRows 2, rows is 1 and the grid gets 2: the heading
        // and one blank row.
        const int rows = first + records + (binding.blankRowAfter ? 1 : 0);
        grid.setRows(std::max(binding.minRows, rows));
    }
    for (int r = 0; r < records; ++r) {
        int row = first + r;
        if (binding.fill == GridFill::Append) {
            if (grid.Rows() <= first)
                grid.setRows(first + 1);
            row = first;
            // Tested anew for each record, so keyCol should be a column that every record fills:
            // once the first data row has text there, the next record gets a new row at the end.
            if (!grid.TextMatrix(first, binding.keyCol).isEmpty()) {
                row = grid.Rows();
                grid.setRows(row + 1);
            }
        }
        for (const BoundColumn &column : columns)
            grid.setTextMatrix(row, column.col, cellText(rs.valueAt(r, column.field), column.format));
        if (binding.rowBackColor) {
            const QColor back = binding.rowBackColor(rs, r);
            // An invalid colour leaves the row as it is; fixed columns are not coloured in either
            // case.
            if (back.isValid()) {
                for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
                    grid.setCellColor(row, c, back);
            }
        }
        if (binding.eachRecord)
            binding.eachRecord(r, row);
    }
    return records;
}

} // namespace ui
