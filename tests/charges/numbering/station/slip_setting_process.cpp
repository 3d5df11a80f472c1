// A workstation in a process of its own that sets the next charge-slip
// number again and again, each time a few numbers past the counter it read:
//
//   slip_setting_process <scripts> <data> <count>
//       prints "started", then per setting "stored <n>" or "changed" (the
//       counter moved between reading and storing), then "done". A
//       database failure prints "failed: <message>" and ends with 1.

#include "platform/db/Connection.h"
#include "services/numbering/ChargeSlipSequence.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: slip_setting_process <scripts> <data> <count>\n";
        return 2;
    }
    try {
        db::Connection::setSynchronousCommits(false);
        auto connection = db::Connection::openEmbedded(args.at(2), args.at(1));
        connection->setCommandTimeout(60);
        out << "started" << Qt::endl;
        const int count = args.at(3).toInt();
        for (int i = 0; i < count; ++i) {
            const qint64 shown = numbering::counterValue(*connection, numbering::SlipCounter::Chargeslip);
            // The user reads the number, thinks, types one a little further on.
            QThread::msleep(5);
            const auto result = numbering::storeNextChargeSlip(*connection, QString::number(shown + 3), shown);
            if (result.kind == numbering::SequenceResult::Kind::Found)
                out << "stored " << result.number << Qt::endl;
            else
                out << "changed" << Qt::endl;
        }
        out << "done" << Qt::endl;
        return 0;
    } catch (const db::DbError &e) {
        out << "failed: " << e.message() << Qt::endl;
        return 1;
    }
}
