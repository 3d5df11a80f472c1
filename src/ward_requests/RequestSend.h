#pragma once

// Sending the lines of a request window: one logbook request per line, in
// one transaction, each with the request number its append gave it and, for
// a request sent under a supervisor's override of the cash-basis rule, its
// bill-adjustment note. Nothing of a send stays written when any part fails.

#include "ward_requests/WardRequestGates.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db { class Connection; }

namespace wardrequests {

// The leading number of a text: blanks skipped, a sign, digits and one
// decimal point up to the first character that cannot continue it; 0 when
// the text does not begin with a number ("12A" 12, "ABC" 0).
double numberValue(const QString &text);
// A number as the request lines hold it: plain, no grouping, no fixed
// decimals (37.5, 150).
QString numberText(double value);

// The refusal of a line begun and not finished, naming it: "Please complete
// or delete the <kind> for <item>." (the line's item), or "Please complete or
// delete row <n>." for a line without one.
QString incompleteLineText(const QString &kind, const QString &item, int row);

// One complete line of the grid as the send reads it.
struct RequestLine {
    QString code;
    QString description;
    QString dosage;         // the supply window's hidden dosage cell is empty
    QString quantity;
    QString amount;
    QString remarks;
    QString stat;           // the supply window's STAT cell; medicines always go as "Y"
    QString genericFlag;    // the medicine window's "1" (by generic name) or "0"
};

// A supervisor's override of the cash-basis rule, valid only for the
// patient it was obtained for.
struct SupervisorOverride {
    QString supervisorCode;
    QString remarks;
    QString idNum;
};

struct SendContext {
    Revenue revenue = Revenue::Pharmacy;
    QString hospNum;        // the chart's boxes, untrimmed
    QString idNum;
    QString patientType;    // "I" or "O"
    QString transDate;      // "mm/dd/yyyy hh:mm:ss AM/PM", one for the whole send
    QString doctorCode;
    QString doctorName;
    QString userCode;
    QString station;        // DepartmentCode
    std::optional<SupervisorOverride> override;
    // What the window's gates passed, made again first inside the send.
    logbook::StayGates gates;
};

// Sends `lines` in one transaction; answers their request numbers in order.
// Throws (db::DbError; db::ChangedMeanwhile when a gate no longer holds)
// after rolling everything back.
QStringList sendRequests(db::Connection &conn, const QList<RequestLine> &lines, const SendContext &context);

}   // namespace wardrequests
