// A workstation in a process of its own that posts returned items:
//
//   return_station_process <scripts> <data> <user> <count> [transcription]
//       opens the data folder, prints "started", then <count> times posts
//       one returned ampoule of 10002 (slip C950D of 400101) as the return
//       window's posting does and prints each credit memo as "memo <number>"
//       (with "transcription": saves one transcribed order of 400101 and
//       prints its number as "memo <number>"), then "done". A failure
//       prints "failed: <message>" and ends with 1.

#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "ward_requests/ReturnPosting.h"
#include "ward_requests/TranscriptionSave.h"
#include "wider/CurrentUser.h"
#include "wider/clsDrug.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() != 5 && args.size() != 6) {
        QTextStream(stderr) << "usage: return_station_process <scripts> <data> <user> <count> [transcription]\n";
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
        const bool transcription = args.size() == 6;
        wardrequests::TranscriptionContext notes;
        notes.hospNum = QStringLiteral("400001");
        notes.idNum = QStringLiteral("400101");
        notes.userCode = args.at(3);
        const wardrequests::TranscriptionRow order{QStringLiteral("10001"), QStringLiteral("OXYTOCIN"), QStringLiteral("OD"),
                                                   QStringLiteral("1"), QStringLiteral("155"), QString(), QStringLiteral("0")};
        for (int i = 0; i < count; ++i) {
            context.serverDate = notes.serverDate = QDateTime::currentDateTime();
            out << "memo "
                << (transcription ? wardrequests::saveTranscriptionNotes(user.sqlconnection(), {order}, notes)
                                  : wardrequests::postReturns(user.sqlconnection(), drug, {line}, context))
                << Qt::endl;
        }
        session().CurrentUser = nullptr;
        out << "done" << Qt::endl;
        return 0;
    } catch (const std::exception &e) {
        out << "failed: " << e.what() << Qt::endl;
        return 1;
    }
}
