#include "Recordset.h"

#include "Connection.h"
#include "DateText.h"

namespace db {

namespace {

const char *const noField = "Item cannot be found in the collection corresponding to the requested name or ordinal.";
const char *const noRow = "Either BOF or EOF is True, or the current record has been deleted. "
                          "Requested operation requires a current record.";

} // namespace

Recordset::Recordset(QStringList fieldNames, QVector<QVector<QVariant>> rows)
    : m_fields(std::move(fieldNames)), m_rows(std::move(rows))
{
}

int Recordset::fieldIndex(const QString &name) const
{
    const auto found = m_found.constFind(name);
    if (found != m_found.cend())
        return *found;
    int index = -1;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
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
    if (column < 0 || column >= m_fields.size())
        throw DbError(QString::fromLatin1(noField) + QStringLiteral(" (%1)").arg(column));
    if (row < 0 || row >= m_rows.size())
        throw DbError(QString::fromLatin1(noRow));
    return m_rows[row].value(column);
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
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return v.toString();
    }
}

double Recordset::toNumber(const QVariant &v)
{
    if (isNullValue(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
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
        return QDateTime(QDate(1900, 1, 1), v.toTime());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return parseDateTime(v.toString());
    default:
        return {};
    }
}

} // namespace db
