#pragma once

// "CASH Assessment Entry" of the chart (action button 7): the nurse needs
// right "9"; an admission must be under cash basis for the station's
// charges and a visit a cash registration, unless the hospital lets every
// patient be assessed. The assessment window itself is supplied through
// cashAssessmentOpener(); until then nothing opens after the checks.

#include "services/ProgramState.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class ChartContext;
struct ChartExtensions;

namespace orders {

// What the assessment window is opened with.
struct CashAssessmentOpening {
    QList<std::pair<QString, QString>> departments;   // (RevenueID, ItemName), as listed
    QString departmentCode;                           // lblDeptCode: the station
    QString caption;                                  // "Cash Assessment Entry"
    QList<std::pair<QString, QString>> headerBoxes;   // the chart's sixteen boxes, by name
    ChartPatient patient;                             // the chart's patient
};
using CashAssessmentOpener = std::function<void(const CashAssessmentOpening &opening)>;
// Set by the assessment window when it exists. The window empties its
// department list before it takes these.
CashAssessmentOpener &cashAssessmentOpener();

// The checks, then the departments and the header for the window.
void OpenCashAssessment(ChartContext &chart);

// Registers the chart's button 7 (right "9", then OpenCashAssessment).
void registerCashAssessmentCommand(ChartExtensions &chart);

}   // namespace orders
