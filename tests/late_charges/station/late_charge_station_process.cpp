// A workstation in a process of its own that saves late charges:
//
//   late_charge_station_process <scripts> <data> <station> <count>
//       opens the data folder, prints "started", then <count> times saves
//       one late charge (a service of 700101) as the window's save does;
//       prints each slip number as "slip <number>", then "done". A database
//       failure prints "failed: <message>" and ends with 1.

#include "late_charges/LateChargeSave.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeLookups.h"
#include "wider/clsDrug.h"

#include "support/WorkstationProcess.h"

int main(int argc, char **argv)
{
    const testsupport::WorkstationProcess process{"usage: late_charge_station_process <scripts> <data> <station> <count>", [](int n) { return n == 5; }};
    return testsupport::runWorkstation(argc, argv, process, [](clsCurrentUser &user, const QStringList &args, QTextStream &out) {
        clsDrug drug;
        drug.setConnection(&user.sqlconnection());
        charging::ChargeLookups lookups;
        charging::ChargeEntryGrid grid(lookups);
        grid.setOptions(charging::ChargeEntryGrid::Options::lateCharges());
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
    });
}
