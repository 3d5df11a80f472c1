#pragma once

// The laboratory results of one admission or visit as a table of
// examinations by date: a title row per laboratory section, one row per
// examination (a profile's lines each count as one) with its normal values,
// one column per calendar day from the first result's day, each cell the
// examination's results of that day ("first, second" when there are
// several), and the examination's code in the last, hidden column (for its
// graph). Empty date columns are hidden.

#include <QString>

namespace ui { class FlexGrid; }

class clsLaboratoryTabularFormat {
public:
    // The admission or visit number (IDNum) whose results are laid out.
    QString AdmissionNumber;

    // Rebuilds `grid` from STATION..sp_Nurse_GetPatient_LabResult_MaxCol and
    // STATION..sp_Nurse_GetPatient_LabResult_NormalValues. What fails reaches
    // the caller with the grid as far as it was built.
    void Load_Results(ui::FlexGrid &grid);

    // The table's heading of column 0.
    static QString examinationHeading() { return QStringLiteral("             EXAMINATION"); }
    // The light red of the table's cells.
    static constexpr unsigned cellColour = 12632319;
};

namespace results {

// The program's one instance, made on first use; released when the main
// window unloads (releaseLabTabularFormat), the next use makes a new one.
clsLaboratoryTabularFormat &LabTabularFormat();
void releaseLabTabularFormat();

} // namespace results
