/*
 * Turns caught exceptions into messages for the user and adds small lookup and text helpers. Both
 * exception overloads of ShowUnexpectedError funnel into ShowFailure, which tries the specially
 * worded refusals first and hands what is left to a callback as a description. SaveRefused and
 * db::DbError are told apart by dynamic_cast, so the exception must arrive by reference to the
 * object thrown. The helpers keep no state of their own.
 */
#include "Globals.h"

#include "ProgramState.h"
#include "platform/db/Connection.h"
#include "platform/ui/FailureWords.h"
#include "platform/ui/Prompts.h"

void ShowUnexpectedError(const QString &description)
{
    prompts::information(description + QStringLiteral("\n\n") + QStringLiteral("Please notify your IT department."),
                         QStringLiteral("Notification"));
}

QString ErrorDescription(const std::exception &e)
{
    return ui::failureDescription(e);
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
    // The lambda picks the QString overload, which shows the message directly, so this does not
    // call itself again.
    ShowFailure(e, [](const QString &description) { ShowUnexpectedError(description); }, typed);
}

void ShowFailure(const std::exception &e, const std::function<void(const QString &)> &ownWords,
                 const ui::TypedEntries &typed)
{
    if (ui::showWaitRefusal(e))
        return;
    if (const auto *refused = dynamic_cast<const SaveRefused *>(&e)) {
        prompts::show(refused->text, prompts::Buttons::Ok, refused->icon, refused->title);
        return;
    }
    // The entries are read in this branch alone; for other failures typed goes unused.
    if (IsChangedMeanwhile(e))
        prompts::information(ui::keepWithinReach(ErrorDescription(e), typed.read()), QStringLiteral("Notification"));
    else
        ownWords(ErrorDescription(e));
}

void WriteStationLog(const QString &idNum, const QString &remarks, const QString &user, const QString &station)
{
    try {
        // Four placeholders serve six columns, because GetDate() and Host_Name() are evaluated in
        // the SQL; the list must keep the order Idnum, Remarks, UserID, StationID.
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
    // With no row, or a blank LastName, the trimmed input is returned: an unmatched " E12 " gives
    // "E12".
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
    // The outputs are cleared before text is read, so text must not be the same object as one of
    // them.
    first.clear();
    second.clear();
    third.clear();

    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        first = text.trimmed();
        return;
    }
    first = text.left(comma).trimmed();
    // For "a, b, c, d" the rest is " b, c, d" and its comma is at 2, giving "a", "b" and "c, d".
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
