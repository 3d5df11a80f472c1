/*
 * Rewrites SQL in the server's dialect into statements for SQLite, working on a flat list of
 * tokens instead of a syntax tree. The text is cut into tokens that keep the blanks, a chain of
 * rules edits that list in place, and joining the tokens gives the result. What the rules cannot
 * express is refused with a DbError that quotes the statement. The order of the rules matters,
 * since later ones count on names and types that earlier ones have brought to one form. Strings
 * and quoted names are single tokens, so words inside them are not taken for SQL.
 */
#include "Dialect.h"

#include "Connection.h"
#include "LikePattern.h"

#include <QHash>

#include <algorithm>
#include <QSet>

namespace db::dialect {

namespace {

// With @ and # as word characters, @@IDENTITY and #name each arrive as one Word token; digits and
// $ may only follow.
bool isWordStart(QChar c) { return c.isLetter() || c == u'_' || c == u'@' || c == u'#'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$'; }

Token tok(TokenKind kind, const QString &text) { return Token{kind, text}; }

bool isWord(const Token &t, const char *word)
{
    return t.kind == TokenKind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token &t, char c)
{
    // The length test keeps two-character operators apart: "<=" does not match '<'.
    return t.kind == TokenKind::Punct && t.text.size() == 1 && t.text.at(0) == QLatin1Char(c);
}

bool significant(const Token &t) { return t.kind != TokenKind::Space && t.kind != TokenKind::Comment; }

// Index of the first significant token at or after `i`; tokens.size() when none.
qsizetype nextSig(const Tokens &tokens, qsizetype i)
{
    while (i < tokens.size() && !significant(tokens[i]))
        ++i;
    return i;
}

// Index of the `)` matching the `(` at `open`; tokens.size() when unbalanced.
qsizetype matchingParen(const Tokens &tokens, qsizetype open)
{
    // Counting begins at `open` itself, so the depth is 1 after the first step and returns to 0 at
    // its partner.
    int depth = 0;
    for (qsizetype i = open; i < tokens.size(); ++i) {
        if (isPunct(tokens[i], '('))
            ++depth;
        else if (isPunct(tokens[i], ')') && --depth == 0)
            return i;
    }
    return tokens.size();
}

QString quoteLiteral(const QString &text)
{
    QString s = text;
    // O'Brien becomes 'O''Brien'.
    s.replace(u'\'', QLatin1String("''"));
    return u'\'' + s + u'\'';
}

// Text of tokens [from, to) without blanks or comments, e.g. "varchar(10)".
QString compactText(const Tokens &tokens, qsizetype from, qsizetype to)
{
    QString s;
    for (qsizetype i = from; i < to && i < tokens.size(); ++i)
        if (significant(tokens[i]))
            s += tokens[i].text;
    return s;
}

// --- rules -----------------------------------------------------------------

void qualifiedNames(Tokens &t)
{
    // Brings every recognised prefix to the one form DB.object, in the spelling
    // hospitalDatabases() uses. Only dots directly beside the names count, so a blank before or
    // after a dot leaves the name as it is.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].kind != TokenKind::Word)
            continue;
        const QString db = hospitalDatabaseName(t[i].text);
        const bool prevIsDot = i > 0 && isPunct(t[i - 1], '.');
        if (!db.isEmpty() && !prevIsDot && i + 1 < t.size() && isPunct(t[i + 1], '.')) {
            if (i + 2 < t.size() && isPunct(t[i + 2], '.')) {               // DB..object
                t[i].text = db;
                // Removes the second of the two dots, which leaves DB.object.
                t.remove(i + 2);
            } else if (i + 3 < t.size() && isWord(t[i + 2], "dbo") && isPunct(t[i + 3], '.')) {
                t[i].text = db;                                               // DB.dbo.object
                t.remove(i + 2, 2);
            } else {
                t[i].text = db;                                               // DB.object
            }
        } else if (isWord(t[i], "dbo") && !prevIsDot && i + 1 < t.size() && isPunct(t[i + 1], '.')) {
            t.remove(i, 2);                                                   // dbo.object
            // The object's own name has moved to `i`; stepping back lets the loop look at it as
            // well.
            --i;
        }
    }
}

const QSet<QString> &lockingHints()
{
    static const QSet<QString> hints = {"NOLOCK", "READUNCOMMITTED", "ROWLOCK", "UPDLOCK", "HOLDLOCK",
                                        "NOWAIT", "READPAST", "TABLOCK", "TABLOCKX", "PAGLOCK", "XLOCK",
                                        "READCOMMITTED", "REPEATABLEREAD", "SERIALIZABLE"};
    return hints;
}

// `(hint[, hint…])` starting at `open` holds only locking hints: the index of its `)`, else -1.
qsizetype hintList(const Tokens &t, qsizetype open)
{
    if (!isPunct(t[open], '('))
        return -1;
    const qsizetype close = matchingParen(t, open);
    if (close >= t.size())
        return -1;
    bool any = false;
    for (qsizetype i = open + 1; i < close; ++i) {
        if (!significant(t[i]) || isPunct(t[i], ','))
            continue;
        if (t[i].kind != TokenKind::Word || !lockingHints().contains(t[i].text.toUpper()))
            return -1;
        any = true;
    }
    // Empty parentheses count as no hint list, otherwise the `()` of a call such as GETDATE()
    // would be removed.
    return any ? close : -1;
}

void tableHints(Tokens &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        qsizetype from = -1, to = -1;
        if (isWord(t[i], "WITH")) {
            // The WITH of a common table expression is followed by a name and not by a
            // parenthesis, so hintList refuses it and it stays.
            const qsizetype open = nextSig(t, i + 1);
            if (open < t.size()) {
                const qsizetype close = hintList(t, open);
                if (close >= 0) { from = i; to = close; }
            }
        } else if (isPunct(t[i], '(')) {
            const qsizetype close = hintList(t, i);
            if (close >= 0) { from = i; to = close; }
        }
        if (from >= 0) {
            t.remove(from, to - from + 1);
            // The removed hint may have been all that separated two words: `t(NOLOCK)WHERE` must
            // become `t WHERE`, not `tWHERE`. When a blank remains on either side, no other is
            // added.
            const bool spaced = (from > 0 && t[from - 1].kind == TokenKind::Space)
                                || (from < t.size() && t[from].kind == TokenKind::Space);
            if (!spaced)
                t.insert(from, tok(TokenKind::Space, QStringLiteral(" ")));
            // Another token now stands at `i`, so the loop has to visit this position again.
            --i;
        }
    }
}

void functions(Tokens &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        // This reference holds only until the list changes. The CONVERT and CAST branches insert
        // and remove tokens, so `w` must not be used after that; `name` is a copy and stays
        // usable.
        Token &w = t[i];
        if (w.kind != TokenKind::Word)
            continue;
        if (w.text.compare(QLatin1String("@@IDENTITY"), Qt::CaseInsensitive) == 0) {
            // The call goes in as one token, parentheses included, since @@IDENTITY has none of
            // its own; SCOPE_IDENTITY below keeps those already written.
            w.text = QStringLiteral("last_insert_rowid()");
            continue;
        }
        const qsizetype open = nextSig(t, i + 1);
        // The parenthesis is what tells the function LEFT(x, 2) from the LEFT of a LEFT JOIN.
        const bool call = open < t.size() && isPunct(t[open], '(');
        const QString name = w.text.toUpper();
        if (!call) {
            if (name == QLatin1String("CURRENT_TIMESTAMP"))
                w.text = QStringLiteral("(GETDATE())");   // parenthesised: also valid as a DEFAULT
            continue;
        }
        if (i > 0 && isPunct(t[i - 1], '.'))
            continue;   // a qualified name, not a function
        if (name == QLatin1String("ISNULL")) {
            w.text = QStringLiteral("IFNULL");
        } else if (name == QLatin1String("LEFT") || name == QLatin1String("RIGHT")) {
            // LEFT and RIGHT are join keywords in SQLite, so the functions are called by names
            // that cannot clash with them.
            w.text = QStringLiteral("TSQL_") + name;
        } else if (name == QLatin1String("SCOPE_IDENTITY")) {
            w.text = QStringLiteral("last_insert_rowid");
        } else if (name == QLatin1String("DATEPART") || name == QLatin1String("DATEDIFF")
                   || name == QLatin1String("DATEADD") || name == QLatin1String("DATENAME")) {
            // DATEADD(DAY, 1, d) becomes DATEADD('day', 1, d). Without the quotes SQLite would
            // look for a column named day.
            const qsizetype arg = nextSig(t, open + 1);
            if (arg < t.size() && t[arg].kind == TokenKind::Word)
                t[arg] = tok(TokenKind::String, quoteLiteral(t[arg].text.toLower()));
        } else if (name == QLatin1String("CONVERT")) {
            const qsizetype first = nextSig(t, open + 1);
            if (first >= t.size() || t[first].kind != TokenKind::Word)
                continue;
            // The type runs to the first comma outside its own parentheses.
            qsizetype end = first;
            // In CONVERT(decimal(10, 2), x) the comma at depth 1 belongs to the type and the one
            // at depth 0 ends it, which gives 'decimal(10,2)'. A depth below 0 means the call
            // closed without a second argument.
            int depth = 0;
            for (; end < t.size(); ++end) {
                if (isPunct(t[end], '('))
                    ++depth;
                else if (isPunct(t[end], ')') && --depth < 0)
                    break;
                else if (depth == 0 && isPunct(t[end], ','))
                    break;
            }
            const QString type = compactText(t, first, end).toLower();
            t.remove(first, end - first);
            t.insert(first, tok(TokenKind::String, quoteLiteral(type)));
        } else if (name == QLatin1String("CAST")) {
            const qsizetype close = matchingParen(t, open);
            if (close >= t.size())
                continue;
            qsizetype as = -1;
            // Only an AS at depth 0 belongs to this CAST: in CAST(CAST(a AS int) AS varchar(5))
            // the inner one is passed over here and handled when the loop gets to it.
            int depth = 0;
            for (qsizetype k = open + 1; k < close; ++k) {
                if (isPunct(t[k], '('))
                    ++depth;
                else if (isPunct(t[k], ')'))
                    --depth;
                else if (depth == 0 && isWord(t[k], "AS"))
                    as = k;
            }
            if (as < 0)
                continue;
            const QString type = compactText(t, as + 1, close).toLower();
            // Blanks before AS go with it, so the closing parenthesis follows the expression
            // directly.
            Tokens expr = t.mid(open + 1, as - open - 1);
            while (!expr.isEmpty() && !significant(expr.last()))
                expr.removeLast();
            Tokens repl;
            // CAST(x AS varchar(10)) becomes CONVERT('varchar(10)', x), the same shape the CONVERT
            // branch produces, so both spellings end in one function.
            repl << tok(TokenKind::Word, QStringLiteral("CONVERT")) << tok(TokenKind::Punct, QStringLiteral("("))
                 << tok(TokenKind::String, quoteLiteral(type)) << tok(TokenKind::Punct, QStringLiteral(","))
                 << tok(TokenKind::Space, QStringLiteral(" "));
            repl += expr;
            repl << tok(TokenKind::Punct, QStringLiteral(")"));
            t.remove(i, close - i + 1);
            for (qsizetype k = 0; k < repl.size(); ++k)
                t.insert(i + k, repl[k]);
            // Rules inside the expression are applied when the loop reaches them.
        }
    }
}

// --- LIKE by a range of the column's index ------------------------------------

// Words after which an expression starts, so that `col LIKE p` there is a
// whole comparison and not the end of a longer operand.
bool startsCondition(const Token &t)
{
    // In `a + name LIKE p` the token before the column is the +, so the left operand is more than
    // the column and the comparison is left alone.
    static const QSet<QString> words = {"WHERE", "AND", "OR", "ON", "WHEN", "HAVING", "NOT"};
    return isPunct(t, '(') || (t.kind == TokenKind::Word && words.contains(t.text.toUpper()));
}

// Words and marks that may follow a whole comparison.
bool endsCondition(const Tokens &t, qsizetype i)
{
    // A pattern followed by anything else, such as ||, goes on beyond its one token, and a range
    // taken from that token alone would be wrong.
    static const QSet<QString> words = {"AND",   "OR",        "THEN", "ORDER", "GROUP", "LIMIT", "UNION", "EXCEPT",
                                        "INTERSECT", "WHEN", "ELSE", "END",   "HAVING"};
    return i >= t.size() || isPunct(t[i], ')') || isPunct(t[i], ',') || isPunct(t[i], ';')
        || (t[i].kind == TokenKind::Word && words.contains(t[i].text.toUpper()));
}

qsizetype previousSig(const Tokens &t, qsizetype i)
{
    for (--i; i >= 0; --i)
        if (significant(t[i]))
            return i;
    return -1;
}

QString unquotedLiteral(const QString &literal)
{
    return literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

void prefixRanges(Tokens &t, const TranslateOptions &options)
{
    // Adds bounds on the column beside a LIKE so that an index on it can narrow the search. The
    // LIKE itself stays and still decides which rows match, so the bounds must never exclude a row
    // that it accepts. Without the callback that names the suitable columns nothing is changed.
    if (!options.prefixSearchable)
        return;
    struct Found {
        qsizetype from, to;   // the tokens of `col LIKE p [ESCAPE e]`
        QString column, pattern, escape;
        bool parameter;
    };
    QList<Found> found;
    for (qsizetype like = 0; like < t.size(); ++like) {
        if (!isWord(t[like], "LIKE"))
            continue;
        // The column: name, alias.name or DB.table.name.
        qsizetype from = previousSig(t, like);
        // `col NOT LIKE p` is skipped: the rows it wants lie mainly outside the range of the
        // pattern.
        if (from < 0 || (t[from].kind != TokenKind::Word && t[from].kind != TokenKind::QuotedName) || isWord(t[from], "NOT"))
            continue;
        const QString name = t[from].kind == TokenKind::QuotedName ? t[from].text.mid(1, t[from].text.size() - 2)
                                                                    : t[from].text;
        // Walks back over at most two qualifiers, as in DB.table.name, so that the whole operand
        // is repeated in the bounds. The callback is still asked with the bare column name.
        for (int parts = 0; parts < 2; ++parts) {
            const qsizetype dot = previousSig(t, from);
            if (dot < 0 || !isPunct(t[dot], '.'))
                break;
            const qsizetype qualifier = previousSig(t, dot);
            if (qualifier < 0 || (t[qualifier].kind != TokenKind::Word && t[qualifier].kind != TokenKind::QuotedName))
                break;
            from = qualifier;
        }
        const qsizetype before = previousSig(t, from);
        if (before < 0 || !startsCondition(t[before]) || !options.prefixSearchable(name))
            continue;
        const qsizetype pattern = nextSig(t, like + 1);
        if (pattern >= t.size() || (t[pattern].kind != TokenKind::Param && t[pattern].kind != TokenKind::String))
            continue;
        qsizetype to = pattern;
        QString escape = QStringLiteral("''");
        const qsizetype after = nextSig(t, pattern + 1);
        if (after < t.size() && isWord(t[after], "ESCAPE")) {
            const qsizetype e = nextSig(t, after + 1);
            // The escape has to be a literal of exactly one character; anything else leaves the
            // comparison as it was written.
            if (e >= t.size() || t[e].kind != TokenKind::String || unquotedLiteral(t[e].text).size() != 1)
                continue;
            escape = t[e].text;
            to = e;
        }
        // Positions are only collected in this pass. Nothing is replaced until all of them are
        // known, because the numbering of parameters below has to cover the whole statement.
        if (!endsCondition(t, nextSig(t, to + 1)))
            continue;
        found.append({from, to, join(t.mid(from, like - from)).trimmed(), t[pattern].text, escape,
                      t[pattern].kind == TokenKind::Param});
    }
    if (found.isEmpty())
        return;

    // A pattern's `?` is used three times: every `?` gets its number.
    if (std::any_of(found.cbegin(), found.cend(), [](const Found &f) { return f.parameter; })) {
        // `a = ? AND name LIKE ?` becomes ?1 and ?2, and ?2 then appears three times for one bound
        // value. Numbers follow the order of the text, so the caller's values keep their
        // positions.
        int number = 0;
        for (Token &x : t)
            if (x.kind == TokenKind::Param)
                x.text = QStringLiteral("?%1").arg(++number);
    }

    // Replaced from the last, so the earlier positions stay where they are.
    for (qsizetype k = found.size() - 1; k >= 0; --k) {
        const Found &f = found[k];
        QString pattern = f.pattern;
        // The pattern was noted before the numbering and still reads "?"; its token now carries
        // the number.
        for (qsizetype i = f.from; i <= f.to; ++i)
            if (t[i].kind == TokenKind::Param)
                pattern = t[i].text;
        const QString condition = join(t.mid(f.from, f.to - f.from + 1));
        QString range;
        if (f.parameter) {
            // A parameter's value is not known yet, so the bounds are left to SQL functions that
            // work them out when the statement runs. Passing all texts to one arg() call matters:
            // a % inside a literal is not taken for another place marker.
            range = QStringLiteral(" AND %1 >= LIKE_FROM(%2, %3) COLLATE CI AND %1 < LIKE_UNTIL(%2, %3) COLLATE CI")
                        .arg(f.column, pattern, f.escape);
        } else {
            const QString escape = unquotedLiteral(f.escape);
            const LikeRange r = likeRange(unquotedLiteral(f.pattern), escape.isEmpty() ? QChar() : escape.at(0));
            // A pattern without a lower bound gives no range, and its LIKE stays as it was.
            if (r.from.isEmpty())
                continue;
            range = QStringLiteral(" AND %1 >= %2 COLLATE CI").arg(f.column, quoteLiteral(r.from));
            // Some patterns have a start but no upper end; they get the lower bound alone.
            if (r.bounded)
                range += QStringLiteral(" AND %1 < %2 COLLATE CI").arg(f.column, quoteLiteral(r.until));
        }
        // The parentheses keep the added ANDs together, so a NOT before the comparison or an OR
        // beside it still applies to the whole.
        const Tokens replacement = tokenize(u'(' + condition + range + u')');
        t.remove(f.from, f.to - f.from + 1);
        for (qsizetype i = 0; i < replacement.size(); ++i)
            t.insert(f.from + i, replacement[i]);
    }
}

// Indexes of the significant tokens that begin a statement: the first, the
// one after a `;`, and the first of a trigger body (after BEGIN).
QList<qsizetype> statementStarts(const Tokens &t)
{
    QList<qsizetype> starts;
    qsizetype previous = -1;   // the significant token before i
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!significant(t[i]))
            continue;
        // `previous` skips blanks and comments, so a statement on a new line after its `;` is
        // found as well.
        if (previous < 0 || isPunct(t[previous], ';') || isWord(t[previous], "BEGIN"))
            starts << i;
        previous = i;
    }
    return starts;
}

// The index just past the statement that begins at `start`: its `;`, the `)`
// closing the parentheses it stands in, or the end.
qsizetype statementEnd(const Tokens &t, qsizetype start)
{
    int depth = 0;
    for (qsizetype i = start; i < t.size(); ++i) {
        // A statement inside parentheses ends at the first `)` that it did not open, where the
        // depth falls below 0.
        if (isPunct(t[i], '('))
            ++depth;
        else if (isPunct(t[i], ')') && --depth < 0)
            return i;
        else if (depth == 0 && isPunct(t[i], ';'))
            return i;
    }
    return t.size();
}

// Indexes of the words `word` in [from, to) outside parentheses.
QList<qsizetype> topLevelWords(const Tokens &t, qsizetype from, qsizetype to, const char *word)
{
    QList<qsizetype> found;
    // Words of a subquery stand at depth 1 or more and are left out: in `UPDATE t SET a = (SELECT
    // b FROM u)` no FROM is found.
    int depth = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (isPunct(t[i], '('))
            ++depth;
        else if (isPunct(t[i], ')'))
            --depth;
        else if (depth == 0 && isWord(t[i], word))
            found << i;
    }
    return found;
}

void deleteWithoutFrom(Tokens &t)
{
    const QList<qsizetype> starts = statementStarts(t);
    // From the last, so the words inserted do not move the starts still to come.
    for (auto it = starts.crbegin(); it != starts.crend(); ++it) {
        const qsizetype i = *it;
        // Only the statement: not ON DELETE CASCADE, AFTER DELETE ON …
        if (!isWord(t[i], "DELETE"))
            continue;
        const qsizetype n = nextSig(t, i + 1);
        // `DELETE t WHERE …` becomes `DELETE FROM t WHERE …`. DELETE TOP is left as written.
        if (n < t.size() && t[n].kind != TokenKind::Punct && !isWord(t[n], "FROM") && !isWord(t[n], "TOP")) {
            // Both go in at the same position, the word first, so the blank ends up before it; the
            // blank already there follows.
            t.insert(i + 1, tok(TokenKind::Word, QStringLiteral("FROM")));
            t.insert(i + 1, tok(TokenKind::Space, QStringLiteral(" ")));
        }
    }
}

// --- what the rewrite cannot translate -------------------------------------
//
// These are refused with the statement rather than passed on, where SQLite
// would run some of them with another meaning (a `+` adds text as numbers,
// a LIMIT after a UNION cuts the whole result).

[[noreturn]] void refuse(const QString &tsql, const QString &why)
{
    throw DbError(QStringLiteral("%1\nStatement: %2").arg(why, statementHint(tsql)));
}

void refuseJoinedStatements(const Tokens &t, const QString &tsql)
{
    for (qsizetype start : statementStarts(t)) {
        const bool update = isWord(t[start], "UPDATE"), remove = isWord(t[start], "DELETE");
        if (!update && !remove)
            continue;
        const qsizetype end = statementEnd(t, start);
        const QList<qsizetype> froms = topLevelWords(t, start + 1, end, "FROM");
        if (update && !froms.isEmpty())
            refuse(tsql, QStringLiteral("UPDATE … FROM cannot be translated for the embedded database: "
                                        "write the new values and the rows as subqueries."));
        // The one FROM allowed stands directly after DELETE. `DELETE a FROM t a` has its FROM
        // later and is refused, as is a second FROM or a JOIN outside parentheses.
        if (remove && (froms.size() > 1 || (froms.size() == 1 && froms.first() != nextSig(t, start + 1))
                       || !topLevelWords(t, start + 1, end, "JOIN").isEmpty()))
            refuse(tsql, QStringLiteral("DELETE … FROM … JOIN cannot be translated for the embedded database: "
                                        "choose the rows with WHERE … IN (SELECT …)."));
    }
}

void refuseTextPlus(const Tokens &t, const QString &tsql)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isPunct(t[i], '+'))
            continue;
        qsizetype before = i - 1;
        while (before >= 0 && !significant(t[before]))
            --before;
        const qsizetype after = nextSig(t, i + 1);
        // Tokens carry no types, so a text literal beside the + is the sign that text is joined;
        // `a + 1` passes.
        if ((before >= 0 && t[before].kind == TokenKind::String) || (after < t.size() && t[after].kind == TokenKind::String))
            refuse(tsql, QStringLiteral("Text joined with + cannot be translated for the embedded database "
                                        "(it adds numbers there): write CONCAT(…)."));
    }
}

void refuseBracketedDatabase(const Tokens &t, const QString &tsql)
{
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        // The tokenizer turns [DB] and `DB` into "DB", so one test covers all the quoted
        // spellings. qualifiedNames looks at bare words only and would leave such a name
        // untouched.
        if (t[i].kind != TokenKind::QuotedName || !isPunct(t[i + 1], '.'))
            continue;
        if (!hospitalDatabaseName(t[i].text.mid(1, t[i].text.size() - 2)).isEmpty())
            refuse(tsql, QStringLiteral("A database name in brackets or quotes cannot be translated for the "
                                        "embedded database: write DB..object."));
    }
}

// TOP becomes a LIMIT at the end of its parentheses; beside a UNION that
// LIMIT would cut the whole result instead of its own SELECT.
void refuseTopBesideUnion(const Tokens &t, const QString &tsql)
{
    struct Group { bool top = false; bool setOperator = false; };
    // One group for each open parenthesis. The bottom group is never removed, even by a surplus
    // `)`, so last() always has an element.
    QList<Group> open{Group{}};
    for (const Token &x : t) {
        if (isPunct(x, '(')) {
            open << Group{};
        } else if (isPunct(x, ')')) {
            if (open.size() > 1)
                open.removeLast();
        } else if (isPunct(x, ';')) {
            open = {Group{}};
        } else if (isWord(x, "TOP")) {
            open.last().top = true;
        } else if (isWord(x, "UNION") || isWord(x, "EXCEPT") || isWord(x, "INTERSECT")) {
            open.last().setOperator = true;
        }
        // Tested after every token, so it does not matter whether the TOP or the UNION comes
        // first. In `SELECT a FROM (SELECT TOP 5 a FROM t) UNION …` the two fall into different
        // groups and pass.
        if (open.last().top && open.last().setOperator)
            refuse(tsql, QStringLiteral("TOP in a SELECT joined by UNION cannot be translated for the embedded "
                                        "database: put that SELECT in parentheses of its own."));
    }
}

void insertWords(Tokens &t, qsizetype pos, const QStringList &words)
{
    for (const QString &w : words) {
        // Each word brings its own leading blank and so adds two tokens; createIfNotExists relies
        // on that count.
        t.insert(pos++, tok(TokenKind::Space, QStringLiteral(" ")));
        t.insert(pos++, tok(TokenKind::Word, w));
    }
}

// `name` or `DB.name` starting at `i`: the index of its last token.
qsizetype qualifiedEnd(const Tokens &t, qsizetype i)
{
    // Expects the dot directly after the name and at most one qualifier, the form qualifiedNames
    // leaves behind.
    if (i + 2 < t.size() && isPunct(t[i + 1], '.'))
        return i + 2;
    return i;
}

void createIfNotExists(Tokens &t, const TranslateOptions &options)
{
    // Looks only at the first statement of the text, so a script has to be split before it comes
    // here.
    const qsizetype create = nextSig(t, 0);
    if (create >= t.size() || !isWord(t[create], "CREATE"))
        return;
    qsizetype k = nextSig(t, create + 1);
    // Temporary objects are left as written: they get neither IF NOT EXISTS nor a database name,
    // which would place them outside SQLite's temp database.
    if (k < t.size() && (isWord(t[k], "TEMP") || isWord(t[k], "TEMPORARY")))
        return;
    const bool unique = k < t.size() && isWord(t[k], "UNIQUE");
    if (unique)
        k = nextSig(t, k + 1);
    if (k >= t.size())
        return;
    const bool table = isWord(t[k], "TABLE"), index = isWord(t[k], "INDEX");
    if (!table && !index && !isWord(t[k], "VIEW") && !isWord(t[k], "TRIGGER"))
        return;
    qsizetype name = nextSig(t, k + 1);
    if (name < t.size() && isWord(t[name], "IF")) {
        // Three steps lead over IF, NOT and EXISTS to the name.
        name = nextSig(t, name + 1);   // IF NOT EXISTS already written
        name = nextSig(t, name + 1);
        name = nextSig(t, name + 1);
    } else {
        insertWords(t, k + 1, {QStringLiteral("IF"), QStringLiteral("NOT"), QStringLiteral("EXISTS")});
        // Three inserted words with a blank each are six tokens, and the name has moved by that
        // many.
        name += 6;
    }
    if (name >= t.size())
        return;
    const bool nameQualified = qualifiedEnd(t, name) != name;
    if (table && !nameQualified && !options.defaultDatabase.isEmpty()) {
        // The dot goes in first and the database before it, which reads DB.name. Views and
        // triggers get no default database here.
        t.insert(name, tok(TokenKind::Punct, QStringLiteral(".")));
        t.insert(name, tok(TokenKind::Word, options.defaultDatabase));
        return;
    }
    if (!index)
        return;
    // SQLite wants the database on the index name, not on the table.
    const qsizetype on = nextSig(t, qualifiedEnd(t, name) + 1);
    if (on >= t.size() || !isWord(t[on], "ON"))
        return;
    const qsizetype target = nextSig(t, on + 1);
    QString db;
    if (target < t.size() && qualifiedEnd(t, target) != target) {
        // `CREATE INDEX ix ON DB.t(c)` becomes `CREATE INDEX IF NOT EXISTS DB.ix ON t(c)`. The
        // name stands before the table, so its position survives the removal.
        db = t[target].text;
        t.remove(target, 2);
    } else {
        db = options.defaultDatabase;
    }
    // A database already written on the index name wins over the one taken from the table.
    if (!db.isEmpty() && !nameQualified) {
        t.insert(name, tok(TokenKind::Punct, QStringLiteral(".")));
        t.insert(name, tok(TokenKind::Word, db));
    }
}

// The server's decimal types divide as decimals (51.00 / 4 is 12.75), where
// SQLite's NUMERIC affinity stores 51.00 as the integer 51 and divides it as
// one (12). A column declared NUMERIC, DECIMAL, DEC, MONEY or SMALLMONEY is
// therefore declared REAL, whose values stay real numbers; whole-number
// columns (INT and the like) keep dividing as integers, as on the server.
void decimalColumnsAsReal(Tokens &t)
{
    static const QSet<QString> decimalTypes = {"NUMERIC", "DECIMAL", "DEC", "MONEY", "SMALLMONEY"};
    for (qsizetype start : statementStarts(t)) {
        const qsizetype second = nextSig(t, start + 1);
        if (second >= t.size())
            continue;
        const bool create = isWord(t[start], "CREATE");
        // Unlike createIfNotExists, this rule covers temporary tables too, since their columns
        // divide in the same way.
        qsizetype kind = second;
        if (create && (isWord(t[kind], "TEMP") || isWord(t[kind], "TEMPORARY")))
            kind = nextSig(t, kind + 1);
        if (kind >= t.size() || !isWord(t[kind], "TABLE") || (!create && !isWord(t[start], "ALTER")))
            continue;
        const qsizetype end = statementEnd(t, start);
        for (qsizetype i = kind + 1; i < end; ++i) {
            if (t[i].kind != TokenKind::Word || !decimalTypes.contains(t[i].text.toUpper()))
                continue;
            const qsizetype column = previousSig(t, i);   // a type follows its column's name
            // A column that is itself called Money follows a `(` or a comma and keeps its name:
            // `(Money MONEY)` becomes `(Money REAL)`. A length such as (10,2) after the type
            // stays.
            if (column >= 0 && (t[column].kind == TokenKind::Word || t[column].kind == TokenKind::QuotedName)
                && !isWord(t[column], "AS"))
                t[i].text = QStringLiteral("REAL");
        }
    }
}

// SELECT [DISTINCT|ALL] TOP n → LIMIT n at the end of that SELECT (its
// parenthesised subquery, or the statement).
void topToLimit(Tokens &t, const QString &tsql)
{
    Tokens out;
    // `SELECT TOP 5 a FROM t ORDER BY a` notes "5" at depth 0 and becomes `SELECT a FROM t ORDER
    // BY a LIMIT 5`. For a subquery the entry waits at its own depth until the matching `)`.
    QHash<int, QString> pending;   // paren depth → limit of the SELECT open at that depth
    int depth = 0;

    auto appendLimit = [&](int d) {
        // take() also removes the entry, so a limit is written once and a later SELECT at the same
        // depth starts without one.
        const QString limit = pending.take(d);
        if (limit.isEmpty())
            return;
        qsizetype pos = out.size();
        // Moves in front of trailing blanks, so the LIMIT follows the last word of its SELECT.
        while (pos > 0 && !significant(out[pos - 1]))
            --pos;
        // All four go in at one position, last part first, and read " LIMIT 5" in the end.
        out.insert(pos, tok(TokenKind::Word, limit));
        out.insert(pos, tok(TokenKind::Space, QStringLiteral(" ")));
        out.insert(pos, tok(TokenKind::Word, QStringLiteral("LIMIT")));
        out.insert(pos, tok(TokenKind::Space, QStringLiteral(" ")));
    };

    for (qsizetype i = 0; i < t.size(); ++i) {
        const Token &x = t[i];
        if (isPunct(x, '(')) {
            ++depth;
        } else if (isPunct(x, ')')) {
            // Must run before the depth falls and before the `)` is copied, so that the limit
            // lands inside the parentheses.
            appendLimit(depth);
            --depth;
        } else if (isPunct(x, ';')) {
            appendLimit(depth);
        } else if (isWord(x, "SELECT")) {
            out << x;
            qsizetype k = nextSig(t, i + 1);
            if (k < t.size() && (isWord(t[k], "DISTINCT") || isWord(t[k], "ALL"))) {
                // DISTINCT or ALL is copied with the blanks before it, because the limit check
                // then goes on from the word after it.
                for (qsizetype j = i + 1; j <= k; ++j)
                    out << t[j];
                i = k;
                k = nextSig(t, k + 1);
            }
            if (k >= t.size() || !isWord(t[k], "TOP"))
                continue;
            qsizetype n = nextSig(t, k + 1);
            qsizetype last = n;
            QString count;
            if (n < t.size() && t[n].kind == TokenKind::Number) {
                count = t[n].text;
            } else if (n < t.size() && isPunct(t[n], '(')) {
                // TOP (5) is accepted as well. Its parentheses are skipped as a whole and so never
                // reach the depth count.
                const qsizetype v = nextSig(t, n + 1);
                const qsizetype c = nextSig(t, v + 1);
                if (v < t.size() && t[v].kind == TokenKind::Number && c < t.size() && isPunct(t[c], ')')) {
                    count = t[v].text;
                    last = c;
                }
            }
            // A parameter, a variable or a calculation after TOP leaves `count` empty. This has to
            // be checked before PERCENT, which empties it on purpose.
            if (count.isEmpty())
                refuse(tsql, QStringLiteral("TOP without a number cannot be translated for the embedded database: "
                                            "write the number."));
            const qsizetype percent = nextSig(t, last + 1);
            if (percent < t.size() && isWord(t[percent], "PERCENT")) {
                last = percent;   // TOP 100 PERCENT: no limit
                count.clear();
            }
            if (!count.isEmpty())
                pending.insert(depth, count);
            // Skips TOP and its number; the blank after the number is still copied and separates
            // SELECT from the first column.
            i = last;
            continue;
        }
        out << x;
    }
    // The end of the text closes whatever is still open, from the innermost depth outwards.
    while (depth >= 0) {
        appendLimit(depth);
        --depth;
    }
    // keys() returns a copy, so appendLimit may remove entries during the loop.
    for (int d : pending.keys())
        appendLimit(d);
    t = out;
}

} // namespace

QString statementHint(const QString &sql)
{
    QString s = sql.simplified();
    // Line breaks are already folded into single blanks, so the 200 characters hold as much of the
    // statement as possible.
    if (s.size() > 200)
        s = s.left(200) + QStringLiteral("...");
    return s;
}

QString hospitalDatabaseName(const QString &name)
{
    for (const QString &db : hospitalDatabases())
        if (db.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return {};
}

Tokens tokenize(const QString &sql)
{
    Tokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            tokens << tok(TokenKind::Space, sql.mid(start, i - start));
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            tokens << tok(TokenKind::Comment, sql.mid(start, i - start));
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // A block comment without its end runs to the end of the text.
            i = end < 0 ? n : end + 2;
            // Must be tested before words, because the N of N'…' is a letter and would otherwise
            // become a word of its own.
            tokens << tok(TokenKind::Comment, sql.mid(start, i - start));
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && sql.at(i + 1) == u'\'')) {
            if (c != u'\'')
                ++i;   // N'…': SQLite text is Unicode already
            // The token's text begins at the quote, so the N is gone from the output.
            const qsizetype open = i++;
            while (i < n) {
                if (sql.at(i) == u'\'') {
                    // A doubled quote belongs to the string: 'O''Brien' stays one token.
                    if (i + 1 < n && sql.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens << tok(TokenKind::String, sql.mid(open, i - open));
        } else if (c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString name;
            ++i;
            while (i < n) {
                if (sql.at(i) == close) {
                    if (i + 1 < n && sql.at(i + 1) == close) {
                        name += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += sql.at(i++);
            }
            // Every quoting style ends as "…": [a"b] becomes "a""b", and a doubled ]] inside
            // brackets becomes a single one.
            name.replace(u'"', QLatin1String("\"\""));
            tokens << tok(TokenKind::QuotedName, u'"' + name + u'"');
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql.at(i + 1).isDigit()
                                   && (tokens.isEmpty() || tokens.last().kind != TokenKind::Word))) {
            // A dot directly after a word is a qualifier and not the start of a number, which is
            // why the condition above looks at the previous token.
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == u'.'))
                ++i;
            if (i < n && (sql.at(i) == u'e' || sql.at(i) == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql.at(j) == u'+' || sql.at(j) == u'-'))
                    ++j;
                // The exponent counts only when a digit follows: 1e5 is one number, while 1e is
                // the number 1 and the word e.
                if (j < n && sql.at(j).isDigit()) {
                    i = j;
                    while (i < n && sql.at(i).isDigit())
                        ++i;
                }
            }
            tokens << tok(TokenKind::Number, sql.mid(start, i - start));
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            tokens << tok(TokenKind::Word, sql.mid(start, i - start));
        } else if (c == u'?') {
            ++i;
            tokens << tok(TokenKind::Param, QStringLiteral("?"));
        } else {
            // Kept whole so that `<=` cannot be split by a rule and isPunct with one character
            // does not match half of it.
            static const char *const twoChar[] = {"<>", "!=", "<=", ">=", "||", "!<", "!>"};
            QString text(c);
            if (i + 1 < n) {
                const QString two = sql.mid(i, 2);
                for (const char *op : twoChar)
                    if (two == QLatin1String(op))
                        text = two;
            }
            i += text.size();
            tokens << tok(TokenKind::Punct, text);
        }
        // The position refers to the source text and covers a dropped N or the original brackets,
        // so `length` can differ from the size of `text`.
        tokens.last().from = start;
        tokens.last().length = i - start;
    }
    return tokens;
}

QString join(const Tokens &tokens)
{
    QString s;
    for (const Token &t : tokens)
        s += t.text;
    return s;
}

QString translateToSqlite(const QString &tsql, const TranslateOptions &options)
{
    Tokens t = tokenize(tsql);
    for (Token &x : t)
        if (x.kind == TokenKind::Comment)
            x = tok(TokenKind::Space, QStringLiteral(" "));   // a -- comment's line end stays
    // The checks come before the rules, so they judge what was written: topToLimit takes out the
    // TOP that one of them looks for, and deleteWithoutFrom adds a FROM that another one counts.
    refuseJoinedStatements(t, tsql);
    refuseTextPlus(t, tsql);
    refuseBracketedDatabase(t, tsql);
    refuseTopBesideUnion(t, tsql);
    // Comes before the other rules because functions() skips names after a dot, so dbo.ISNULL(…)
    // is recognised only once its dbo is gone, and createIfNotExists expects a single dot.
    qualifiedNames(t);
    tableHints(t);
    functions(t);
    deleteWithoutFrom(t);
    createIfNotExists(t, options);
    // By now functions() has turned the types in CAST and CONVERT into string literals, so only
    // bare type words are left to find.
    decimalColumnsAsReal(t);
    topToLimit(t, tsql);
    // The search for the column steps back over single dots, so DB..table.name must already have
    // become DB.table.name.
    prefixRanges(t, options);
    return join(t).trimmed();
}

QStringList splitStatements(const QString &script)
{
    // Splitting works on tokens, so a `;` inside a string, a quoted name or a comment does not end
    // a statement.
    const Tokens t = tokenize(script);
    QStringList statements;
    QString current;
    bool hasContent = false;
    bool trigger = false;   // inside CREATE TRIGGER: `;` ends the statement only after its END
    int blockDepth = 0;
    QStringList firstWords;

    auto flush = [&] {
        // A piece made only of blanks and comments is dropped, so `;;` or a closing remark adds no
        // empty statement.
        if (hasContent)
            statements << current.trimmed();
        current.clear();
        hasContent = false;
        trigger = false;
        blockDepth = 0;
        firstWords.clear();
    };

    for (const Token &x : t) {
        if (isPunct(x, ';') && (!trigger || blockDepth == 0)) {
            flush();
            continue;
        }
        // Uses the token's text, so the pieces come out with N prefixes removed and quoted names
        // in double quotes.
        current += x.text;
        if (!significant(x))
            continue;
        hasContent = true;
        // Three words are enough to see TRIGGER after CREATE, also with TEMP or TEMPORARY between
        // them.
        if (x.kind == TokenKind::Word && firstWords.size() < 3) {
            firstWords << x.text.toUpper();
            if (firstWords.first() == QLatin1String("CREATE") && x.text.compare(QLatin1String("TRIGGER"), Qt::CaseInsensitive) == 0)
                trigger = true;
        }
        if (trigger && x.kind == TokenKind::Word) {
            // CASE is counted because it closes with END too; otherwise the END of a CASE in the
            // body would seem to end the trigger and the next `;` would cut it in two.
            if (isWord(x, "BEGIN") || isWord(x, "CASE"))
                ++blockDepth;
            else if (isWord(x, "END"))
                --blockDepth;
        }
    }
    // The last statement needs no `;`.
    flush();
    return statements;
}

QString firstWord(const QString &sql)
{
    const Tokens t = tokenize(sql);
    const qsizetype i = nextSig(t, 0);
    // Leading blanks and comments are skipped. The result is in upper case, and empty when the
    // text begins with something other than a bare word, such as a parenthesis.
    return i < t.size() && t[i].kind == TokenKind::Word ? t[i].text.toUpper() : QString();
}

} // namespace db::dialect
