/*
 * Collects typed parameters for a stored procedure and runs it on a given connection. The append
 * calls return the object itself, so they can be chained, and their order is kept: values() lists
 * the values in that order, matching the placeholders that serverStatement() writes one per
 * parameter.
 */
#include "ProcedureCommand.h"

#include "platform/db/Connection.h"

#include <QStringList>

#include <cmath>

namespace checks {

ProcedureCommand &ProcedureCommand::appendVarChar(const QString &name, int size, const QString &value)
{
    m_parameters.append({name, Type::VarChar, size, value});
    return *this;
}

ProcedureCommand &ProcedureCommand::appendDouble(const QString &name, double value)
{
    m_parameters.append({name, Type::Double, 0, value});
    return *this;
}

// For example, 0.03125 scales to 312.5, which goes to the even 312 and is stored as 0.0312, while
// 0.09375 scales to 937.5, goes to 938 and is stored as 0.0938.
ProcedureCommand &ProcedureCommand::appendCurrency(const QString &name, double value)
{
    // Currency keeps four decimals; a half goes to the even digit, as the
    // conversion of a double to currency does.
    m_parameters.append({name, Type::Currency, 0, std::nearbyint(value * 10000.0) / 10000.0});
    return *this;
}

ProcedureCommand &ProcedureCommand::appendInteger(const QString &name, qint32 value)
{
    m_parameters.append({name, Type::Integer, 0, QVariant::fromValue<qint32>(value)});
    return *this;
}

QVariantList ProcedureCommand::values() const
{
    QVariantList list;
    for (const Parameter &p : m_parameters)
        list << p.value;
    return list;
}

QString ProcedureCommand::serverStatement() const
{
    QStringList assignments;
    for (const Parameter &p : m_parameters)
        assignments << p.name + QStringLiteral(" = ?");
    // Parameters "@a" and "@b" give "EXEC name @a = ?, @b = ?". Without parameters the space after
    // the name is dropped too.
    return QStringLiteral("EXEC ") + m_commandText
        + (assignments.isEmpty() ? QString() : QLatin1Char(' ') + assignments.join(QStringLiteral(", ")));
}

void ProcedureCommand::execute(db::Connection &connection) const
{
    if (connection.dialect() == db::Dialect::SqlServer)
        connection.execute(serverStatement(), values());
    else
        connection.call(m_commandText, values());
}

} // namespace checks
