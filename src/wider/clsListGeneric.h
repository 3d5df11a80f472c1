#pragma once

#include "wider/clsDrugPicker.h"

// Generic-name drug picker of the wider system (ProgID
// "GenericDrugPicker.clsListGeneric"), held in `DrugList` when the hospital
// uses the generic drug list.
class clsListGeneric : public clsDrugPicker {
    Q_OBJECT
public:
    using clsDrugPicker::clsDrugPicker;

    // `DrugList.ShowList`: a modal list of the pharmacy's active generic
    // names (INVENTORY..tbInvGenericName: code, generic name,
    // classification) filtered by `searchText` (the cell editor's text). The
    // picked generic's code, "" when the list is closed without a pick.
    // `showAll` is passed False by the station and not used here.
    QString ShowList(const QString &searchText, bool showAll);
};
