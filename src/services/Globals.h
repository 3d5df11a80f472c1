#pragma once

// Shared procedures every window calls: the common error message, the
// handler guard, the station log and a few small routines.

#include "platform/ui/KeptEntries.h"
#include "platform/ui/Prompts.h"

#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace db { class Recordset; }

// The description of a failure for a message of the window's own
// (ui::failureDescription): a database error's own message, otherwise what
// the exception says; for the end of a wait for another workstation's lock
// the nurse's words, never the statement.
QString ErrorDescription(const std::exception &e);

// True for db::ChangedMeanwhile: a save that stored nothing because another
// workstation changed its record since the window read it.
bool IsChangedMeanwhile(const std::exception &e);

// The common message for an unexpected error: the description, a blank line
// and "Please notify your IT department.", titled "Notification".
void ShowUnexpectedError(const QString &description);
// The same for an exception, except three that are no fault to report to IT:
// another workstation's lock outlasting the command timeout (a plain "Another
// workstation is saving. …" naming the window whose changes were not saved),
// the nurse stopping the wait for it ("You stopped waiting for the other
// workstation. Nothing in … was saved; …"; both platform/ui/FailureWords.h),
// and a save that found its record changed by another workstation meanwhile
// (db::ChangedMeanwhile: its own message, which says what changed).
void ShowUnexpectedError(const std::exception &e);
// The same, and for db::ChangedMeanwhile her entries kept within reach under
// its message and on the clipboard (ui::keepWithinReach): called before the
// window shows the record as stored, by a window that catches the refusal
// itself.
void ShowUnexpectedError(const std::exception &e, const ui::TypedEntries &typed);
// For a window that tells a failure in words of its own: the three above as
// ShowUnexpectedError tells them, whatever the window; any other failure by
// `ownWords`, given its description.
//
//   } catch (const std::exception &e) {
//       ShowFailure(e, [](const QString &description) {
//           prompts::critical(description, QStringLiteral("Warning"));
//       });
//   }
void ShowFailure(const std::exception &e, const std::function<void(const QString &description)> &ownWords,
                 const ui::TypedEntries &typed = ui::TypedEntries());

// Thrown by a save's own check inside its transaction when what the window
// asks can no longer be done (the stock on hand no longer covers a charge):
// nothing is stored, and the nurse reads the refusal in the words, icon and
// title the window's own check would use, not as a fault to report to IT.
class SaveRefused : public std::runtime_error {
public:
    SaveRefused(const QString &text, prompts::Icon icon, const QString &title = QStringLiteral("Notification"))
        : std::runtime_error(text.toStdString()), text(text), icon(icon), title(title)
    {
    }
    QString text;
    prompts::Icon icon;
    QString title;
};

// Runs an event handler and reports whatever it throws with the common error
// message, so that no error escapes into the event loop.
template <class F>
void guarded(F &&handler)
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception &e) {
        ShowUnexpectedError(e);
    } catch (...) {
        ShowUnexpectedError(QStringLiteral("Unknown error."));
    }
}

// How a save run by runSave ended.
enum class SaveOutcome {
    Saved,              // everything stored
    ChangedMeanwhile,   // nothing stored: another workstation changed the record since the window read it
    Failed,             // nothing stored: an error, shown with the common message, or a SaveRefused, shown in its own words
};

// Runs a save (its checks inside its transaction, its writes, its commit) and
// tells the nurse when nothing was stored: the message of db::ChangedMeanwhile
// (the window then shows the record as stored), or the common error message.
// Only Saved may be followed by a message that says the save was done.
//
// `typed` names the nurse's entries that showing the record as stored would
// drop: on db::ChangedMeanwhile they are read before the window reloads and
// kept within her reach, under the message and on the clipboard
// (platform/ui/KeptEntries.h). A window that keeps her entries in its boxes
// after the refusal hands none.
template <class F>
SaveOutcome runSave(const ui::TypedEntries &typed, F &&save)
{
    try {
        std::forward<F>(save)();
        return SaveOutcome::Saved;
    } catch (const std::exception &e) {
        ShowUnexpectedError(e, typed);
        return IsChangedMeanwhile(e) ? SaveOutcome::ChangedMeanwhile : SaveOutcome::Failed;
    } catch (...) {
        ShowUnexpectedError(QStringLiteral("Unknown error."));
        return SaveOutcome::Failed;
    }
}

template <class F>
SaveOutcome runSave(F &&save)
{
    return runSave(ui::TypedEntries(), std::forward<F>(save));
}

// Writes one row of STATION..tbStationLogs with the server's time and the
// workstation's name. Never fails: a row that cannot be written is dropped.
void WriteStationLog(const QString &idNum, const QString &remarks, const QString &user, const QString &station);

// How a message names the employee a row names: the last name of an
// employee code (PASSWORD..tbPasswordMain), else the text as the row keeps
// it (rows that store a name); empty for an empty text.
QString EmployeeLastName(const QString &codeOrName);

// A Null becomes " "; anything else its text. The result is also written back.
QString NullToSpace(QVariant &value);

// Splits at the first comma and at the first comma of the rest, each part
// trimmed; the third part keeps any further commas; missing parts are empty.
void SplitCommaText(const QString &text, QString &first, QString &second, QString &third);

// True when every character is 0-9 (also for the empty text).
bool IsAllDigits(const QString &text);

// True when the recordset has a field of that (non-empty) name.
bool HasField(const db::Recordset &rs, const QString &name);
