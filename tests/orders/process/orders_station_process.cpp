// A workstation that sends examination requests, in a process of its own.
//
//   orders_station_process <data> <scripts> <tag> <count>
//       opens the data folder, prints "started", then sends <count> requests,
//       each in a transaction of its own, printing every request number it
//       was given on a line of its own; prints "done" at the end.
//   orders_station_process <data> <scripts> retire <code>
//       opens the data folder and takes the laboratory exam <code> out of
//       use (its catalogue row inactive), as another workstation may.

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    QTextStream out(stdout);
    try {
        auto conn = db::Connection::openEmbedded(args.at(1), args.at(2));
        out << "started\n" << Qt::flush;
        if (args.at(3) == QLatin1String("retire")) {
            conn->execute(QStringLiteral("UPDATE STATION..LaboratoryExams SET Status = 'I' WHERE Code = ?"), {args.at(4)});
            out << "done\n" << Qt::flush;
            return 0;
        }
        const int requests = args.at(4).toInt();
        for (int i = 0; i < requests; ++i) {
            db::Transaction send(*conn);
            const QString code = QStringLiteral("%1-%2").arg(args.at(3)).arg(i);
            const db::Recordset rs = conn->call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                {QStringLiteral("900001"), QStringLiteral("900101"), QStringLiteral("I"), code, QStringLiteral("100"),
                 QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("HEM"), QStringLiteral("03/15/2024 02:05:09 PM"),
                 QStringLiteral("LB"), QStringLiteral("D001"), QStringLiteral(" "), args.at(3), QString(), code,
                 QStringLiteral("DR"), QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("WB"), QStringLiteral("0"),
                 QStringLiteral("0"), 0, QStringLiteral("DOCTOR"), 0, QString()});
            send.commit();
            out << rs.text(QStringLiteral("RequestNum")) << '\n' << Qt::flush;
        }
        out << "done\n" << Qt::flush;
    } catch (const std::exception &e) {
        QTextStream(stderr) << e.what() << '\n';
        return 1;
    }
    return 0;
}
