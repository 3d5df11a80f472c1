#pragma once

// The delivery-room records as the rest of the program reaches them: the
// commands of the main window and the values the record windows share.

#include <QString>

#include <functional>

namespace dr_records {

// "Labor Data Entry": the labor window for the chosen patient; refused with
// "Please select patient." when none is chosen.
void OpenLaborDataEntry();
// The labor alert button: the list of mothers in labor.
void OpenMothersInLabor();
// "&Delivery List Entry" (mode 0) and "&Clinical Operations" (mode 1): the
// patient index, looking up `hospNum` first.
void OpenPatientIndex(int mode, const QString &hospNum);
// The labor alert's poll: true while any mother is in labor.
bool IsAnyMotherInLabor();

// Opens the operating chart of a posted procedure modally (mode 1 of the
// patient index): OpenOperatingChart unless replaced (tests); while empty
// nothing opens.
using OperatingChartOpener =
    std::function<void(const QString &procedureId, const QString &procedureName, const QString &refNum)>;
OperatingChartOpener &operatingChartOpener();

} // namespace dr_records
