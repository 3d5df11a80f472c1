/*
 * Lists a patient's stays from the admission and out-patient tables in one recordset, and supplies
 * the date-to-text conversion that the results component uses too. Sorting is left to the
 * database, on real dates, and the conversion comes afterwards. As text, "12/31/2023" would sort
 * after "01/05/2024".
 */
#include "wider/clsConfinement.h"

#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"

db::Recordset clsConfinement::GetConfinementPeriod(const QString &connectionString, const QString &hospitalNumber,
                                                   const QDateTime &)
{
    // The first SELECT names the columns for both halves, and the ORDER BY counts positions: date
    // first, then number for equal dates. The hospital number is bound once per half.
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
        // A name the recordset lacks is skipped.
        if (c >= 0)
            dateColumns << c;
    }
    QVector<QVector<QVariant>> rows = rs.rows();
    for (QVector<QVariant> &row : rows) {
        for (int c : dateColumns) {
            const QDateTime when = db::Recordset::toDateTime(row.at(c));
            // Null or unreadable values stay as they are.
            if (when.isValid())
                row[c] = withTime ? formats::formatDateTime(when) : formats::formatDate(when);
        }
    }
    return db::Recordset(rs.fieldNames(), rows);
}

} // namespace wardactivity
