// A workstation in a process of its own that saves assessments numbered on
// the charge slips' own counter (the walk-in form):
//
//   assessment_station_process <scripts> <data> <count>
//       opens the data folder, prints "started", then <count> times saves
//       one assessment row as the windows' save does; prints each number as
//       "slip <number>", then "done". A database failure prints
//       "failed: <message>" and ends with 1.

#include "assessments/CashAssessmentSave.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeLookups.h"
#include "services/numbering/AssessmentNumbering.h"
#include "wider/CurrentUser.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: assessment_station_process <scripts> <data> <count>\n";
        return 2;
    }
    try {
        db::Connection::setSynchronousCommits(false);
        clsCurrentUser user;
        user.attach(db::Connection::openEmbedded(args.at(2), args.at(1)), QStringLiteral("N001"));
        user.sqlconnection().setCommandTimeout(60);
        session().CurrentUser = &user;
        session().DepartmentCode = QStringLiteral("DR");
        charging::ChargeLookups lookups;
        charging::ChargeEntryGrid grid(lookups);
        grid.setOptions(charging::ChargeEntryGrid::Options::cashAssessment());
        out << "started" << Qt::endl;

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
        session().CurrentUser = nullptr;
        out << "done" << Qt::endl;
        return 0;
    } catch (const db::DbError &e) {
        out << "failed: " << e.message() << Qt::endl;
        return 1;
    }
}
