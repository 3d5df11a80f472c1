#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

// The rows of one result, read completely into memory (a client-side cursor).
// Fields are found by name without regard to case, as on SQL Server.
// A current-row cursor mirrors the recordsets the windows were written
// against: `eof()` is true when the recordset is empty or has been walked past
// its last row. Every accessor without a row number reads the current row.
// Asking for a field that does not exist, or reading the current row at the
// end (eof), throws db::DbError, as the server's recordsets do.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fieldNames, QVector<QVector<QVariant>> rows);

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool eof() const { return m_position >= m_rows.size(); }

    int position() const { return m_position; }
    void moveFirst() { m_position = 0; }
    void moveNext() { if (m_position < m_rows.size()) ++m_position; }
    void moveTo(int row) { m_position = row; }

    int fieldCount() const { return int(m_fields.size()); }
    const QStringList &fieldNames() const { return m_fields; }
    QString fieldName(int column) const { return m_fields.value(column); }
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // -1 when there is no such field.
    int fieldIndex(const QString &name) const;

    // Current row.
    QVariant value(const QString &field) const;
    QVariant value(int column) const;
    bool isNull(const QString &field) const { return isNullValue(value(field)); }
    bool isNull(int column) const { return isNullValue(value(column)); }
    QString text(const QString &field) const { return toText(value(field)); }
    QString text(int column) const { return toText(value(column)); }
    double number(const QString &field) const { return toNumber(value(field)); }
    double number(int column) const { return toNumber(value(column)); }
    bool flag(const QString &field) const { return toFlag(value(field)); }
    bool flag(int column) const { return toFlag(value(column)); }
    QDateTime dateTime(const QString &field) const { return toDateTime(value(field)); }
    QDateTime dateTime(int column) const { return toDateTime(value(column)); }

    // Any row.
    QVariant valueAt(int row, const QString &field) const;
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, const QString &field) const { return toText(valueAt(row, field)); }
    double numberAt(int row, const QString &field) const { return toNumber(valueAt(row, field)); }
    bool flagAt(int row, const QString &field) const { return toFlag(valueAt(row, field)); }
    QDateTime dateTimeAt(int row, const QString &field) const { return toDateTime(valueAt(row, field)); }

    const QVector<QVector<QVariant>> &rows() const { return m_rows; }

    // Conversions used throughout: Null gives "", 0, false or an invalid date.
    static bool isNullValue(const QVariant &v);
    static QString toText(const QVariant &v);
    static double toNumber(const QVariant &v);
    static bool toFlag(const QVariant &v);           // nonzero number, "true", "1"
    static QDateTime toDateTime(const QVariant &v);  // QDateTime, "yyyy-MM-dd HH:mm:ss[.zzz]", "MM/dd/yyyy[ hh:mm:ss AP]"

private:
    int requireField(const QString &name) const;

    QStringList m_fields;
    // Field names as callers spell them, with what they found: a loop over
    // the rows asks for the same few names at every row.
    mutable QHash<QString, int> m_found;
    QVector<QVector<QVariant>> m_rows;
    int m_position = 0;
};

} // namespace db
