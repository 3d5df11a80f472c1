#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <string>
#include <vector>

namespace db {

// The rows of one result, read completely into memory (a client-side cursor).
// Fields are found by name without regard to case, as on SQL Server.
// A current-row cursor mirrors the recordsets the windows were written
// against: `eof()` is true when the recordset is empty or has been walked past
// its last row. Every accessor without a row number reads the current row.
// Asking for a field that does not exist, or reading the current row at the
// end (eof), throws db::DbError, as the server's recordsets do.
//
// Rows read from the embedded database keep their values as SQLite gave them:
// numbers as numbers, texts as their UTF-8 bytes in one buffer. A value
// becomes a QVariant or a QString only when it is read, so a list whose
// cells are mostly never read (or read once, into a grid) costs little more
// than stepping the statement. Copies share the rows.
class Recordset {
public:
    class Builder;

    Recordset() = default;
    Recordset(QStringList fieldNames, QVector<QVector<QVariant>> rows);

    int rowCount() const { return m_table ? m_table->rowCount : 0; }
    bool isEmpty() const { return rowCount() == 0; }
    bool eof() const { return m_position >= rowCount(); }

    int position() const { return m_position; }
    void moveFirst() { m_position = 0; }
    void moveNext() { if (m_position < rowCount()) ++m_position; }
    void moveTo(int row) { m_position = row; }

    int fieldCount() const { return int(fieldNames().size()); }
    const QStringList &fieldNames() const;
    QString fieldName(int column) const { return fieldNames().value(column); }
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // -1 when there is no such field.
    int fieldIndex(const QString &name) const;

    // Current row.
    QVariant value(const QString &field) const;
    QVariant value(int column) const;
    bool isNull(const QString &field) const { return isNullValue(value(field)); }
    bool isNull(int column) const { return isNullValue(value(column)); }
    QString text(const QString &field) const { return textAt(m_position, requireField(field)); }
    QString text(int column) const { return textAt(m_position, column); }
    double number(const QString &field) const { return numberAt(m_position, requireField(field)); }
    double number(int column) const { return numberAt(m_position, column); }
    bool flag(const QString &field) const { return toFlag(value(field)); }
    bool flag(int column) const { return toFlag(value(column)); }
    QDateTime dateTime(const QString &field) const { return dateTimeAt(m_position, requireField(field)); }
    QDateTime dateTime(int column) const { return dateTimeAt(m_position, column); }

    // Any row.
    QVariant valueAt(int row, const QString &field) const;
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, const QString &field) const { return textAt(row, requireField(field)); }
    QString textAt(int row, int column) const;
    double numberAt(int row, const QString &field) const { return numberAt(row, requireField(field)); }
    double numberAt(int row, int column) const;
    bool flagAt(int row, const QString &field) const { return toFlag(valueAt(row, field)); }
    QDateTime dateTimeAt(int row, const QString &field) const { return dateTimeAt(row, requireField(field)); }
    QDateTime dateTimeAt(int row, int column) const;

    // A value as the database gave it, without making a QVariant or a
    // QString (a report reads every cell of thousands of rows). `Other`
    // (a blob, or rows given as values) is read through valueAt().
    struct Stored {
        enum class Kind : quint8 { Null, Integer, Real, Text, Other };
        Kind kind = Kind::Other;
        qint64 integer = 0;
        double real = 0;
        const char *utf8 = nullptr;   // Text: its bytes, not terminated
        qsizetype size = 0;
        QString text() const;   // as QString::fromUtf8() gives it
    };
    // Inline: a report reads every cell of thousands of rows.
    Stored storedAt(int row, int column) const;

    // Every value as a QVariant (made on the first call and kept).
    const QVector<QVector<QVariant>> &rows() const;

    // Conversions used throughout: Null gives "", 0, false or an invalid date.
    static bool isNullValue(const QVariant &v);
    // Every value that becomes text goes through here: a number is written
    // in plain decimal with the fewest digits that read back the same value,
    // never in exponent form ("100000", "0.5", "-123456789.01").
    static QString toText(const QVariant &v);
    static QString numberText(double value);
    static double toNumber(const QVariant &v);
    static bool toFlag(const QVariant &v);           // nonzero number, "true", "1"
    static QDateTime toDateTime(const QVariant &v);  // QDateTime, "yyyy-MM-dd HH:mm:ss[.zzz]", "MM/dd/yyyy[ hh:mm:ss AP]"

private:
    // A value as SQLite gave it; texts and blobs are bytes of `Table::bytes`.
    struct Cell {
        enum class Kind : quint8 { Null, Integer, Real, Text, Blob, EmptyBlob };
        union {
            qint64 integer;
            double real;
            struct {
                quint32 offset;
                quint32 size;
            } bytes;
        };
        Kind kind;
    };
    struct Table {
        QStringList fields;
        int rowCount = 0;
        // Rows read from the embedded database: rowCount x fields cells.
        std::vector<Cell> cells;
        std::string bytes;
        // Rows given as values (the constructor); `cells` is then empty.
        bool givenAsValues = false;
        mutable std::unique_ptr<QVector<QVector<QVariant>>> values;
    };

    int requireField(const QString &name) const;
    // The cell at `row`, `column` of rows read from the database; throws past
    // the end as valueAt() does. Null when the rows were given as values.
    const Cell *cellAt(int row, int column) const;
    QString cellText(const Cell &cell) const;
    QVariant cellValue(const Cell &cell) const;

    std::shared_ptr<const Table> m_table;
    // Field names as callers spell them, with what they found: a loop over
    // the rows asks for the same few names at every row.
    mutable QHash<QString, int> m_found;
    int m_position = 0;
};

inline Recordset::Stored Recordset::storedAt(int row, int column) const
{
    Stored out;
    const Table *table = m_table.get();
    if (!table || uint(column) >= uint(table->fields.size()) || uint(row) >= uint(table->rowCount) || table->givenAsValues) {
        cellAt(row, column);   // throws as valueAt() does
        return out;
    }
    const Cell &cell = table->cells[size_t(row) * size_t(table->fields.size()) + size_t(column)];
    switch (cell.kind) {
    case Cell::Kind::Null:
        out.kind = Stored::Kind::Null;
        break;
    case Cell::Kind::Integer:
        out.kind = Stored::Kind::Integer;
        out.integer = cell.integer;
        break;
    case Cell::Kind::Real:
        out.kind = Stored::Kind::Real;
        out.real = cell.real;
        break;
    case Cell::Kind::Text:
        out.kind = Stored::Kind::Text;
        out.utf8 = table->bytes.data() + cell.bytes.offset;
        out.size = qsizetype(cell.bytes.size);
        break;
    case Cell::Kind::Blob:
    case Cell::Kind::EmptyBlob:
        break;
    }
    return out;
}

// Collects the rows of a statement, value by value, row after row.
class Recordset::Builder {
public:
    explicit Builder(QStringList fieldNames) : m_table(std::make_shared<Table>())
    {
        m_table->fields = std::move(fieldNames);
    }
    // Room for what the statement gave last time, so that a long list is not
    // copied again and again as it grows.
    struct Size {
        size_t cells = 0;
        size_t bytes = 0;
    };
    void reserve(Size expected)
    {
        m_table->cells.reserve(expected.cells);
        m_table->bytes.reserve(expected.bytes);
    }
    Size size() const { return {m_table->cells.size(), m_table->bytes.size()}; }

    void addNull() { add(Cell::Kind::Null).integer = 0; }
    void addInteger(qint64 value) { add(Cell::Kind::Integer).integer = value; }
    void addReal(double value) { add(Cell::Kind::Real).real = value; }
    void addText(const char *utf8, int size) { addBytes(Cell::Kind::Text, utf8, size); }
    // A blob SQLite gives no data for is an empty (null) byte array.
    void addBlob(const void *data, int size)
    {
        if (data)
            addBytes(Cell::Kind::Blob, static_cast<const char *>(data), size);
        else
            add(Cell::Kind::EmptyBlob).integer = 0;
    }
    // Ends a row: every field must have had its value.
    void endRow() { ++m_table->rowCount; }

    Recordset take();

private:
    Cell &add(Cell::Kind kind)
    {
        Cell &cell = m_table->cells.emplace_back();
        cell.kind = kind;
        return cell;
    }
    void addBytes(Cell::Kind kind, const char *data, int size)
    {
        Cell &cell = add(kind);
        cell.bytes.offset = quint32(m_table->bytes.size());
        cell.bytes.size = quint32(size);
        if (size > 0)
            m_table->bytes.append(data, size_t(size));
    }

    std::shared_ptr<Table> m_table;
};

} // namespace db
