#include "wider/clsConfinement.h"

#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"

#include <QDir>

ConfinementDataAccess::ConfinementDataAccess() = default;
ConfinementDataAccess::~ConfinementDataAccess() = default;

db::Connection &ConfinementDataAccess::connectionFor(const QString &connectionString)
{
    if (m_shared && m_shared->connectionString() == connectionString)
        return *m_shared;
    if (!m_own || m_own->connectionString() != connectionString) {
        m_own.reset();
        if (connectionString.trimmed().isEmpty())
            throw db::DbError(QStringLiteral("The confinement component was given no connection."));
        if (QDir(connectionString).exists())
            m_own = db::Connection::openEmbedded(connectionString, programFile(QStringLiteral("db")));
        else
            m_own = db::Connection::openOdbc(connectionString);
    }
    return *m_own;
}

db::Recordset clsConfinement::GetConfinementPeriod(const QString &connectionString, const QString &hospitalNumber,
                                                   const QDateTime &)
{
    const db::Recordset rs = m_data.connectionFor(connectionString).query(
        QStringLiteral("SELECT IDNum AS [Admision No.], AdmDate AS [Admision Date/Time], "
                       "DcrDate AS [Discharged Date/Time], RoomID AS Room "
                       "FROM PATIENT_DATA..tbPatient WHERE HospNum = ? "
                       "UNION ALL "
                       "SELECT IDNum, AdmDate, DcrDate, 'ER/OPD' "
                       "FROM PATIENT_DATA..tbOutPatient WHERE HospNum = ? "
                       "ORDER BY 2 DESC, 1 DESC"),
        {hospitalNumber.trimmed(), hospitalNumber.trimmed()});
    return wardactivity::datesAsText(rs, {QStringLiteral("Admision Date/Time"), QStringLiteral("Discharged Date/Time")},
                                     true);
}

namespace wardactivity {

db::Recordset datesAsText(const db::Recordset &rs, const QStringList &columns, bool withTime)
{
    QVector<int> dateColumns;
    for (const QString &name : columns) {
        const int c = rs.fieldIndex(name);
        if (c >= 0)
            dateColumns << c;
    }
    QVector<QVector<QVariant>> rows = rs.rows();
    for (QVector<QVariant> &row : rows) {
        for (int c : dateColumns) {
            const QDateTime when = db::Recordset::toDateTime(row.at(c));
            if (when.isValid())
                row[c] = withTime ? formats::formatDateTime(when) : formats::formatDate(when);
        }
    }
    return db::Recordset(rs.fieldNames(), rows);
}

} // namespace wardactivity
