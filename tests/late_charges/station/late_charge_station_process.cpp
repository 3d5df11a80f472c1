// A workstation in a process of its own that saves late charges:
//
//   late_charge_station_process <scripts> <data> <station> <count>
//       opens the data folder, prints "started", then <count> times saves
//       one late charge (a service of 700101) as the window's save does;
//       prints each slip number as "slip <number>", then "done". A database
//       failure prints "failed: <message>" and ends with 1.

#include "late_charges/LateChargeSave.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeLookups.h"
#include "wider/CurrentUser.h"
#include "wider/clsDrug.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: late_charge_station_process <scripts> <data> <station> <count>\n";
        return 2;
    }
    try {
        db::Connection::setSynchronousCommits(false);
        clsCurrentUser user;
        user.attach(db::Connection::openEmbedded(args.at(2), args.at(1)), QStringLiteral("N001"));
        user.sqlconnection().setCommandTimeout(60);
        session().CurrentUser = &user;
        session().DepartmentCode = QStringLiteral("DR");
        clsDrug drug;
        drug.setConnection(&user.sqlconnection());
        charging::ChargeLookups lookups;
        charging::ChargeEntryGrid grid(lookups);
        grid.setOptions(charging::ChargeEntryGrid::Options::lateCharges());
        out << "started" << Qt::endl;

        charging::PostingContext context =
            latecharges::lateChargeContext(QStringLiteral("700001"), QStringLiteral("700101"), QStringLiteral("R-A"));
        context.UserCode = args.at(3);
        const int count = args.at(4).toInt();
        for (int i = 0; i < count; ++i) {
            grid.FormatEntryGrid();
            const char *cells[] = {"", "OR", "OR002", "RECOVERY ROOM", "1", "500", "500"};
            for (int c = 1; c < 7; ++c)
                grid.setTextMatrix(1, c, QLatin1String(cells[c]));
            context.ServerDate = QDateTime::currentDateTime();
            out << "slip " << latecharges::postLateCharges(user.sqlconnection(), drug, grid, context).slipNumber << Qt::endl;
        }
        session().CurrentUser = nullptr;
        out << "done" << Qt::endl;
        return 0;
    } catch (const db::DbError &e) {
        out << "failed: " << e.message() << Qt::endl;
        return 1;
    }
}
