/*
 * Sends the checks' statements and procedures over the shared sqlconnection() and holds their text
 * helpers. Nothing is caught here, so errors reach the calling check.
 */
#include "CheckSupport.h"

#include "platform/db/Connection.h"
#include "services/ProgramState.h"

namespace checks {

QString Trim(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    // The bound `first` keeps a text of blanks only from running past its start; it ends as an
    // empty text.
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

db::Recordset openQuery(const QString &sql, const QVariantList &params)
{
    return sqlconnection().query(sql, params);
}

db::Recordset openProcedure(const QString &name, const QVariantList &args)
{
    return sqlconnection().call(name, args);
}

QString firstText(const db::Recordset &rs, const QString &field)
{
    return rs.isEmpty() ? QString() : rs.textAt(0, field);
}

} // namespace checks
