#pragma once

// The labor rows of STATION..TBMOTHERLABOR: one current row per mother
// (PREVIOUS 0 or Null), superseded rows marked PREVIOUS 1, revoked rows
// renamed "X" + admission number.

#include <QDateTime>
#include <QString>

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

// Supersedes the mother's rows and adds her new current row, in one
// transaction. Throws db::DbError (nothing written) on failure or when
// `idNum` is empty.
void SaveLabor(db::Connection &connection, const QString &idNum, const LaborData &labor, const QString &userId);

// Renames every row of the mother to "X" + admission number; returns the
// rows changed. An empty admission number changes nothing.
int RevokeLabor(db::Connection &connection, const QString &idNum);

} // namespace dr_records
