// A workstation in a process of its own that posts charge slips:
//
//   slip_station_process <scripts> <data> <station> <count>
//       opens the data folder, prints "started", then <count> times takes a
//       charge-slip number and writes a bill line under it in one
//       transaction; prints each number as "slip <number>", then "done".
//       A number passed over because a bill line already carries it prints
//       "skipped <number>". A database failure prints "failed: <message>"
//       and ends with 1.

#include "platform/db/Connection.h"
#include "services/checks/SlipNumbers.h"
#include "services/numbering/SlipNumbering.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: slip_station_process <scripts> <data> <station> <count>\n";
        return 2;
    }
    try {
        db::Connection::setSynchronousCommits(false);
        auto connection = db::Connection::openEmbedded(args.at(2), args.at(1));
        connection->setCommandTimeout(60);
        out << "started" << Qt::endl;
        const numbering::SlipForm form = numbering::chargeSlipForm(QString(), false, QString(), false);
        const int count = args.at(4).toInt();
        for (int i = 0; i < count; ++i) {
            db::Transaction save(*connection);
            const QString number = numbering::takeNumber(*connection, form, [&](const QString &candidate) {
                const bool used = IsRefNumUsed(*connection, candidate);
                if (used)
                    out << "skipped " << candidate << Qt::endl;
                return used;
            });
            connection->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, StationID)"
                                               " VALUES ('700101', ?, ?)"),
                                {number, args.at(3)});
            save.commit();
            out << "slip " << number << Qt::endl;
        }
        out << "done" << Qt::endl;
        return 0;
    } catch (const db::DbError &e) {
        out << "failed: " << e.message() << Qt::endl;
        return 1;
    }
}
