#pragma once

// Several workstations share the databases: between a window's reading of a
// record and its save, another workstation may have saved that record too.
// A save that changes or creates a shared record therefore checks, inside its
// own transaction and before it writes, that the record is still what the
// window read (a new record still missing, a value still the one shown, the
// mother still admitted, a slip not revoked). When it is not, the save stores
// nothing and says what changed:
//
//   db::Transaction transaction(conn);     // embedded: takes the write lock at once
//   db::Recordset now = db::readToSave(conn,
//       "SELECT DietID FROM PATIENT_DATA..tbPatient2 WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ?", {idNum});
//   db::requireStillAsRead(conn, now.text("DietID") == shownDietId,
//       db::changedMeanwhileMessage("Her diet was changed to " + ..., byWhom));
//   ... the writes ...
//   transaction.commit();
//
// The read and the check belong to the transaction that writes, so two saves
// at the same moment cannot both pass: on the embedded databases the
// transaction holds the write lock from its BEGIN IMMEDIATE, so the second
// save reads only after the first has committed; on SQL Server the check's
// statement locks what it reads (WITH (UPDLOCK, HOLDLOCK): the rows, or the
// range where a missing row would be) until the transaction ends.
//
// The window catches nothing itself: `db::ChangedMeanwhile` rolls the
// transaction back like any error, and the station's save runner (services'
// `runSave`) shows its message and lets the window show the record as stored.

#include "Connection.h"

namespace db {

// Thrown by a save whose record another workstation changed since the window
// read it. The message says what changed (and by whom, where the rows know).
class ChangedMeanwhile : public DbError {
public:
    explicit ChangedMeanwhile(const QString &message) : DbError(message, Kind::ChangedMeanwhile) {}
};

// Reads what a save checks, inside its transaction. Refuses (DbError) a
// statement outside a transaction, or one that does not lock what it reads on
// SQL Server (it must carry WITH (UPDLOCK, HOLDLOCK); the embedded dialect
// drops the hint, its transaction already holds the write lock).
Recordset readToSave(Connection &connection, const QString &sql, const QVariantList &params = {});

// Throws ChangedMeanwhile(message) unless `stillAsRead`. Refuses (DbError)
// outside a transaction: a check made before the transaction proves nothing.
void requireStillAsRead(const Connection &connection, bool stillAsRead, const QString &message);

// "<what happened> meanwhile on another workstation[ by <who>]. The window now
// shows it." — e.g. ("ALPHA's delivery for DR600011A was saved", "REYES").
QString changedMeanwhileMessage(const QString &whatHappened, const QString &byWhom = {});

} // namespace db
