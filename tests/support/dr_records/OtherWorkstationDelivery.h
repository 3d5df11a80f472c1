#pragma once

// The delivery another workstation saves for a posting of the demo hospital,
// as its delivery window would hand it to the save: a normal delivery of one
// girl, with `remarks` to tell it by. Header-only: the workstation program
// of the race test uses it too.

#include "dr_records/DeliveryRecord.h"

#include <QDateTime>
#include <QVariant>

namespace testsupport {

struct DeliveryPostingOfDemo {
    QString hospNum;
    QString lastName;
    dr_records::DeliveryPosting posting;
};

// 600001 ALPHA's normal delivery DR600011A (admission 600011), not yet recorded.
inline DeliveryPostingOfDemo alphasPosting()
{
    return {QStringLiteral("600001"), QStringLiteral("ALPHA"),
            {QStringLiteral("600011"), QStringLiteral("DR600011A"), QStringLiteral("DR001")}};
}

inline dr_records::DeliverySave otherWorkstationsDelivery(const DeliveryPostingOfDemo &demo,
                                                          const dr_records::DeliveryAsRead &asRead,
                                                          const QString &user, const QString &remarks)
{
    const QDateTime delivered(QDate(2023, 6, 15), QTime(13, 40));
    const QVariant number = asRead.number > 0 ? QVariant(asRead.number) : QVariant(QString(QLatin1String("")));
    const QString none = QLatin1String("");
    dr_records::DeliverySave save;
    save.posting = demo.posting;
    save.motherLastName = demo.lastName;
    save.asRead = asRead;
    save.arguments = {demo.hospNum, demo.posting.idNum, QStringLiteral("32"), QStringLiteral("DR-01"), delivered, number,
                      none, QVariant(), delivered.addSecs(-1800), delivered.addSecs(600), none,
                      QStringLiteral("2"), none, QStringLiteral("1"), QStringLiteral("1"),   // normal, single, term
                      none, none, none, none, remarks, user,
                      none, none, none, none, none, none, none, none, none, none,   // no staff
                      none, none, none, demo.posting.refNum, demo.posting.procedureId};
    QStringList cells(16);
    cells[0] = QStringLiteral("Baby #1");
    cells[1] = QStringLiteral("Female");
    cells[14] = QStringLiteral("Spontaneous");
    cells[15] = remarks;
    save.babies = {{cells, 1}};
    save.user = user;
    return save;
}

} // namespace testsupport
