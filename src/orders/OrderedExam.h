#pragma once

// The order row of an exam ticked in a list (the chart's lists and the
// department pickers), from the list item and the answers the remarks
// dialog has just left.

#include "orders/OrderLine.h"

namespace orders {

// Department, code, description (the item's first 45 characters), quantity
// 1, the dialog's priority, remarks, AM pick-up and reason, the specimen and
// the patient's tags, and the list entry it came from. The caller prices it
// and adds what its list adds besides (section, portable machine).
OrderLine orderedExam(const QString &itemText, const QString &dept, const QString &code, const QString &listName, int index);

}   // namespace orders
