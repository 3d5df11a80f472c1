/*
 * Keeps one result as small cells over a shared byte buffer and converts a cell only when it is
 * asked for. A read by name goes through `requireField` to a column number, and `cellAt` then
 * checks column and row before any value is touched. It returns a cell, or null when the rows were
 * given as QVariants, and the typed readers then fall back on `valueAt` and the static
 * conversions. Both kinds of recordset therefore give the same text, number or date for the same
 * value.
 */
#include "Recordset.h"

#include "Connection.h"
#include "DateText.h"

#include <cstring>

namespace db {

namespace {

// A stored text as QString::fromUtf8() gives it. Nearly every text is
// ASCII, which is widened at once rather than decoded.
QString textOf(const char *utf8, qsizetype size)
{
    // Left to `fromUtf8()` so that a null pointer and an empty text come out just as they do
    // there.
    if (size == 0)
        return QString::fromUtf8(utf8, 0);
    // Widened as it is checked, eight bytes at a time where it can.
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        // `memcpy` because the text may start at any address, where a direct eight-byte read would
        // need alignment.
        quint64 word;
        std::memcpy(&word, utf8 + i, 8);
        // The mask holds the top bit of each byte, so a nonzero result means at least one of the
        // eight is not ASCII. The whole text is then decoded from its start and the part already
        // widened is dropped.
        if (word & 0x8080808080808080ull)
            return QString::fromUtf8(utf8, size);
        for (int k = 0; k < 8; ++k)
            out[i + k] = char16_t(uchar(utf8[i + k]));
    }
    // The last bytes, at most seven: a text of 11 bytes has 8 done above and 3 here.
    for (; i < size; ++i) {
        if (uchar(utf8[i]) >= 0x80)
            return QString::fromUtf8(utf8, size);
        out[i] = char16_t(uchar(utf8[i]));
    }
    return text;
}

const char *const noField = "Item cannot be found in the collection corresponding to the requested name or ordinal.";
const char *const noRow = "Either BOF or EOF is True, or the current record has been deleted. "
                          "Requested operation requires a current record.";

} // namespace

QString Recordset::cellText(const Cell &cell) const
{
    return textOf(m_table->bytes.data() + cell.bytes.offset, qsizetype(cell.bytes.size));
}

Recordset::Recordset(QStringList fieldNames, QVector<QVector<QVariant>> rows)
{
    auto table = std::make_shared<Table>();
    table->fields = std::move(fieldNames);
    table->rowCount = int(rows.size());
    // Makes `cellAt` return null, which sends every read to `values`; `cells` stays empty.
    table->givenAsValues = true;
    table->values = std::make_unique<QVector<QVector<QVariant>>>(std::move(rows));
    m_table = std::move(table);
}

Recordset Recordset::Builder::take()
{
    Recordset rs;
    // Far less than reserved (the statement gave more rows last time): the
    // rows are copied into what they need, which is little.
    if (m_table->cells.capacity() > 2 * m_table->cells.size() + 64)
        m_table->cells.shrink_to_fit();
    // With 1000 bytes used, the buffer is copied down only when its capacity is above 3024.
    if (m_table->bytes.capacity() > 2 * m_table->bytes.size() + 1024)
        m_table->bytes.shrink_to_fit();
    // The table moves into the recordset and the builder is left without one, so nothing may be
    // added after `take()`.
    rs.m_table = std::move(m_table);
    return rs;
}

const QStringList &Recordset::fieldNames() const
{
    // Static because the method returns a reference, which must stay valid for a recordset that
    // has no table.
    static const QStringList none;
    return m_table ? m_table->fields : none;
}

int Recordset::fieldIndex(const QString &name) const
{
    // The key is the spelling as given, so "DietID" and "dietid" take an entry each, with the same
    // column. A name that is not found is remembered too, as -1.
    const auto found = m_found.constFind(name);
    if (found != m_found.cend())
        return *found;
    const QStringList &fields = fieldNames();
    int index = -1;
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0) {
            // Where two fields share a name, the first one is found.
            index = i;
            break;
        }
    // Bounds the memory; once 256 spellings are kept, further ones are searched for at each call.
    if (m_found.size() < 256)
        m_found.insert(name, index);
    return index;
}

int Recordset::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QString::fromLatin1(noField) + QStringLiteral(" (") + name + u')');
    return i;
}

const Recordset::Cell *Recordset::cellAt(int row, int column) const
{
    // Column before row: a wrong field is reported as such even at the end of the rows. A default
    // recordset has no fields and always throws here, so `m_table` is set from this point on.
    if (column < 0 || column >= fieldCount())
        throw DbError(QString::fromLatin1(noField) + QStringLiteral(" (%1)").arg(column));
    if (row < 0 || row >= rowCount())
        throw DbError(QString::fromLatin1(noRow));
    if (m_table->givenAsValues)
        return nullptr;
    // Cells lie row after row: with 5 fields, row 2 and column 3 is cell 2 * 5 + 3 = 13. This
    // holds only if each row was given a value for every field before `endRow()`.
    return &m_table->cells[size_t(row) * size_t(m_table->fields.size()) + size_t(column)];
}

QVariant Recordset::cellValue(const Cell &cell) const
{
    switch (cell.kind) {
    case Cell::Kind::Null:
        // Falls out of the switch to the invalid QVariant, which `isNullValue` takes for Null.
        break;
    case Cell::Kind::Integer:
        return QVariant(qlonglong(cell.integer));
    case Cell::Kind::Real:
        return QVariant(cell.real);
    case Cell::Kind::Text:
        return QVariant(cellText(cell));
    case Cell::Kind::Blob:
        return QVariant(QByteArray(m_table->bytes.data() + cell.bytes.offset, qsizetype(cell.bytes.size)));
    case Cell::Kind::EmptyBlob:
        // Unlike Null this is a valid QVariant that holds a byte array.
        return QVariant(QByteArray());
    }
    return QVariant();
}

const QVector<QVector<QVariant>> &Recordset::rows() const
{
    static const QVector<QVector<QVariant>> none;
    if (!m_table)
        return none;
    if (!m_table->values) {
        auto values = std::make_unique<QVector<QVector<QVariant>>>();
        values->reserve(m_table->rowCount);
        const qsizetype columns = m_table->fields.size();
        for (int r = 0; r < m_table->rowCount; ++r) {
            QVector<QVariant> row;
            row.reserve(columns);
            for (qsizetype c = 0; c < columns; ++c)
                row.append(cellValue(m_table->cells[size_t(r * columns + c)]));
            values->append(std::move(row));
        }
        // Kept in the shared table, so copies of this recordset find the values ready. The cells
        // remain, and the other readers go on using them.
        m_table->values = std::move(values);
    }
    return *m_table->values;
}

QVariant Recordset::value(const QString &field) const
{
    return valueAt(m_position, field);
}

QVariant Recordset::value(int column) const
{
    return valueAt(m_position, column);
}

QVariant Recordset::valueAt(int row, const QString &field) const
{
    return valueAt(row, requireField(field));
}

QVariant Recordset::valueAt(int row, int column) const
{
    if (const Cell *cell = cellAt(row, column))
        return cellValue(*cell);
    // `cellAt` has checked the row and the field count, but a given row may be shorter than the
    // field list; `value()` then yields an invalid QVariant, read as Null.
    return m_table->values->at(row).value(column);
}

// Texts, numbers and dates straight from the cells where that is quicker;
// the same as toText(), toNumber() and toDateTime() of the value.
QString Recordset::textAt(int row, int column) const
{
    if (const Cell *cell = cellAt(row, column)) {
        // Real cells are not taken here: they go through `toText`, so that `numberText` writes
        // them without an exponent.
        if (cell->kind == Cell::Kind::Text)
            return cellText(*cell);
        if (cell->kind == Cell::Kind::Integer)
            return QString::number(cell->integer);
    }
    return toText(valueAt(row, column));
}

double Recordset::numberAt(int row, int column) const
{
    if (const Cell *cell = cellAt(row, column)) {
        if (cell->kind == Cell::Kind::Integer)
            return double(cell->integer);
        if (cell->kind == Cell::Kind::Real)
            return cell->real;
    }
    return toNumber(valueAt(row, column));
}

QDateTime Recordset::dateTimeAt(int row, int column) const
{
    const Cell *cell = cellAt(row, column);
    if (cell && cell->kind == Cell::Kind::Text)
        return parseDateTime(cellText(*cell));
    return toDateTime(valueAt(row, column));
}

QString Recordset::Stored::text() const
{
    return textOf(utf8, size);
}

bool Recordset::isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString Recordset::toText(const QVariant &v)
{
    if (isNullValue(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return toStorageText(v.toDateTime());
    case QMetaType::QDate:
        return toStorageText(v.toDate());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(v.toDouble());
    default:
        return v.toString();
    }
}

QString Recordset::numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");   // no "-0"
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

double Recordset::toNumber(const QVariant &v)
{
    if (isNullValue(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        // The whole text must be a number: " 12.50 " gives 12.5, while "12 kg" gives 0.
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? d : 0;
    }
    }
}

bool Recordset::toFlag(const QVariant &v)
{
    if (isNullValue(v))
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        // Any other text counts only as a nonzero number: "1" and "-1" are true, "0" and "yes" are
        // false.
        return ok && d != 0;
    }
    default:
        return v.toDouble() != 0;
    }
}

QDateTime Recordset::toDateTime(const QVariant &v)
{
    if (isNullValue(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A time alone is put on 1900-01-01, the day SQL Server uses for a time without a date.
        return QDateTime(QDate(1900, 1, 1), v.toTime());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return parseDateTime(v.toString());
    default:
        // Numbers are not read as a count of days; they give an invalid date.
        return {};
    }
}

} // namespace db
