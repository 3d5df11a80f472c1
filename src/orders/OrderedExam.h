#pragma once

// The order row of an exam ticked in a list (the chart's lists and the
// department pickers), from the list item and the answers the remarks
// dialog has just left; and the answers of orders taken off the list, which
// the dialog offers again when the same exam is ordered anew.

#include "orders/OrderLine.h"

#include <QHash>
#include <QList>

#include <optional>

namespace orders {

// Department, code, description (the item's first 45 characters), quantity
// 1, the dialog's priority, remarks, AM pick-up and reason, the specimen and
// the patient's tags, and the list entry it came from. The caller prices it
// and adds what its list adds besides (section, portable machine).
OrderLine orderedExam(const QString &itemText, const QString &dept, const QString &code, const QString &listName, int index);

// What the nurse answered in the remarks dialog for one exam.
struct EarlierRemarks {
    bool stat = false;
    QString remarks;
    QString reason;
    bool amPickUp = false;
    bool portable = false;
};

// The answers of the orders a room change took off the list (their prices
// were the old room's), by department and code: ordering one of those exams
// again opens its remarks with them. Never a price.
class AnsweredBefore {
public:
    void keep(const QList<OrderLine> &lines);
    void clear() { m_byExam.clear(); }
    bool isEmpty() const { return m_byExam.isEmpty(); }
    std::optional<EarlierRemarks> of(const QString &dept, const QString &code) const;

private:
    QHash<QString, EarlierRemarks> m_byExam;
};

}   // namespace orders
