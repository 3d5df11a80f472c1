/*
 * Turns a tick in a department's examination list into a row of the chart's order list, and an
 * untick into that row's removal. A tick travels from the list's itemChanged signal to list_Click,
 * which cuts the department and code out of the item's text, runs the checks, asks for remarks and
 * adds the row through the host. Ticks set by the program can raise the same signal, so setItems
 * and setTicked hold m_changingTicks up to keep list_Click out.
 */
#include "orders/DepartmentPicker.h"

#include "chart/ChartContext.h"
#include "orders/ExamList.h"
#include "orders/ExamPrice.h"
#include "orders/OrderedExam.h"
#include "orders/frmRemarks.h"
#include "services/checks/RequestChecks.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace orders {

// The spec and the host are kept as references, so both must outlive the picker.
DepartmentPicker::DepartmentPicker(const PickerSpec &spec, OrderEntryHost &host, QWidget *parent)
    : StationDialog(parent), m_spec(spec), m_host(host)
{
    setObjectName(QString::fromLatin1(spec.window));
    setWindowTitle(QString::fromLatin1(spec.caption));
    list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(spec.list));
    list->sortItems();
    list->setSortingEnabled(true);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    list->setFont(fixed);
    // With a code of up to four characters an item is 57 long: 50 of description, 2 of department,
    // a blank and 4 of code.
    list->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(60, QLatin1Char('M'))));
    departmentBox = new QLineEdit(this);
    departmentBox->setObjectName(QString::fromLatin1(spec.departmentBox));
    departmentBox->hide();
    cmdExit = new QPushButton(QString::fromLatin1(spec.buttonCaption), this);
    cmdExit->setObjectName(QString::fromLatin1(spec.button));
    cmdExit->setAutoDefault(false);
    connect(cmdExit, &QPushButton::clicked, this, &DepartmentPicker::cmdExit_Click);
    connect(list, &QListWidget::itemChanged, this, &DepartmentPicker::list_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);
    resize(sizeHint().width(), 360);
}

void DepartmentPicker::setItems(const QStringList &items)
{
    const QScopedValueRollback quiet(m_changingTicks, true);
    fillUnticked(*list, items);
}

void DepartmentPicker::setTicked(QListWidgetItem &item, bool ticked)
{
    // The rollback restores the earlier value rather than false, so a call made while the flag is
    // already up does not lower it.
    const QScopedValueRollback quiet(m_changingTicks, true);
    item.setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void DepartmentPicker::untick(int index, const QString &text)
{
    QListWidgetItem *item = list->item(index);
    // The index may no longer fit once the list has been refilled, so the text decides: another
    // item at that place, or none, leads to a search by text, and a text not found changes
    // nothing.
    if (!item || item->text() != text) {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        item = found.isEmpty() ? nullptr : found.first();
    }
    if (item)
        setTicked(*item, false);
}

void DepartmentPicker::list_Click(QListWidgetItem *item)
{
    if (m_changingTicks || !item)
        return;
    // Any failure is reported and ends the click; the program goes on.
    guarded([&] {
        const QString text = item->text();
        const QString dept = text.mid(50, 2).trimmed();
        // Index 52 is the blank after the department, so the code starts at 53: "CT" followed by a
        // blank and "  12" gives "12".
        const QString code = text.mid(53, 4).trimmed();
        OrderList &orders = m_host.orders();
        if (item->checkState() != Qt::Checked) {
            const int row = orders.find(dept, code);
            if (row > 0)
                orders.removeRow(row);
            return;
        }
        const ChartHeader header = m_host.chartHeader();
        const QString checkedCode = text.right(4).trimmed();
        // A pending exam skips the second check. Either refusal takes the tick back through
        // setTicked, so the untick branch above does not run.
        if (IsExamPending(header.txtId, checkedCode, dept) || CheckExamProcessedToday(header.txtId, checkedCode, dept)) {
            setTicked(*item, false);
            return;
        }
        if (orders.contains(dept, code))
            return;   // already ordered: the tick stands for that row
        frmRemarks &dialog = m_host.remarksDialog();
        dialog.DeptID = dept;
        dialog.ExamID.clear();
        dialog.PatientID = header.txtId;
        dialog.lblSpecimen[1]->setEnabled(false);
        dialog.cmdSpecimen->setEnabled(false);
        if (!dialog.ask()) {
            // A cancelled dialog orders nothing, so the exam is not ticked.
            setTicked(*item, false);
            return;
        }
        OrderLine line = orderedExam(text, dept, code, list->objectName(), list->row(item));
        if (m_spec.rateFStatement)
            line.amount = pricePickedExam(dept, code, m_host.chartPatient(), header.txtRoom,
                                          QString::fromLatin1(m_spec.rateFStatement));
        else
            line.stat.clear();   // audiometry is neither priced nor STAT
        orders.add(line);
    });
}

void DepartmentPicker::cmdExit_Click()
{
    m_host.untickOtherDepartment(departmentBox->text());
    // Escape arrives here through reject() and so also ends as Accepted; the result does not tell
    // the two apart.
    done(QDialog::Accepted);   // hidden, not closed: its ticks stay for the next showing
}

}   // namespace orders
