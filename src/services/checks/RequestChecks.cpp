/*
 * Answers whether an examination, item or request must be held back, asking or telling the user
 * where needed. Each check runs one procedure and looks at its first row; no row means no
 * objection, so the answer is false. True tells the caller to stop. Nothing is written here, and
 * only HasNotAdministeredMeds handles its own errors.
 */
#include "RequestChecks.h"

#include "CheckSupport.h"
#include "CheckValues.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"

using checks::Trim;
using checks::openProcedure;

namespace {

// A date column as the messages show it: month first with the time
// ("03/15/2024 02:05:09 PM"); text that is not a date as it stands; Null "".
QString dateText(const db::Recordset &rs, const QString &field)
{
    return formats::formatStoredDateTime(rs.valueAt(0, field));
}

// Returns true to stop, which is the No answer: the question is whether to repeat, so Yes gives
// false and lets the caller go on. Without a row no question is asked. `lead` is the message text
// up to the date.
bool askRepeat(const QString &IDNum, const QString &Code, const QString &RevenueID, const QString &lead)
{
    const db::Recordset rs = openProcedure(QStringLiteral("STATION..Nurse_CheckExam_Posted"),
                                           {Trim(IDNum), Trim(Code), Trim(RevenueID)});
    if (rs.isEmpty())
        return false;
    const prompts::Answer answer =
        prompts::show(lead + Trim(dateText(rs, QStringLiteral("ProcessDate"))) + QStringLiteral("! Do you wish to REPEAT it ?"),
                      prompts::Buttons::YesNo, prompts::Icon::Critical, QStringLiteral("Message "));
    return answer == prompts::Answer::No;
}

} // namespace

bool IsExamPending(const QString &IDNum, const QString &Code, const QString &RevenueID)
{
    const db::Recordset rs = openProcedure(QStringLiteral("STATION..Nurse_CheckExamStatus"),
                                           {Trim(IDNum), Trim(Code), Trim(RevenueID)});
    if (rs.isEmpty())
        return false;
    // The wording around the date comes from the shared check values, so a change to them shows in
    // this message.
    const CheckValues &values = checkValues();
    prompts::show(values.PendingExamPrefix + Trim(dateText(rs, QStringLiteral("Requestdate"))) + values.PendingExamSuffix,
                  prompts::Buttons::Ok, prompts::Icon::None, QStringLiteral("Message "));
    return true;
}

bool CheckExamProcessedToday(const QString &IDNum, const QString &Code, const QString &RevenueID)
{
    // Uses the same lookup as CheckItemPostedToday; the two differ only in how the message begins.
    return askRepeat(IDNum, Code, RevenueID, QStringLiteral("This Request has been PROCCESSED TODAY AT "));
}

bool CheckItemPostedToday(const QString &IDNum, const QString &Code, const QString &RevenueID)
{
    return askRepeat(IDNum, Code, RevenueID, QStringLiteral("This Item has been POSTED TODAY AT "));
}

bool CannotRevokeRequest(const QString &RequestNum)
{
    const db::Recordset rs = openProcedure(QStringLiteral("STATION..sp_Nurse_Check_Request"), {Trim(RequestNum)});
    if (rs.isEmpty())
        return false;
    const QString station = rs.textAt(0, QStringLiteral("StationID"));
    // The station is tested before the status, so a request from another station that is also
    // revoked gives only the station message. Both codes are trimmed, so padding makes no
    // difference, but upper and lower case do.
    if (Trim(station) != Trim(session().DepartmentCode)) {
        prompts::information(QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ") + station,
                             QStringLiteral("Notification"));
        return true;
    }
    const QString status = rs.textAt(0, QStringLiteral("RecordStatus"));
    // Status "R" stops with who revoked the request and when, and "X" below with who processed it.
    // Any other status, blank included, falls through to false and the request may be revoked.
    if (status == QLatin1String("R")) {
        prompts::information(QStringLiteral("Item(s)/exam(s) requested has been revoked By: ")
                                 + rs.textAt(0, QStringLiteral("RevokeBy")) + QStringLiteral(" at ")
                                 + dateText(rs, QStringLiteral("RevokeDate")),
                             QStringLiteral("Notification"));
        return true;
    }
    if (status == QLatin1String("X")) {
        prompts::information(QStringLiteral("Item(s)/exam(s) requested has been processed By: ")
                                 + rs.textAt(0, QStringLiteral("ProcessBy")) + QStringLiteral(" at ")
                                 + dateText(rs, QStringLiteral("ProcessDate")),
                             QStringLiteral("Notification"));
        return true;
    }
    return false;
}

bool HasNotAdministeredMeds(const QString &IDNum, const QString &ItemCode, int Number)
{
    try {
        const db::Recordset rs = openProcedure(QStringLiteral("STATION..Check_NotAdministeredMeds"),
                                               {IDNum, ItemCode, QString::number(Number)});
        // A row alone is not enough: its Unused count must be above zero. A row with 0 answers
        // false, just as no row does.
        return !rs.isEmpty() && rs.numberAt(0, QStringLiteral("Unused")) > 0;
    } catch (const std::exception &e) {
        // After the message the answer is false, the same as when nothing is outstanding, so a
        // caller cannot tell a failed lookup from a clear one.
        ShowFailure(e, [](const QString &description) { prompts::critical(description, QStringLiteral("Warning")); });
    }
    return false;
}
