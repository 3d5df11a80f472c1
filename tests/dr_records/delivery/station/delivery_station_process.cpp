// A workstation in a process of its own whose delivery window read 600001
// ALPHA's posting DR600011A as not yet recorded, and saves its delivery:
//
//   delivery_station_process <scripts> <data> <user>
//       prints "started", then "saved <delivery number>", or "changed:
//       <message>" when another workstation saved the posting's delivery
//       first (nothing stored), then "done". A database failure prints
//       "failed: <message>" and ends with 1.

#include "support/WorkstationProcess.h"
#include "support/dr_records/OtherWorkstationDelivery.h"

#include "dr_records/DeliveryRecord.h"
#include "platform/db/SaveCheck.h"

int main(int argc, char **argv)
{
    testsupport::WorkstationProcess process{"usage: delivery_station_process <scripts> <data> <user>",
                                            [](int n) { return n == 4; }};
    process.userCode = [](const QStringList &args) { return args.at(3); };
    return testsupport::runWorkstation(argc, argv, process, [](clsCurrentUser &user, const QStringList &args, QTextStream &out) {
        const dr_records::DeliverySave save = testsupport::otherWorkstationsDelivery(
            testsupport::alphasPosting(), {}, args.at(3), QStringLiteral("by ") + args.at(3));
        try {
            const qint64 number = dr_records::saveDelivery(user.sqlconnection(), save);
            out << "saved " << number << Qt::endl;
        } catch (const db::ChangedMeanwhile &e) {
            out << "changed: " << e.message() << Qt::endl;
        }
    });
}
