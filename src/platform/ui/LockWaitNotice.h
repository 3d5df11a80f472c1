#pragma once

// What the nurse sees while a statement waits for another workstation's
// lock (a save while another workstation saves): the program stays painted
// and says that it waits.
//
//  - For the first tenth of a second nothing: another station's save holds
//    the lock for a few milliseconds, and the statement only sleeps, as the
//    save's own work paints nothing either.
//  - Then the busy cursor. The windows go on painting; the timers that
//    only show something (runWhileWaiting: the status bar's clock) go on
//    ticking; every other QTimer of the program (the polls, a blink) waits
//    until the statement is done, so no poll runs a statement on the
//    waiting connection (one that does is refused). The windows' activation
//    and focus events (the window beneath a validation that has just closed
//    becomes the active one, and reads) reach them once the statement's
//    handler is done. Keys and clicks wait too: after a quick wait they
//    arrive as typed.
//  - After half a second (a quick wait shows nothing) a small notice over
//    the waiting window, "Another workstation is saving… waiting", with the
//    seconds waited and "Stop waiting". It is modal: keys and clicks meant
//    for the program's other windows do nothing while it shows, as under any
//    dialog, so no other command starts inside the save. Return and Space do
//    nothing on it (typed ahead, they would stop the save); a click on
//    "Stop waiting", Escape or its close box stop waiting.
//  - Stopping makes the waiting statement fail with
//    DbError::Kind::WaitStopped: its transaction stores nothing, and the
//    window's handler says so (ShowUnexpectedError).
//  - The command timeout still ends a wait that lasts too long
//    (DbError::Kind::Busy).

class QString;
class QTimer;
class QWidget;

namespace ui {

// Installs the notice as the database's lock-wait observer
// (db::Connection::setLockWaitObserver), once at start-up.
void showLockWaits();

// Lets `timer` run while a statement waits for a lock. Only for a timer
// whose work runs no statement: one on the waiting connection is refused.
void runWhileWaiting(QTimer *timer);

// The notice's first line.
QString lockWaitText();

// The window in use (a modal dialog, else the active window) when the last
// wait for a lock began, while it lives: the one whose work did not wait
// to the end, for the message that says so.
QWidget *windowThatWaited();

} // namespace ui
