#pragma once

// The patient's rate letter: which price column (RateA ... RateI) of a
// catalogue row prices an item for the patient, and the HMO rate by class.

#include <QString>

// The RateLetter of the patient: "A" by default (an out-patient visit, or a
// patient the classification does not know); "F" for a special patient type;
// "H" for an out-patient visit at the HMO rate, only at the site "HOJIX";
// otherwise the class of `RoomID`. `PatientType` is "I" or "O".
// Database errors are thrown to the caller.
QString GetPatientRateLetter(const QString &IDNum, const QString &PatientType, const QString &RoomID);

// The class id of the room ("" when the room is not found).
QString GetRoomClassID(const QString &RoomID);

// True when the patient's account is with an HMO (class "P"). Errors show the
// common error message and answer false.
bool IsHMOPatient(const QString &IDNum);

// The HMO price of the item for the patient's class: class "A" for a visit
// ("I" for an emergency-room visit when RateIforER is set), the room's class
// for an admission. 0 when the patient is not an HMO patient, the class is
// empty, there is no rate, or anything fails.
double GetHMORateByClass(const QString &IDNum, const QString &RoomID, const QString &RevenueID,
                         const QString &ItemID);

// The same rate, but a failing statement is thrown (db::DbError) instead of
// answering 0, so the caller can report it rather than charge nothing.
double ReadHMORateByClass(const QString &IDNum, const QString &RoomID, const QString &RevenueID,
                          const QString &ItemID);
