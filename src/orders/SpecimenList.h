#pragma once

// The list of an examination's specimens that the remarks dialogs (of an
// order and of a clinical assessment) show when the exam has several: a
// hidden code column and the specimen's description.

#include <QString>

namespace ui {
class FlexGrid;
}

namespace orders {

// Empties the list to its header and one blank row.
void resetSpecimenList(ui::FlexGrid &list);

// Lists the specimens of `examId` in a list just reset; the number listed.
int listSpecimens(ui::FlexGrid &list, const QString &examId);

}   // namespace orders
