#pragma once

// What the discharge windows read of the chart's patient through the
// patient-search component: the admission or visit of a chart's header.

#include <QDateTime>
#include <QString>

class clsPatientSearch;
namespace db { class Connection; }

namespace discharge {

// Loads the admission (`inPatient`) or out-patient visit `idNum` into the
// component; false when it does not exist.
bool holdStay(const QString &idNum, bool inPatient);
// The held admission's or visit's admission date and billing date (invalid when none).
QDateTime stayAdmissionDate(bool inPatient);
QDateTime stayBillingDate(bool inPatient);

// The server's date and time: read now when none was read yet.
QDateTime serverNow();
// A date and time cut to whole seconds, as the station writes them.
QDateTime wholeSeconds(const QDateTime &value);

// Inside a save's transaction: the admission `idNum` is still without a
// discharge date and still in `room` (the room the window read), else throws
// db::ChangedMeanwhile saying who discharged or moved her ("<name> was moved
// to room OB-201 meanwhile on another workstation by REYES. ..."). A stay
// that is not found passes: the save's own statements refuse it.
void requireStillAdmittedInRoom(db::Connection &conn, const QString &idNum, const QString &room, const QString &name);

} // namespace discharge

namespace discharge {

// The hourglass over the program while a statement runs.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace discharge
