#pragma once

// The statements of the main window's alert polls, each on the given
// connection. None catches errors: a failure is thrown to the poll.

#include <QString>

namespace db { class Connection; }

namespace shell {

// The announcing character and what it says about new discharge notices.
inline const QString kAgentCharacterId = QStringLiteral("merlin");
inline const QString kDischargeNoticeSpeech = QStringLiteral("You have discharge notice.");

// Verified results waiting to be printed at the station
// (Station..sp_Nurse_Get_ResultsAutoPrint returns a row).
bool HasVerifiedResults(db::Connection &connection, const QString &departmentCode);
// Patients of the station ready for discharge
// (STATION..sp_Nurse_Get_Patient_ForDischarge returns a row).
bool HasPatientsForDischarge(db::Connection &connection, const QString &departmentCode);
// RecCount of STATION..spDR_LoadDischargeNoticeCount: the discharge notices
// the station has not cleared yet (0 when the procedure returns no row).
int DischargeNoticeCount(db::Connection &connection);

} // namespace shell
