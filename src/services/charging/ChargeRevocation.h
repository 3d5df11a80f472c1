#pragma once

// Revoking one posted charge: a stock item is reversed on the stock card
// with a bill adjustment (and its package tag), any other charge is
// cancelled on the bill (Nurse_UpdateCharging). All of it in one
// transaction: a failure leaves nothing half revoked.

#include <QDateTime>
#include <QString>

#include <optional>

class clsDrug;
namespace db { class Connection; }

namespace charging {

// A row of the posted list (STATION..List_All_DRCharges).
struct PostedCharge {
    QString RevenueID, ItemID, Description, Quantity, Amount, ChargeSlip, Location, Package, Dosage;
};

struct RevocationContext {
    QString HospNum;
    QString IDNum;
    QString RoomID;           // the admission's room, or "OPD/ER" for a visit
    QString PatientType;      // "I" or "O"
    QString UserCode;         // the validated user
    QString Remarks;          // the reason typed at the validation
    QString SupervisorCode;   // who allowed it, when the hospital asks
    QString ARCode;
    QString StationCode;
    QDateTime ServerDate;
};

// The amount still standing for the charge (STATION..sp_VerifyDR_Charges);
// nothing when the charge is not known there.
std::optional<double> standingAmount(db::Connection &connection, const QString &idNum, const PostedCharge &charge);

// Writes the revocation; throws db::DbError with nothing written.
void revokeCharge(db::Connection &connection, clsDrug &drug, const PostedCharge &charge, const RevocationContext &context);

} // namespace charging
