#pragma once

// One row of the chart's order list (the grid mshflexOrders) and the list's
// own operations. Rows are found by department and code together, so the
// same code of two departments never stands for the other; a removed last
// row is blanked in every column and an added row has every column written,
// so nothing of an earlier row survives into a new one.

#include <QPointer>
#include <QString>
#include <QStringList>

namespace ui { class FlexGrid; }

namespace orders {

// The grid's columns (0 is the unnamed fixed column).
enum OrderColumn : int {
    ColDept = 1, ColCode, ColDescription, ColQty, ColAmount, ColSection, ColStat, ColRemarks,
    ColList, ColString, ColIndex, ColSpecimen, ColTransplant, ColDialysis,
    ColAMPickUp, ColPortable, ColReason,
    OrderColumnCount
};

struct OrderLine {
    QString dept, code, description, qty, amount, section, stat, remarks;
    QString list, string, index;        // the list entry the row came from (empty from the popup)
    QString specimen, transplant, dialysis, amPickUp, portable, reason;

    QStringList cells() const;          // columns 0 to 17
    static OrderLine fromCells(const QStringList &cells);
};

// The order list on its grid: row 0 the header, data rows from 1, and always
// at least one (blank) data row.
class OrderList {
public:
    explicit OrderList(ui::FlexGrid &grid);
    ~OrderList();
    OrderList(const OrderList &) = delete;
    OrderList &operator=(const OrderList &) = delete;

    // Empty, with its header and widths. The widths follow the grid's
    // width, and the columns up to REMARKS stay within it.
    void layOut(bool showAmount);
    bool isEmpty() const;               // row 1's DEPT is empty
    QList<OrderLine> lines() const;     // the data rows, empty list when isEmpty()

    int find(const QString &dept, const QString &code) const;   // grid row, or -1
    bool contains(const QString &dept, const QString &code) const { return find(dept, code) > 0; }
    void add(const OrderLine &line);
    // Removes a data row and answers what it held.
    OrderLine removeRow(int row);

private:
    void setWidths();

    ui::FlexGrid &m_grid;
    bool m_showAmount = false;
    bool m_laidOut = false;
    QPointer<QObject> m_resizeWatch;
};

}   // namespace orders
