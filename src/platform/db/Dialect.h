#pragma once

// The T-SQL → SQLite rewrite of the embedded default.
//
// Statements are cut into tokens (words, literals, quoted names, `?`,
// punctuation, blanks, comments) so that literals and parameters are never
// touched; each rule then works on the token list. See translateToSqlite for
// the rules.

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

namespace db::dialect {

enum class TokenKind { Space, Comment, Word, QuotedName, String, Number, Param, Punct };

struct Token {
    TokenKind kind;
    QString text;   // as it will be written out ("name" for [name], 'x' for N'x')
    // Where tokenize() found it in the statement (-1 for a token a rule wrote),
    // so a statement can be rewritten without touching what it leaves alone.
    qsizetype from = -1;
    qsizetype length = 0;
};

using Tokens = QList<Token>;

Tokens tokenize(const QString &sql);
QString join(const Tokens &tokens);

struct TranslateOptions {
    // Unqualified names in CREATE TABLE / CREATE INDEX go into this database
    // (the schema folder being applied). Empty: left as written.
    QString defaultDatabase;
    // Whether a column (by name, as written) holds only text, so that a LIKE
    // on it may also be searched as a range (see translateToSqlite). Empty:
    // no LIKE is touched.
    std::function<bool(const QString &column)> prefixSearchable;
};

// Rewrites one T-SQL statement for SQLite:
//  - DB..object and DB.dbo.object → DB.object (hospital databases, upper case);
//  - [name] → "name", N'text' → 'text', comments dropped;
//  - SELECT [DISTINCT] TOP n … → … LIMIT n (per parenthesised SELECT);
//  - WITH (NOLOCK) and other locking hints removed;
//  - DELETE table WHERE … → DELETE FROM table WHERE …;
//  - ISNULL( → IFNULL(, LEFT( / RIGHT( → TSQL_LEFT( / TSQL_RIGHT( (join keywords stay);
//  - @@IDENTITY, SCOPE_IDENTITY() → last_insert_rowid(); CURRENT_TIMESTAMP → GETDATE();
//  - DATEPART/DATEDIFF/DATEADD/DATENAME(part, …): the bare part becomes a literal;
//  - CONVERT(type, …): the type becomes a literal; CAST(x AS type) → CONVERT('type', x);
//  - a column of CREATE TABLE or ALTER TABLE … ADD declared NUMERIC, DECIMAL,
//    DEC, MONEY or SMALLMONEY is declared REAL, so that its values divide as
//    the server's decimals do (SQLite's NUMERIC keeps 51.00 as the integer 51,
//    and 51 / 4 is 12 there);
//  - CREATE TABLE/INDEX/VIEW/TRIGGER get IF NOT EXISTS, and
//    CREATE INDEX ix ON DB.tbl(…) → CREATE INDEX DB.ix ON tbl(…);
//  - `col LIKE p [ESCAPE e]`, for a column that options.prefixSearchable
//    takes and a pattern that is a `?` or a literal, also searches the range
//    of text the pattern begins with: `(col LIKE p AND col >= from COLLATE CI
//    AND col < until COLLATE CI)`, which an index on the column can walk
//    (the server's LIKE, registered in place of SQLite's own, keeps SQLite
//    from doing it itself). For a `?` the bounds are LIKE_FROM(p, e) and
//    LIKE_UNTIL(p, e) (SqliteFunctions.h), and every `?` of the statement is
//    numbered (`?1`, `?2`, …) so the pattern's value serves all three; the
//    values are still bound in the order of the `?`s.
// What it cannot translate it refuses, throwing db::DbError with the
// statement: UPDATE … FROM, DELETE … FROM … JOIN, `+` beside a text literal,
// [DB].. in brackets, TOP beside a UNION, TOP without a number.
QString translateToSqlite(const QString &tsql, const TranslateOptions &options = {});

// Splits a script at `;` outside literals and comments (a CREATE TRIGGER body
// stays whole). Statements holding nothing but blanks and comments are dropped.
QStringList splitStatements(const QString &script);

// The statement's first word (after blanks and comments) in upper case; empty
// when it begins with no word.
QString firstWord(const QString &sql);

// The statement on one line, cut at 200 characters, for error messages.
QString statementHint(const QString &sql);

// The canonical (upper-case) name of a hospital database, or empty when
// `name` is none of them.
QString hospitalDatabaseName(const QString &name);

} // namespace db::dialect
