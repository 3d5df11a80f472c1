#pragma once

// A request sent to a department: one nursing-logbook row and one pending
// line of the communication file, which the department and the chart's
// request-status lists read. Every window that sends requests appends them
// here, inside the transaction of its send.
//
//   db::Transaction t(conn);
//   const QString number = logbook::appendRequest(conn, row);   // the request number
//   t.commit();

#include <QString>

#include <optional>

namespace db { class Connection; }

namespace logbook {

// The values of STATION..Nurse_AppendNurseLogBook in their order; the
// three reserved values carry what a department adds (the pharmacy: the
// dosage as `Reserved1`, the generic-name flag as `Reserved3`). An
// examination also sends its last two: the portable machine and the
// reason it is asked for; other requests send 23 values.
struct LogBookRequest {
    QString HospNum;
    QString IDNum;
    QString PatientType;
    QString ItemID;
    QString Amount;
    QString Quantity;
    QString Reserved1;
    QString SectionID = QStringLiteral(" ");
    QString TransDate;          // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString RevenueID;
    QString RequestDoctorCode;
    QString Reserved2 = QStringLiteral(" ");
    QString UserID;
    QString Remarks;
    QString Description;
    QString StationID;
    QString Stat;
    QString Reserved3 = QStringLiteral("0");
    QString Specimen = QStringLiteral("0");
    QString TransplantID = QStringLiteral("0");
    QString DialysisID = QStringLiteral("0");
    int AMPickup = 0;
    QString RequestDoctorName;
    std::optional<int> Portable;
    std::optional<QString> Reason;
};

// Appends the request; answers the request number the append gave it.
// Throws db::DbError.
QString appendRequest(db::Connection &conn, const LogBookRequest &request);

// The bill-adjustment note of a request sent under a supervisor's override
// of the cash-basis rule. Throws db::DbError.
struct BillAdjustNote {
    QString IDNum;
    QString RevenueID;
    QString ItemID;
    double Amount = 0;
    QString SupervisorCode;
    double Quantity = 0;
    QString RequestNum;
    QString Remarks;
};
void appendBillAdjustNote(db::Connection &conn, const BillAdjustNote &note);

// The text a supervisor's override leaves on the note, after the
// validation's remarks.
QString cashBasisBypassRemarks(const QString &validationRemarks);

}   // namespace logbook
