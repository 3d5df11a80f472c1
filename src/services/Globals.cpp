#include "Globals.h"

#include "ProgramState.h"
#include "platform/db/Connection.h"
#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The caption of the window the user works in: a modal dialog, else the
// main window's current child window, else the active window; `otherwise`
// when none is in front.
QString windowInUse(QWidget *otherwise = nullptr)
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    // A window that has just closed (the notice of a wait) stands for the one beneath it.
    while (window && !window->isVisible())
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!window)
        window = otherwise;
    if (!window)
        return {};
    if (!QApplication::activeModalWidget()) {
        if (auto *area = window->findChild<QMdiArea *>()) {
            if (QMdiSubWindow *child = area->currentSubWindow())
                window = child->widget() ? child->widget() : child;
        }
    }
    return window->windowTitle().trimmed();
}

void ShowLockTimeout()
{
    const QString window = windowInUse(ui::windowThatWaited());
    const QString what = window.isEmpty() ? QStringLiteral("Your changes were")
                                          : QStringLiteral("Your changes in \"%1\" were").arg(window);
    prompts::exclamation(QStringLiteral("Another workstation is saving. %1 not saved; try again.").arg(what),
                         QStringLiteral("Notification"));
}

// The nurse stopped waiting for another workstation's save.
void ShowWaitStopped()
{
    const QString window = windowInUse(ui::windowThatWaited());
    const QString what = window.isEmpty() ? QStringLiteral("Nothing was saved")
                                          : QStringLiteral("Nothing in \"%1\" was saved").arg(window);
    prompts::information(QStringLiteral("You stopped waiting for the other workstation. %1; "
                                        "save again when you are ready.")
                             .arg(what),
                         QStringLiteral("Notification"));
}

} // namespace

void ShowUnexpectedError(const QString &description)
{
    prompts::information(description + QStringLiteral("\n\n") + QStringLiteral("Please notify your IT department."),
                         QStringLiteral("Notification"));
}

QString ErrorDescription(const std::exception &e)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
        return dbError->message();
    return QString::fromUtf8(e.what());
}

bool IsChangedMeanwhile(const std::exception &e)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    return dbError && dbError->kind() == db::DbError::Kind::ChangedMeanwhile;
}

void ShowUnexpectedError(const std::exception &e)
{
    ShowUnexpectedError(e, ui::TypedEntries());
}

void ShowUnexpectedError(const std::exception &e, const ui::TypedEntries &typed)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    if (dbError && dbError->kind() == db::DbError::Kind::Busy)
        ShowLockTimeout();
    else if (dbError && dbError->kind() == db::DbError::Kind::WaitStopped)
        ShowWaitStopped();
    else if (IsChangedMeanwhile(e))
        prompts::information(ui::keepWithinReach(dbError->message(), typed.read()), QStringLiteral("Notification"));
    else
        ShowUnexpectedError(ErrorDescription(e));
}

void WriteStationLog(const QString &idNum, const QString &remarks, const QString &user, const QString &station)
{
    try {
        sqlconnection().execute(
            QStringLiteral("Insert Into STATION..tbStationLogs(Idnum,Transdate,Remarks,UserID,Hostname,StationID) "
                           "Values(?,GetDate(), ?,?,Host_Name(),?)"),
            {idNum, remarks, user, station});
    } catch (...) {
        // The log is a courtesy: the caller's work goes on without it.
    }
}

QString EmployeeLastName(const QString &codeOrName)
{
    const QString text = codeOrName.trimmed();
    if (text.isEmpty())
        return {};
    db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT LastName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"), {text});
    const QString last = rs.eof() ? QString() : rs.text(QStringLiteral("LastName")).trimmed();
    return last.isEmpty() ? text : last;
}

QString NullToSpace(QVariant &value)
{
    const QString text = db::Recordset::isNullValue(value) ? QStringLiteral(" ") : db::Recordset::toText(value);
    value = text;
    return text;
}

void SplitCommaText(const QString &text, QString &first, QString &second, QString &third)
{
    first.clear();
    second.clear();
    third.clear();

    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        first = text.trimmed();
        return;
    }
    first = text.left(comma).trimmed();
    const QString rest = text.mid(comma + 1);
    const int comma2 = rest.indexOf(QLatin1Char(','));
    if (comma2 < 0) {
        second = rest.trimmed();
        return;
    }
    second = rest.left(comma2).trimmed();
    third = rest.mid(comma2 + 1).trimmed();
}

bool IsAllDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool HasField(const db::Recordset &rs, const QString &name)
{
    try {
        return !name.isEmpty() && rs.hasField(name);
    } catch (...) {
        return false;
    }
}
