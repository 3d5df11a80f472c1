/*
 * Sorts a caught exception by its database error kind and words it accordingly. The two wait kinds
 * take their first sentence from the same helpers in the message box and in the plain description,
 * so both read alike. The message box also names a window, looked up when the message is shown;
 * other failures show nothing here and keep their own text.
 */
#include "FailureWords.h"

#include "platform/db/Connection.h"
#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace ui {

namespace {

const QString Notification = QStringLiteral("Notification");

db::DbError::Kind kindOf(const std::exception &e)
{
    // An exception of any other type counts as Failure, so callers can compare kinds without
    // testing the type first.
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    return dbError ? dbError->kind() : db::DbError::Kind::Failure;
}

QString timeoutSentence() { return QStringLiteral("Another workstation is saving."); }
QString stoppedSentence() { return QStringLiteral("You stopped waiting for the other workstation."); }

// The caption of the window the user works in: a modal dialog, else the
// main window's current child window, else the active window; `otherwise`
// when none is in front.
QString windowInUse(QWidget *otherwise)
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    // A window that has just closed (the notice of a wait) stands for the one beneath it.
    while (window && !window->isVisible())
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    // Reached when no window is active or the whole parent chain is hidden.
    if (!window)
        window = otherwise;
    if (!window)
        return {};
    // A modal dialog keeps its own caption; otherwise the current MDI child is more telling than
    // the main window around it.
    if (!QApplication::activeModalWidget()) {
        if (auto *area = window->findChild<QMdiArea *>()) {
            if (QMdiSubWindow *child = area->currentSubWindow())
                window = child->widget() ? child->widget() : child;
        }
    }
    // A blank caption comes back empty, which selects the wording without a window name.
    return window->windowTitle().trimmed();
}

} // namespace

bool isWaitRefusal(const std::exception &e)
{
    const db::DbError::Kind kind = kindOf(e);
    return kind == db::DbError::Kind::Busy || kind == db::DbError::Kind::WaitStopped;
}

bool showWaitRefusal(const std::exception &e)
{
    if (!isWaitRefusal(e))
        return false;
    const QString window = windowInUse(windowThatWaited());
    if (kindOf(e) == db::DbError::Kind::Busy) {
        const QString what = window.isEmpty() ? QStringLiteral("Your changes were")
                                              : QStringLiteral("Your changes in \"%1\" were").arg(window);
        // The caption goes in through its own arg() first, so a "%1" inside it is not replaced
        // here.
        prompts::exclamation(timeoutSentence() + QStringLiteral(" %1 not saved; try again.").arg(what), Notification);
    } else {
        const QString what = window.isEmpty() ? QStringLiteral("Nothing was saved")
                                              : QStringLiteral("Nothing in \"%1\" was saved").arg(window);
        prompts::information(stoppedSentence() + QStringLiteral(" %1; save again when you are ready.").arg(what),
                             Notification);
    }
    return true;
}

QString failureDescription(const std::exception &e)
{
    switch (kindOf(e)) {
    case db::DbError::Kind::Busy:
        return timeoutSentence();
    case db::DbError::Kind::WaitStopped:
        return stoppedSentence();
    default:
        break;
    }
    // Both wait kinds have returned by now, so this message is never theirs.
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
        return dbError->message();
    return QString::fromUtf8(e.what());
}

} // namespace ui
