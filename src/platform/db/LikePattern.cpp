#include "LikePattern.h"

namespace db {

namespace {
constexpr QChar Escape = u'\\';

bool isSpecial(QChar c)
{
    return c == u'%' || c == u'_' || c == u'[' || c == Escape;
}
} // namespace

QString likePattern(const QString &text, LikeMatch match)
{
    QString pattern;
    pattern.reserve(text.size() + 4);
    if (match == LikeMatch::Contains)
        pattern += u'%';
    for (const QChar c : text) {
        if (isSpecial(c))
            pattern += Escape;
        pattern += c;
    }
    pattern += u'%';
    return pattern;
}

QString likeCondition(const QString &expression)
{
    return expression + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

} // namespace db
