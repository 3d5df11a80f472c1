/*
 * Turns `@Name` placeholders into `?` and works out which argument each `?` takes. With A and B
 * declared, `x = @B OR y = @b` becomes `x = ? OR y = ?`, its names B and b both give index 1, and
 * valuesAt() then repeats that argument for each `?`.
 */
#include "NamedParameters.h"

#include "Connection.h"
#include "Dialect.h"

namespace db {

PositionalStatement toPositional(const QString &sql)
{
    PositionalStatement out;
    out.sql.reserve(sql.size());
    for (const dialect::Token &t : dialect::tokenize(sql)) {
        // Copied from the statement by position, since the token's own text may already be
        // rewritten (`[name]` to `"name"`).
        const QString written = sql.mid(t.from, t.length);
        if (t.kind == dialect::TokenKind::Word && written.size() > 1 && written.startsWith(u'@')
            && !written.startsWith(QLatin1String("@@"))) {
            out.names << written.mid(1);
            out.sql += u'?';
        } else {
            out.sql += written;
        }
    }
    return out;
}

QList<int> declaredIndexes(const QStringList &names, const QStringList &declared)
{
    QList<int> indexes;
    indexes.reserve(names.size());
    for (const QString &name : names) {
        qsizetype index = 0;
        while (index < declared.size() && declared[index].compare(name, Qt::CaseInsensitive) != 0)
            ++index;
        if (index == declared.size())
            throw DbError(QStringLiteral("Must declare the scalar variable \"@%1\".").arg(name));
        indexes << int(index);
    }
    return indexes;
}

QVariantList valuesAt(const QList<int> &indexes, const QVariantList &values)
{
    QVariantList bound;
    bound.reserve(indexes.size());
    // QList::value() gives an invalid QVariant past the end instead of failing.
    for (int index : indexes)
        bound << values.value(index);
    return bound;
}

} // namespace db
