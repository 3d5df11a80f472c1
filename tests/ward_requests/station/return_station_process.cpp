// A workstation in a process of its own that posts returned items:
//
//   return_station_process <scripts> <data> <user> <count> [transcription | mixed]
//       opens the data folder, prints "started", then <count> times posts
//       one returned ampoule of 10002 (slip C950D of 400101) as the return
//       window's posting does and prints each credit memo as "memo <number>"
//       (with "transcription": saves one transcribed order of 400101 and
//       prints its number as "memo <number>"; with "mixed": posts credit
//       memos and adjustments by turns, each only into the station's file as
//       NoDirectReturnSupplies does), then "done". Each posting takes
//       the quantity held as the window's pick reads it; one that finds
//       another workstation's return came first reads it again and posts
//       again, as the nurse would, and says so ("raced"). A failure prints
//       "failed: <message>" and ends with 1.

#include "platform/db/SaveCheck.h"
#include "ward_requests/ReturnPosting.h"
#include "ward_requests/TranscriptionSave.h"
#include "wider/clsDrug.h"

#include "support/WorkstationProcess.h"

int main(int argc, char **argv)
{
    const testsupport::WorkstationProcess process{
        "usage: return_station_process <scripts> <data> <user> <count> [transcription | mixed]",
        [](int n) { return n == 5 || n == 6; }, [](const QStringList &args) { return args.at(3); }};
    return testsupport::runWorkstation(argc, argv, process, [](clsCurrentUser &user, const QStringList &args, QTextStream &out) {
        clsDrug drug;
        drug.setConnection(&user.sqlconnection());
        wardrequests::ReturnContext context;
        context.hospNum = QStringLiteral("400001");
        context.idNum = QStringLiteral("400101");
        context.userCode = args.at(3);
        context.station = QStringLiteral("DR");
        wardrequests::ReturnLine line{QStringLiteral("C950D"), QStringLiteral("10002"), QStringLiteral("AMPULE"),
                                      QString(), QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("130")};
        const auto post = [&] {
            for (;;) {
                line.issued = QString::number(
                    wardrequests::quantityHeld(user.sqlconnection(), context.idNum, line.chargeSlip, line.code), 'g', 15);
                try {
                    return wardrequests::postReturns(user.sqlconnection(), drug, {line}, context);
                } catch (const db::ChangedMeanwhile &) {
                    out << "raced" << Qt::endl;
                }
            }
        };
        const int count = args.at(4).toInt();
        const bool transcription = args.size() == 6 && args.at(5) == QLatin1String("transcription");
        const bool mixed = args.size() == 6 && args.at(5) == QLatin1String("mixed");
        context.noDirectReturn = mixed;
        wardrequests::TranscriptionContext notes;
        notes.hospNum = QStringLiteral("400001");
        notes.idNum = QStringLiteral("400101");
        notes.userCode = args.at(3);
        const wardrequests::TranscriptionRow order{QStringLiteral("10001"), QStringLiteral("OXYTOCIN"), QStringLiteral("OD"),
                                                   QStringLiteral("1"), QStringLiteral("155"), QString(), QStringLiteral("0")};
        for (int i = 0; i < count; ++i) {
            context.serverDate = notes.serverDate = QDateTime::currentDateTime();
            context.adjustment = mixed && i % 2 == 1;
            // The number first: a posting that raced says so on a line of its own.
            const QString number = transcription ? wardrequests::saveTranscriptionNotes(user.sqlconnection(), {order}, notes)
                                                 : post();
            out << "memo " << number << Qt::endl;
        }
    });
}
