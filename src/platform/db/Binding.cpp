/*
 * Carries values between QVariant and SQL statements. On the way in, bindable() reduces a value to
 * what the dialect takes, and bindEmbedded() hands the embedded form to SQLite by its type. On the
 * way out, columnValue() reads one column as a QVariant, while addRow() feeds a whole row to a
 * Recordset builder. No state is kept between calls, and the two reading functions need a
 * statement that stands on a row.
 */
#include "Binding.h"

#include <sqlite3.h>

namespace db::binding {

QVariant bindable(const QVariant &v, Dialect dialect)
{
    const bool embedded = dialect == Dialect::Embedded;
    // What NULL is bound as: typed where the type is known (see the header).
    auto null = [embedded](QMetaType type) { return embedded ? QVariant() : QVariant(type); };
    if (!v.isValid())
        return null(QMetaType::fromType<QString>());
    switch (v.typeId()) {
    // A typed null string comes this way too and turns into empty text; only an invalid QVariant
    // makes a text parameter NULL. QLatin1String("") gives a string that is empty but not null.
    case QMetaType::QString: {
        const QString s = v.toString();
        return s.isNull() ? QVariant(QString(QLatin1String(""))) : v;
    }
    case QMetaType::QChar:
        return QVariant(QString(v.toChar()));
    // Booleans become integers and floats become doubles because bindEmbedded() has no case for
    // either and would store them as text, "true" instead of 1.
    case QMetaType::Bool:
        return v.isNull() ? null(v.metaType()) : QVariant(v.toBool() ? 1 : 0);
    case QMetaType::Float:
        return v.isNull() ? null(QMetaType::fromType<double>()) : QVariant(v.toDouble());
    case QMetaType::QDate:
        if (!v.toDate().isValid())
            return null(v.metaType());
        return embedded ? QVariant(toStorageText(v.toDate())) : v;
    case QMetaType::QDateTime:
        if (!v.toDateTime().isValid())
            return null(v.metaType());
        return embedded ? QVariant(toStorageText(v.toDateTime())) : v;
    // Embedded storage has no bare time, so 08:30 is stored on a fixed day, as "1900-01-01
    // 08:30:00".
    case QMetaType::QTime:
        if (!v.toTime().isValid())
            return null(v.metaType());
        return embedded ? QVariant(toStorageText(QDateTime(QDate(1900, 1, 1), v.toTime()))) : v;
    default:
        return v.isNull() ? null(v.metaType()) : v;
    }
}

int bindEmbedded(sqlite3_stmt *statement, int index, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(statement, index);
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QByteArray text = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the local bytes are gone
        // when this function returns.
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, v.toDouble());
    case QMetaType::QByteArray: {
        // constData() is not a null pointer even for an empty array, so that is bound as an empty
        // blob and not as NULL.
        const QByteArray bytes = v.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB: {
        // The data is asked for before its length, so that sqlite3_column_bytes() counts the form
        // just fetched. The bytes are copied because SQLite's pointer lasts only until the
        // statement moves on.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

// Each value is taken once (sqlite3_column_value) and read as what it is.
// A text is taken as its bytes (sqlite3_value_blob): the same bytes as
// sqlite3_value_text gives in the station's databases, which are all UTF-8
// (SQLite's default; none is made otherwise), without the copy SQLite makes
// to end a text read straight from a page with a zero.
void addRow(sqlite3_stmt *statement, int columns, Recordset::Builder &rows)
{
    // Adds exactly one value per column, in column order, with NULL as a value of its own, so that
    // later values do not slip into the wrong column before endRow() closes the row.
    for (int column = 0; column < columns; ++column) {
        sqlite3_value *value = sqlite3_column_value(statement, column);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            rows.addInteger(sqlite3_value_int64(value));
            break;
        case SQLITE_FLOAT:
            rows.addReal(sqlite3_value_double(value));
            break;
        case SQLITE_NULL:
            rows.addNull();
            break;
        case SQLITE_BLOB: {
            const void *data = sqlite3_value_blob(value);
            rows.addBlob(data, sqlite3_value_bytes(value));
            break;
        }
        default: {
            const auto *text = static_cast<const char *>(sqlite3_value_blob(value));
            rows.addText(text, sqlite3_value_bytes(value));
            break;
        }
        }
    }
    rows.endRow();
}

} // namespace db::binding
