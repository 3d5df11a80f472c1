#pragma once

// The words a failure is told in, whatever window caught it. A save that did
// not wait for another workstation's lock to the end is no fault to report
// to IT and never shows the statement it was running:
//
//  - the command timeout ran out (db::DbError::Kind::Busy): "Another
//    workstation is saving. Your changes in "<window>" were not saved; try
//    again." (exclamation icon);
//  - the nurse stopped waiting ("Stop waiting", Escape, the close box;
//    db::DbError::Kind::WaitStopped): "You stopped waiting for the other
//    workstation. Nothing in "<window>" was saved; save again when you are
//    ready." (information icon);
//
// both titled "Notification", <window> the window in use when the wait
// began. A window with words of its own for a failure tells them only after
// showWaitRefusal() has said no:
//
//   } catch (const std::exception &e) {
//       if (!ui::showWaitRefusal(e))
//           prompts::information(ui::failureDescription(e));
//   }
//
// (services' ShowCaughtError does this, and keeps a refused save's entries
// within reach.)

#include <QString>

#include <exception>

namespace ui {

// True for a statement that did not wait for another workstation's lock to
// the end: the command timeout ran out, or the nurse stopped waiting.
bool isWaitRefusal(const std::exception &e);

// Shows the message of a wait refusal and answers true; false, and nothing
// shown, for any other failure.
bool showWaitRefusal(const std::exception &e);

// A failure's description for a message of the window's own: a wait
// refusal's first sentence ("Another workstation is saving.", "You stopped
// waiting for the other workstation."), a database error's message,
// otherwise what the exception says.
QString failureDescription(const std::exception &e);

} // namespace ui
