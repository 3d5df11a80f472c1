#pragma once

// What the saves of the charge windows check, inside their own transaction
// (platform/db/SaveCheck.h), of the patient's account as their window read
// it: the window let the nurse post because the account was open, the
// station had not cleared her, and (late charges) the account was not yet
// invoiced. When another workstation changed that meanwhile, each throws
// db::ChangedMeanwhile with a message that says what happened, and the save
// stores nothing.

#include <QString>

namespace db { class Connection; }

namespace charging {

// Billing has not closed the account (the stay's BillingDate) meanwhile:
// "<name>'s account was closed on <date> meanwhile on another workstation.
// The window now shows it."
void requireAccountStillOpen(db::Connection &connection, const QString &idNum, const QString &name);

// The department (`revenueID`, "DR") has not cleared the patient meanwhile.
void requireNotClearedMeanwhile(db::Connection &connection, const QString &idNum, const QString &revenueID,
                                const QString &name);

// Billing has not invoiced the account meanwhile (late charges reach an
// account that is billed but not yet invoiced).
void requireNotInvoicedMeanwhile(db::Connection &connection, const QString &idNum, const QString &name);

// How a message names the patient: her name as the window shows it, or "The patient".
QString patientCalled(const QString &name);

} // namespace charging
