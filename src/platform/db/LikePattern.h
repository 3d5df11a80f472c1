#pragma once

#include <QString>

namespace db {

// Where typed text may stand in the value a LIKE search looks at.
enum class LikeMatch { Prefix, Contains };

// Typed text as a LIKE pattern in which every character stands for itself:
// "%", "_", "[" and the escape character "\" are escaped, and only the
// wildcards that `match` adds search. Bind it to a condition made by
// likeCondition(), whose ESCAPE clause gives the escapes their meaning (on the
// server and on the embedded default alike).
QString likePattern(const QString &text, LikeMatch match);

// "<expression> LIKE ? ESCAPE '\'": the condition for a likePattern() value.
QString likeCondition(const QString &expression);

// The text every match of a LIKE pattern begins with, as a range of the
// embedded collation CI: every text the pattern matches (case ignored) lies
// in [from, until). `from` is the pattern's literal beginning up to its first
// wildcard or set (or its first character beyond ASCII), in lower case; it is
// empty when the pattern begins with a wildcard. `until` is `from` with its
// last character raised by one; there is none (`bounded` false) when `from`
// is empty. `escape` is the ESCAPE character, or a null QChar for none.
struct LikeRange {
    QString from;
    QString until;
    bool bounded = false;
};
LikeRange likeRange(const QString &pattern, QChar escape);

} // namespace db
