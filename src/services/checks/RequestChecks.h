#pragma once

// Checks the order and request windows run on one examination or item before
// adding it to a request or a charge, and before a request is revoked.
// Database errors are thrown to the caller unless a function says otherwise.

#include <QString>

// True when the same code is already requested for the patient and still
// pending; shows the pending message first (OK only: the user cannot overrule it).
bool IsExamPending(const QString &IDNum, const QString &Code, const QString &RevenueID);

// True when the examination was processed today and the user chose not to
// repeat it (No); false when nothing was processed today or the user chose Yes.
bool CheckExamProcessedToday(const QString &IDNum, const QString &Code, const QString &RevenueID);

// The same for an item posted today (charge entry).
bool CheckItemPostedToday(const QString &IDNum, const QString &Code, const QString &RevenueID);

// True when the request may not be revoked: it was requested from another
// station, or it is already revoked or processed (each after its message).
// False for this station's pending request, and for an unknown number.
bool CannotRevokeRequest(const QString &RequestNum);

// True when medicines requested earlier for the patient are not yet
// administered. `Number` selects what the lookup counts (the medicine request
// window passes 2). An error shows its description (critical icon, title
// "Warning") and answers false; db::DbError carries no error number, so none
// follows the description.
bool HasNotAdministeredMeds(const QString &IDNum, const QString &ItemCode, int Number);
