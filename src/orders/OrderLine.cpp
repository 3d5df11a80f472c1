/*
 * Holds the chart's orders as text in the grid itself, with no second copy, and converts each row
 * to and from an OrderLine by column position. An empty list is one blank data row, and adding,
 * removing, finding and reading all go by that convention. Call layOut before the list is used: it
 * builds the header and the blank row and lets the column widths follow the grid from then on.
 */
#include "orders/OrderLine.h"

#include "platform/ui/FlexGrid.h"

#include <QResizeEvent>

#include <cmath>
#include <functional>

namespace orders {

// The order must match OrderColumn exactly; the leading empty string fills the fixed column 0.
QStringList OrderLine::cells() const
{
    return {QString(), dept, code, description, qty, amount, section, stat, remarks,
            list, string, index, specimen, transplant, dialysis, amPickUp, portable, reason};
}

// The braces fill OrderLine in its declaration order, so a new member needs its place here, in
// cells() and in OrderColumn alike. A row with too few cells gives empty strings for the rest.
OrderLine OrderLine::fromCells(const QStringList &c)
{
    const auto at = [&](int col) { return c.value(col); };
    return {at(ColDept), at(ColCode), at(ColDescription), at(ColQty), at(ColAmount), at(ColSection),
            at(ColStat), at(ColRemarks), at(ColList), at(ColString), at(ColIndex), at(ColSpecimen),
            at(ColTransplant), at(ColDialysis), at(ColAMPickUp), at(ColPortable), at(ColReason)};
}

namespace {

// Runs `changed` whenever the grid's viewport changes width (not when a
// scroll bar below it comes or goes).
class ViewportResize : public QObject {
public:
    ViewportResize(ui::FlexGrid &grid, std::function<void()> changed)
        : QObject(&grid), m_changed(std::move(changed))
    {
        // The grid owns this object as its parent, while the events watched are those of its
        // viewport.
        grid.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            if (resize->size().width() != resize->oldSize().width())
                m_changed();
        }
        // The event is passed on, so the viewport still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

} // namespace

// The callback holds a bare pointer to this list, so the watcher must not outlive it. Resizes
// before layOut are ignored by setWidths.
OrderList::OrderList(ui::FlexGrid &grid)
    : m_grid(grid), m_resizeWatch(new ViewportResize(grid, [this] { setWidths(); }))
{
}

OrderList::~OrderList()
{
    // If the grid went first it has already destroyed the watcher, the QPointer is null and the
    // delete does nothing.
    delete m_resizeWatch.data();
}

void OrderList::layOut(bool showAmount)
{
    m_grid.Clear();
    m_grid.setCols(OrderColumnCount);
    m_grid.setFixedRows(1);
    m_grid.setRows(2);
    m_grid.setHeaders({QStringLiteral(" "), QStringLiteral("DEPT"), QStringLiteral("CODE"),
                       QStringLiteral("DESCRIPTION"), QStringLiteral("QTY"), QStringLiteral("AMOUNT"),
                       QStringLiteral("SECTION"), QStringLiteral("STAT"), QStringLiteral("REMARKS"),
                       QStringLiteral("LIST"), QStringLiteral("STRING"), QStringLiteral("INDEX"),
                       QStringLiteral("SPECIMEN"), QStringLiteral("TRANSPLANT"), QStringLiteral("DIALYSIS"),
                       QString(), QString(), QString()});
    for (int col : {ColDept, ColCode, ColDescription, ColQty, ColAmount, ColSection, ColRemarks})
        m_grid.setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    m_showAmount = showAmount;
    // Must be set before setWidths, which returns at once without it.
    m_laidOut = true;
    setWidths();
}

void OrderList::setWidths()
{
    if (!m_laidOut)
        return;
    const bool showAmount = m_showAmount;
    // W/13 in single precision, rounded half to even as the layout always was.
    const float w = float(m_grid.width() * 15) / 13.0f;
    // With a grid 650 pixels wide, w is 650 * 15 / 13 = 750, so DEPT gets 1250 twips and REMARKS
    // 3750. Halves go to the even number: 1250.5 becomes 1250.
    const auto twips = [&](float extra) { return int(std::nearbyint(w + extra)); };
    m_grid.setColWidthTwips(0, 1);
    m_grid.setColWidthTwips(ColDescription, m_grid.ColWidthTwips(0) + 4000);
    for (int col : {ColDept, ColCode, ColQty, ColSection, ColStat})
        m_grid.setColWidthTwips(col, twips(500));
    m_grid.setColWidthTwips(ColAmount, showAmount ? twips(500) : 0);
    m_grid.setColWidthTwips(ColRemarks, twips(3000));
    for (int col = ColList; col < OrderColumnCount; ++col)
        m_grid.setColHidden(col, true);
    m_grid.setColHidden(ColAmount, !showAmount);
    // The narrow columns give up what a wide grid makes them take beyond
    // their texts, so that REMARKS stays in sight.
    m_grid.narrowToViewport({ColDept, ColCode, ColQty, ColAmount, ColSection, ColStat});
}

bool OrderList::isEmpty() const
{
    // Only row 1 is looked at, so the first order must have a department; without one the list
    // reads as empty and the next add writes over it.
    return m_grid.Rows() < 2 || m_grid.TextMatrix(1, ColDept).isEmpty();
}

QList<OrderLine> OrderList::lines() const
{
    QList<OrderLine> result;
    if (isEmpty())
        return result;
    for (int row = 1; row < m_grid.Rows(); ++row)
        result.append(OrderLine::fromCells(m_grid.rowData(row)));
    return result;
}

int OrderList::find(const QString &dept, const QString &code) const
{
    if (isEmpty())
        return -1;
    for (int row = 1; row < m_grid.Rows(); ++row)
        if (m_grid.TextMatrix(row, ColDept).trimmed() == dept.trimmed()
            && m_grid.TextMatrix(row, ColCode).trimmed() == code.trimmed())
            return row;
    return -1;
}

void OrderList::add(const OrderLine &line)
{
    // The blank row is reused for the first order: Rows stays 2 and row 1 is written. The second
    // order raises Rows to 3 and goes into row 2.
    if (!isEmpty())
        m_grid.setRows(m_grid.Rows() + 1);
    m_grid.setRowData(m_grid.Rows() - 1, line.cells());
}

OrderLine OrderList::removeRow(int row)
{
    if (row < 1 || row >= m_grid.Rows() || isEmpty())
        return {};
    const OrderLine removed = OrderLine::fromCells(m_grid.rowData(row));
    // The last data row is blanked instead of removed, which keeps the one row that isEmpty and
    // add rely on. Otherwise the rows below move up, and row numbers found earlier no longer hold.
    if (m_grid.Rows() == 2)
        m_grid.setRowData(1, OrderLine{}.cells());
    else
        m_grid.RemoveItem(row);
    return removed;
}

}   // namespace orders
