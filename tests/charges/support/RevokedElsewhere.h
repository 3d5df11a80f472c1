#pragma once

// Another workstation (a connection of its own on the test's data folder,
// with a drug component of its own) revokes one of DELA ROSA's charges
// (400101 of hospital number 400001, room DR-01).

#include "support/TestSupport.h"

#include "platform/db/Connection.h"
#include "services/charging/ChargeRevocation.h"
#include "wider/clsDrug.h"

#include <QDateTime>

#include <memory>

namespace chargetest {

inline void revokedElsewhere(const testsupport::TestDatabase &database, const charging::PostedCharge &charge,
                             const QString &user, const QString &remarks = {})
{
    const std::unique_ptr<db::Connection> other = database.open();
    clsDrug drug;
    drug.setConnection(other.get());
    charging::RevocationContext context;
    context.HospNum = QStringLiteral("400001");
    context.IDNum = QStringLiteral("400101");
    context.RoomID = QStringLiteral("DR-01");
    context.PatientType = QStringLiteral("I");
    context.UserCode = user;
    context.Remarks = remarks;
    context.StationCode = QStringLiteral("DR");
    context.ServerDate = QDateTime::currentDateTime();
    charging::revokeCharge(*other, drug, charge, context);
}

} // namespace chargetest
