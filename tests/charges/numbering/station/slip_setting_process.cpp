// A workstation in a process of its own that sets the next charge-slip
// number again and again, each time a few numbers past the counter it read:
//
//   slip_setting_process <scripts> <data> <count>
//       prints "started", then per setting "stored <n>" or "changed" (the
//       counter moved between reading and storing), then "done". A
//       database failure prints "failed: <message>" and ends with 1.

#include "platform/db/SaveCheck.h"
#include "services/numbering/ChargeSlipSequence.h"

#include "support/WorkstationProcess.h"

#include <QThread>

int main(int argc, char **argv)
{
    const testsupport::WorkstationProcess process{"usage: slip_setting_process <scripts> <data> <count>", [](int n) { return n == 4; }};
    return testsupport::runWorkstation(argc, argv, process, [](clsCurrentUser &user, const QStringList &args, QTextStream &out) {
        db::Connection &connection = user.sqlconnection();
        const int count = args.at(3).toInt();
        for (int i = 0; i < count; ++i) {
            const qint64 shown = numbering::counterValue(connection, numbering::SlipCounter::Chargeslip);
            // The user reads the number, thinks, types one a little further on.
            QThread::msleep(5);
            try {
                const auto result = numbering::storeNextChargeSlip(connection, QString::number(shown + 3), shown);
                if (result.kind == numbering::SequenceResult::Kind::Found)
                    out << "stored " << result.number << Qt::endl;
            } catch (const db::ChangedMeanwhile &) {
                out << "changed" << Qt::endl;
            }
        }
    });
}
