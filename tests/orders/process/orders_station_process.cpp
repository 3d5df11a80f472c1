// A workstation that sends examination requests, in a process of its own.
//
//   orders_station_process <scripts> <data> <tag> <count>
//       opens the data folder, prints "started", then sends <count> requests,
//       each in a transaction of its own, printing every request number it
//       was given on a line of its own; prints "done" at the end.
//   orders_station_process <scripts> <data> retire <code>
//       opens the data folder and takes the laboratory exam <code> out of
//       use (its catalogue row inactive), as another workstation may.
//   A database failure prints "failed: <message>" and ends with 1.

#include "support/WorkstationProcess.h"

int main(int argc, char **argv)
{
    const testsupport::WorkstationProcess process{"usage: orders_station_process <scripts> <data> <tag>|retire <count>|<code>",
                                                  [](int n) { return n == 5; }};
    return testsupport::runWorkstation(argc, argv, process, [](clsCurrentUser &user, const QStringList &args, QTextStream &out) {
        db::Connection &conn = user.sqlconnection();
        if (args.at(3) == QLatin1String("retire")) {
            conn.execute(QStringLiteral("UPDATE STATION..LaboratoryExams SET Status = 'I' WHERE Code = ?"), {args.at(4)});
            return;
        }
        const int requests = args.at(4).toInt();
        for (int i = 0; i < requests; ++i) {
            db::Transaction send(conn);
            const QString code = QStringLiteral("%1-%2").arg(args.at(3)).arg(i);
            const db::Recordset rs = conn.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                {QStringLiteral("900001"), QStringLiteral("900101"), QStringLiteral("I"), code, QStringLiteral("100"),
                 QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("HEM"), QStringLiteral("03/15/2024 02:05:09 PM"),
                 QStringLiteral("LB"), QStringLiteral("D001"), QStringLiteral(" "), args.at(3), QString(), code,
                 QStringLiteral("DR"), QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("WB"), QStringLiteral("0"),
                 QStringLiteral("0"), 0, QStringLiteral("DOCTOR"), 0, QString()});
            send.commit();
            out << rs.text(QStringLiteral("RequestNum")) << Qt::endl;
        }
    });
}
