#pragma once

// The fixed-width text of one examination in the chart's and the pickers'
// check-box lists. The pickers and the chart's order page that add
// examinations cut it back by position, so the layout is fixed: description
// in 1-50, department code from 51, the laboratory's section in 53-55, the
// code right-aligned in the last four.

#include <QString>
#include <QVariant>

namespace orders {

// `department` is "LB" (then `sectionCode` is used) or another two-letter
// code. A Null description reads as one blank.
QString catalogueItem(const QVariant &description, const QString &department, const QString &code,
                      const QVariant &sectionCode = {});

// An item of the other-department list: the name, 100 blanks, the code.
QString otherDepartmentItem(const QVariant &itemName, const QVariant &revenueId);

}   // namespace orders
