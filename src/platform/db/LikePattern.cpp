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

LikeRange likeRange(const QString &pattern, QChar escape)
{
    LikeRange range;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern.at(i);
        if (!escape.isNull() && c == escape && i + 1 < pattern.size())
            c = pattern.at(++i);
        else if (c == u'%' || c == u'_' || c == u'[')
            break;
        // Beyond ASCII the collation and LIKE fold case by Unicode rules: the
        // range keeps to the ASCII beginning, where both fold A-Z alone.
        if (c.unicode() >= 0x80)
            break;
        range.from += c.toLower();
    }
    range.until = range.from;
    while (!range.until.isEmpty()) {
        const char16_t last = range.until.back().unicode();
        if (last < 0x7f) {
            range.until.back() = QChar(char16_t(last + 1));
            range.bounded = true;
            break;
        }
        range.until.chop(1);   // nothing above DEL in ASCII: raise the one before
    }
    return range;
}

} // namespace db
