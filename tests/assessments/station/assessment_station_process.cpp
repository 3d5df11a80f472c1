// A workstation in a process of its own that saves assessments numbered on
// the charge slips' own counter (the walk-in form):
//
//   assessment_station_process <scripts> <data> <count>
//       opens the data folder, prints "started", then <count> times saves
//       one assessment row as the windows' save does; prints each number as
//       "slip <number>", then "done". A database failure prints
//       "failed: <message>" and ends with 1.

#include "assessments/CashAssessmentSave.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeLookups.h"
#include "services/numbering/AssessmentNumbering.h"

#include "support/WorkstationProcess.h"

int main(int argc, char **argv)
{
    const testsupport::WorkstationProcess process{"usage: assessment_station_process <scripts> <data> <count>", [](int n) { return n == 4; }};
    return testsupport::runWorkstation(argc, argv, process, [](clsCurrentUser &user, const QStringList &args, QTextStream &out) {
        charging::ChargeLookups lookups;
        charging::ChargeEntryGrid grid(lookups);
        grid.setOptions(charging::ChargeEntryGrid::Options::cashAssessment());
        assessments::AssessmentContext context;
        context.HospNum = QStringLiteral("CASH");
        context.IDNum = QStringLiteral("CASH");
        context.PatientName = QStringLiteral("WALK-IN");
        context.UserCode = QStringLiteral("N001");
        context.form = numbering::walkInAssessmentForm();
        const int count = args.at(3).toInt();
        for (int i = 0; i < count; ++i) {
            grid.FormatEntryGrid();
            const char *cells[] = {"", "OR", "OR002", "RECOVERY ROOM", "1", "500", "500"};
            for (int c = 1; c < 7; ++c)
                grid.setTextMatrix(1, c, QLatin1String(cells[c]));
            context.ServerDate = QDateTime::currentDateTime();
            out << "slip " << assessments::saveAssessmentRows(user.sqlconnection(), grid, context) << Qt::endl;
        }
    });
}
