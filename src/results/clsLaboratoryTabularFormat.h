#pragma once

// The laboratory results of one admission or visit as a table of
// examinations by date: a title row per laboratory section, one row per
// examination (a profile's lines each count as one) with its normal values,
// one column per calendar day from the first result's day, each cell the
// examination's results of that day ("first, second" when there are
// several), and the examination's code in the last, hidden column (for its
// graph). Empty date columns are hidden.

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

namespace ui { class FlexGrid; }

class clsLaboratoryTabularFormat {
public:
    // The admission or visit number (IDNum) whose results are laid out.
    QString AdmissionNumber;

    // What the table is made of: the days the results span and every
    // result line, as read by readResults().
    struct Results {
        int maxcol = 0;
        QDate startDate;
        db::Recordset lines;
        bool hasLines() const { return !lines.isEmpty(); }
    };

    // Rebuilds `grid` from STATION..sp_Nurse_GetPatient_LabResult_MaxCol and
    // STATION..sp_Nurse_GetPatient_LabResult_NormalValues. What fails reaches
    // the caller with the grid as far as it was built.
    void Load_Results(ui::FlexGrid &grid);
    // The two steps of Load_Results: the statements (a failure or a missing
    // field is thrown here, the grid untouched), then the table laid out in
    // `grid`, which reads nothing.
    Results readResults() const;
    static void layOut(ui::FlexGrid &grid, const Results &results);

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
