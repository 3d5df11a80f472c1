/*
 * Turns database rows into lines of text, so that a window's first read and the read inside its
 * save can be compared as plain string lists. Both reads must ask for the same columns in the same
 * order, or unchanged rows would look different.
 */
#include "dr_records/RowsAsRead.h"

#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"

namespace dr_records {

QStringList readRowsAsText(db::Connection &connection, ReadFor purpose, const QString &columns, const QString &table,
                           const QString &condition, const QVariantList &params)
{
    // The texts of the statement are the code's own; the values are bound.
    const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table
                        + (purpose == ReadFor::Save ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK) ") : QStringLiteral(" "))
                        + condition;
    // UPDLOCK with HOLDLOCK keeps the rows locked until the transaction ends, so they cannot
    // change between check and write.
    const db::Recordset rs = purpose == ReadFor::Save ? db::readToSave(connection, sql, params)
                                                      : connection.query(sql, params);
    QStringList rows;
    for (int r = 0; r < rs.rowCount(); ++r)
        rows << rowAsText(rs, r);
    return rows;
}

QString rowAsText(const db::Recordset &rs, int row, int fromColumn)
{
    QStringList values;
    // Character 1 stands for Null and 0x1f parts the fields, so "AB","" and "A","B" give different
    // texts.
    for (int c = fromColumn; c < rs.fieldCount(); ++c)
        values << (db::Recordset::isNullValue(rs.valueAt(row, c)) ? QStringLiteral("\x01") : rs.textAt(row, c));
    return values.join(QChar(0x1f));
}

QString possessive(const QString &lastName)
{
    const QString name = lastName.trimmed();
    return name.isEmpty() ? QStringLiteral("The patient's") : name + QStringLiteral("'s");
}

QString lastNameOf(const QString &fullName)
{
    return fullName.section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace dr_records
