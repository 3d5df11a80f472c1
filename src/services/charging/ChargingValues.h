#pragma once

// Program-wide values of charge entry, kept for the whole run: what the
// mark-up, oxygen-reading and stat questions leave for their caller, and the
// values the charge-entry window keeps between its showings. One instance;
// resetProgramState() puts them back.

#include "services/charging/Decimal.h"

#include <QString>

namespace charging {

struct ChargingValues {
    // Left by the mark-up dialog: the chosen mark-up (0: none) and, with the
    // station's own mark-up table, its operation (1 multiply by 1 + value,
    // 2 add the value, 0 none).
    Decimal MarkUpValue;
    int MarkUpOperation = 0;

    // The PSI consumed by the last saved oxygen reading (0: none saved).
    int PSIReadingQuantity = 0;

    // The last answer to "Is it Stat/Holiday?": "Y" or "N".
    QString StatHolidayAnswer;

    // True once the current save has taken its charge-slip number.
    bool SlipNumberTaken = false;

    // The charge-entry window's own values: the doctors'-meal setting it read
    // when it loaded, and the last meal amount and remarks confirmed.
    bool DoctorsMealSetting = false;
    Decimal MealAmount;
    QString MealRemarks;

    // Left by the specimen picker: the specimen chosen for a package's
    // laboratory item ("" none).
    QString PackageSpecimenID;
};

ChargingValues &chargingValues();
void resetChargingValues();

} // namespace charging
