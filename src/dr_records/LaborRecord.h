#pragma once

// The labor rows of STATION..TBMOTHERLABOR: one current row per mother
// (PREVIOUS 0 or Null), superseded rows marked PREVIOUS 1, revoked rows
// renamed "X" + admission number.

#include "dr_records/RowsAsRead.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace db { class Connection; }

namespace dr_records {

// The main window's labor alert: a row while any mother is in labor.
extern const char *const LaborAlertStatement;

struct LaborData {
    QDateTime started;
    std::optional<QDateTime> ended;   // empty while she is in labor
};

// True while any mother is in labor (the alert statement finds a row).
bool IsAnyMotherInLabor(db::Connection &connection);

// The mother's current row; empty when she has none (or was revoked).
std::optional<LaborData> CurrentLabor(db::Connection &connection, const QString &idNum);

// True when the table holds any row of exactly this admission number
// (superseded rows count, revoked ones do not).
bool HasLaborRows(db::Connection &connection, const QString &idNum);

// What a window read of a mother's labor: her current rows (the values
// that tell one entry from another), and her last name for the messages.
struct LaborAsRead {
    QStringList currentRows;
    QString motherLastName;
};

// The mother's current rows as stored now.
QStringList ReadCurrentLabor(db::Connection &connection, const QString &idNum, ReadFor purpose = ReadFor::Window);
// The current rows of every mother in labor, by admission number.
QHash<QString, QStringList> ReadMothersInLabor(db::Connection &connection);

// Supersedes the mother's rows and adds her new current row, in one
// transaction, after checking inside it that her current rows are still
// what the window read, and, when the new row leaves her in labor, that she
// is still admitted (services' requireStillAdmitted). Throws
// db::ChangedMeanwhile when not ("ALPHA's labor record was saved meanwhile on
// another workstation by REYES. ...") and db::DbError on failure or when
// `idNum` is empty; nothing is written then.
void SaveLabor(db::Connection &connection, const QString &idNum, const LaborData &labor, const QString &userId,
               const LaborAsRead &asRead);

// Renames every row of the mother to "X" + admission number, after the same
// check of her current rows, in one transaction; returns the rows changed.
// An empty admission number changes nothing.
int RevokeLabor(db::Connection &connection, const QString &idNum, const LaborAsRead &asRead);

} // namespace dr_records
