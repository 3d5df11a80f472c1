/*
 * Remembers one grid row together with the texts it held when picked, and answers with that row
 * only while both still match. Click and Enter handlers set the pick through take() or
 * takeAtKey(); model signals and cursor moves clear it through forget(). An event filter on the
 * grid and its viewport records whether a click or key preceded the cursor's position, which
 * takeAtKey() depends on.
 */
#include "platform/ui/RowPick.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

RowPick::RowPick(FlexGrid &grid)
    : QObject(&grid)
    , m_grid(grid)
{
    QAbstractItemModel *model = grid.model();
    const auto reloaded = [this] { onReloaded(); };
    connect(model, &QAbstractItemModel::modelReset, this, reloaded);
    connect(model, &QAbstractItemModel::rowsInserted, this, reloaded);
    connect(model, &QAbstractItemModel::rowsRemoved, this, reloaded);
    connect(model, &QAbstractItemModel::rowsMoved, this, reloaded);
    connect(model, &QAbstractItemModel::layoutChanged, this, reloaded);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) { onCellsChanged(from.row(), to.row()); });
    connect(&grid, &FlexGrid::RowColChange, this, &RowPick::onCursorMoved);
    grid.installEventFilter(this);
    m_viewport = grid.viewport();
    m_viewport->installEventFilter(this);
}

RowPick &RowPick::of(FlexGrid &grid)
{
    if (auto *pick = grid.findChild<RowPick *>(QString(), Qt::FindDirectChildrenOnly))
        return *pick;
    // The constructor makes the grid the parent, so the grid deletes this object and the next call
    // finds it among the direct children.
    return *new RowPick(grid);
}

int RowPick::pickedRow(const FlexGrid &grid)
{
    const auto *pick = grid.findChild<RowPick *>(QString(), Qt::FindDirectChildrenOnly);
    return pick ? pick->row() : 0;
}

bool RowPick::take()
{
    const int row = m_grid.Row();
    if (m_grid.MouseRow() == 0 && m_grid.FixedRows() == 1) {
        // A click on a column heading chooses no row.
        forget();
        return false;
    }
    if (!m_grid.isDataRow(row) || m_grid.RowHidden(row)) {
        forget();
        return false;
    }
    // Only the step from no pick to a pick is announced: going straight from row 3 to row 5 emits
    // nothing.
    const bool was = m_row > 0;
    m_row = row;
    m_texts = m_grid.rowData(row);
    if (!was)
        emit changed(true);
    return true;
}

bool RowPick::takeAtKey()
{
    if (!m_cursorByNurse) {
        forget();
        return false;
    }
    return take();
}

void RowPick::forget()
{
    if (m_row == 0)
        return;
    // Cleared before the signal, so a slot that asks row() already gets 0.
    m_row = 0;
    m_texts.clear();
    emit changed(false);
}

int RowPick::row() const
{
    // Checked afresh at each call. A stale pick answers 0 here while m_row stays set and
    // changed(false) is not emitted.
    if (m_row == 0 || !m_grid.isDataRow(m_row) || m_grid.RowHidden(m_row) || m_grid.rowData(m_row) != m_texts)
        return 0;
    return m_row;
}

bool RowPick::orRefuse(const QString &what) const
{
    if (has())
        return true;
    prompts::information(QStringLiteral("Please click the ") + what + QStringLiteral(" first."));
    return false;
}

void RowPick::onCursorMoved()
{
    if (m_row != 0 && m_grid.Row() != m_row)
        forget();
}

void RowPick::onReloaded()
{
    // Reset even when nothing is picked, where forget() returns early; otherwise Enter could take
    // the row a load left current.
    m_cursorByNurse = false;
    forget();
}

bool RowPick::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the grid moves its cursor: the move that follows is hers.
    // Compared with the viewport kept at the start: events still come while
    // the grid is being destroyed, when it can no longer be asked.
    if (watched == m_viewport && event->type() == QEvent::MouseButtonPress) {
        // A click on the list's empty space moves nothing.
        if (m_grid.indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid())
            m_cursorByNurse = true;
    } else if (watched == &m_grid && event->type() == QEvent::KeyPress) {
        if (movesInAList(static_cast<QKeyEvent *>(event)->key()))
            m_cursorByNurse = true;
    }
    // The base returns false, so the grid still handles the event itself.
    return QObject::eventFilter(watched, event);
}

void RowPick::onCellsChanged(int firstTableRow, int lastTableRow)
{
    if (m_row == 0)
        return;
    // The model's signal counts table rows and m_row is a grid row, so it is converted before
    // comparing. A change to table rows 2 to 4 leaves a pick at table row 5 alone.
    const int picked = m_grid.tableRow(m_row);
    if (picked >= firstTableRow && picked <= lastTableRow && m_grid.rowData(m_row) != m_texts)
        forget();   // rewritten in place: another record now
}

} // namespace ui
