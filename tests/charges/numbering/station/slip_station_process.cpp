// A workstation in a process of its own that posts charge slips:
//
//   slip_station_process <scripts> <data> <station> <count>
//       opens the data folder, prints "started", then <count> times takes a
//       charge-slip number and writes a bill line under it in one
//       transaction; prints each number as "slip <number>", then "done".
//       A number passed over because a bill line already carries it prints
//       "skipped <number>". A database failure prints "failed: <message>"
//       and ends with 1.

#include "services/checks/SlipNumbers.h"
#include "services/numbering/SlipNumbering.h"

#include "support/WorkstationProcess.h"

int main(int argc, char **argv)
{
    const testsupport::WorkstationProcess process{"usage: slip_station_process <scripts> <data> <station> <count>", [](int n) { return n == 5; }};
    return testsupport::runWorkstation(argc, argv, process, [](clsCurrentUser &user, const QStringList &args, QTextStream &out) {
        db::Connection &connection = user.sqlconnection();
        const numbering::SlipForm form = numbering::chargeSlipForm(QString(), false, QString(), false);
        const int count = args.at(4).toInt();
        for (int i = 0; i < count; ++i) {
            db::Transaction save(connection);
            const QString number = numbering::takeNumber(connection, form, [&](const QString &candidate) {
                const bool used = IsRefNumUsed(connection, candidate);
                if (used)
                    out << "skipped " << candidate << Qt::endl;
                return used;
            });
            connection.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, StationID)"
                                              " VALUES ('700101', ?, ?)"),
                               {number, args.at(3)});
            save.commit();
            out << "slip " << number << Qt::endl;
        }
    });
}
