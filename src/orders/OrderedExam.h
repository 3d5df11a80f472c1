#pragma once

// The order row of an exam ticked in a list (the chart's lists and the
// department pickers), from the list item and the answers the remarks
// dialog has just left; and those answers as the nurse gave them.

#include "orders/OrderLine.h"
#include "platform/ui/KeptEntries.h"

namespace orders {

// Department, code, description (the item's first 45 characters), quantity
// 1, the dialog's priority, remarks, AM pick-up and reason, the specimen and
// the patient's tags, and the list entry it came from. The caller prices it
// and adds what its list adds besides (section, portable machine).
OrderLine orderedExam(const QString &itemText, const QString &dept, const QString &code, const QString &listName, int index);

// What the nurse answered in the remarks dialog for an order, named by its
// exam as the order list shows it ("COMPLETE BLOOD COUNT: Stat, Remarks:
// STAT FASTING"): kept within her reach when a room change takes the list
// off, to be answered again as the exams are ordered anew.
ui::TypedEntry answersOf(const OrderLine &line);

}   // namespace orders
