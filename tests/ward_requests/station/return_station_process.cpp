// A workstation in a process of its own that posts returned items:
//
//   return_station_process <scripts> <data> <user> <count>
//       opens the data folder, prints "started", then <count> times posts
//       one returned ampoule of 10002 (slip C950D of 400101) as the return
//       window's posting does; prints each credit memo as "memo <number>",
//       then "done". A failure prints "failed: <message>" and ends with 1.

#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "ward_requests/ReturnPosting.h"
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
        QTextStream(stderr) << "usage: return_station_process <scripts> <data> <user> <count>\n";
        return 2;
    }
    try {
        db::Connection::setSynchronousCommits(false);
        clsCurrentUser user;
        user.attach(db::Connection::openEmbedded(args.at(2), args.at(1)), args.at(3));
        user.sqlconnection().setCommandTimeout(60);
        session().CurrentUser = &user;
        session().DepartmentCode = QStringLiteral("DR");
        clsDrug drug;
        drug.setConnection(&user.sqlconnection());
        out << "started" << Qt::endl;

        wardrequests::ReturnContext context;
        context.hospNum = QStringLiteral("400001");
        context.idNum = QStringLiteral("400101");
        context.userCode = args.at(3);
        context.station = QStringLiteral("DR");
        const wardrequests::ReturnLine line{QStringLiteral("C950D"), QStringLiteral("10002"), QStringLiteral("AMPULE"),
                                            QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("40"),
                                            QStringLiteral("130")};
        const int count = args.at(4).toInt();
        for (int i = 0; i < count; ++i) {
            context.serverDate = QDateTime::currentDateTime();
            out << "memo " << wardrequests::postReturns(user.sqlconnection(), drug, {line}, context) << Qt::endl;
        }
        session().CurrentUser = nullptr;
        out << "done" << Qt::endl;
        return 0;
    } catch (const std::exception &e) {
        out << "failed: " << e.what() << Qt::endl;
        return 1;
    }
}
