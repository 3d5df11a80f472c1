#pragma once

// Small helpers shared by the checks and lookups: every one of them opens one
// recordset on the shared connection, reads it and lets it go.

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>

namespace checks {

// Blanks removed at both ends (only blanks: a tab or line break stays), as the
// arguments of the checks are trimmed.
QString Trim(const QString &text);

// A statement on the shared connection (values bound in order).
db::Recordset openQuery(const QString &sql, const QVariantList &params = {});
// A stored procedure on the shared connection, arguments in order.
db::Recordset openProcedure(const QString &name, const QVariantList &args = {});

// The first row's field as text, Null and no row giving "".
QString firstText(const db::Recordset &rs, const QString &field);

} // namespace checks
