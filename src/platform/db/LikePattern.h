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

} // namespace db
