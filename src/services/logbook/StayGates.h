#pragma once

// The request gates a sending window passed before the nurse typed her
// code, passed again inside the send's own transaction: while the
// validation dialog stood open another workstation may have discharged the
// mother, closed her account, cleared the department, sent her final
// discharge order or moved her to another room. Each gate is made only
// where the window passed it (a window that showed her discharged did not
// read her as admitted).
//
//   db::Transaction send(conn);
//   logbook::requireStillAsGated(conn, gates);   // throws db::ChangedMeanwhile
//   ... the logbook rows ...
//   send.commit();

#include <QString>

namespace db { class Connection; }

namespace logbook {

struct StayGates {
    QString idNum;
    QString name;                 // how the window names her (empty: "The patient")
    bool admitted = false;        // read as not discharged: still not
    bool accountOpen = false;     // no billing date on her account: still none
    QString notClearedBy;         // a department ("PH", "CS") that had not cleared her: still has not
    QString notClearedByName;     // how the window names that department ("Laboratory"; empty: by its code)
    bool noFinalOrder = false;    // no final discharge order (NoRequestingAfterFinalNotice): still none
    QString room;                 // an admission in this room (the chart's header): still there
};

// Throws db::ChangedMeanwhile naming what happened (and who, where the rows
// know) when a gate no longer holds. Inside the caller's transaction.
void requireStillAsGated(db::Connection &connection, const StayGates &gates);

}   // namespace logbook
