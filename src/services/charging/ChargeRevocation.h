#pragma once

// Revoking one posted charge: a stock item is reversed on the stock card
// with a bill adjustment (and its package tag), any other charge is
// cancelled on the bill (Nurse_UpdateCharging). All of it in one
// transaction: a failure leaves nothing half revoked. Several workstations
// list the same charges: the revocation and the reprint of a slip check,
// inside their transaction, that what they act on still stands.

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
    QString PatientName;      // how messages name her
};

// The amount still standing for the charge (STATION..sp_VerifyDR_Charges);
// nothing when the charge is not known there.
std::optional<double> standingAmount(db::Connection &connection, const QString &idNum, const PostedCharge &charge);

// How the last of an item of a slip was taken back: "returned" (on a credit
// memo) or "revoked", and the last name of who did it.
struct TakenBack {
    QString how;
    QString by;
};
// Inside a save's transaction: the newest take-back of the item on the slip;
// nothing when none of it was taken back.
std::optional<TakenBack> lastTakenBack(db::Connection &connection, const QString &idNum, const QString &slip,
                                       const QString &itemID);

// Writes the revocation; throws db::DbError with nothing written. A stock
// item takes back what still stands of it: its quantity and amount as
// charged less what came back on credit memos. A charge of which nothing
// stands any more (another workstation revoked or returned it since the
// window listed it) is not taken back twice: db::ChangedMeanwhile, "Slip
// C2001D (GAUZE) was revoked meanwhile on another workstation by CRUZ. The
// window now shows it."
void revokeCharge(db::Connection &connection, clsDrug &drug, const PostedCharge &charge, const RevocationContext &context);

// Inside a reprint's transaction: whether something of the slip still
// stands. A slip every item of which was revoked (nothing stands of it and
// a revoking line exists) is never printed as a valid copy: when the
// window's list showed fewer of its revoking lines than there are now
// (`revocationsListed`), it was revoked meanwhile and db::ChangedMeanwhile
// says so; otherwise the list showed it revoked, and the answer is false
// with `revokedBy` the employee who revoked it last.
bool slipStillStands(db::Connection &connection, const QString &idNum, const QString &slip, int revocationsListed,
                     QString *revokedBy = nullptr);

} // namespace charging
