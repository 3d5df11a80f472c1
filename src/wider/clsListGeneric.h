#pragma once

#include "wider/clsDrugPicker.h"

// Generic-name drug picker of the wider system (ProgID
// "GenericDrugPicker.clsListGeneric"), held in `DrugList` when the hospital
// uses the generic drug list.
class clsListGeneric : public clsDrugPicker {
    Q_OBJECT
public:
    using clsDrugPicker::clsDrugPicker;
};
