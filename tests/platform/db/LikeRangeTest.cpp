// A LIKE on a text column is also searched as a range of the column's index:
// the rewrite, the range of a pattern, and that the rows found are exactly
// those LIKE alone finds.

#include "TestDb.h"

#include "platform/db/Dialect.h"
#include "platform/db/LikePattern.h"

using namespace db;

namespace {

// The range is half open: from belongs to it and until does not, as in Code >= from AND Code <
// until. Both are in lower case.
struct RangeCase {
    const char *pattern;
    char escape;   // 0: none
    const char *from;
    const char *until;   // nullptr: no upper bound
};

TEST(LikeRange, ThePatternsLiteralBeginningInLowerCase)
{
    // The upper bound is the literal beginning with its last character raised by one: DELA% gives
    // dela, and a becomes b, so delb. In ZZ% the z is raised to {, the next ASCII character. DEL
    // cannot be raised, so a\x7f drops it and raises the a to b, while DEL alone leaves the range
    // without an upper bound.
    const RangeCase cases[] = {
        {"DELA%", 0, "dela", "delb"},
        {"dela %", 0, "dela ", "dela!"},                 // a blank is raised to '!'
        {"%REYES%", 0, "", nullptr},                     // a leading wildcard: no range
        {"AB_D%", 0, "ab", "ac"},
        {"5[0-9]%", 0, "5", "6"},
        {"100\\%%", '\\', "100%", "100&"},               // an escaped wildcard is text
        {"A\\_B%", '\\', "a_b", "a_c"},
        {"A\\_B%", 0, "a\\", "a]"},                      // without ESCAPE the backslash is text, _ a wildcard
        {"TRAIL\\", '\\', "trail\\", "trail]"},          // an escape at the end stands for itself
        {"ZZ%", 0, "zz", "z{"},
        {"NI\xc3\x91O%", 0, "ni", "nj"},                 // beyond ASCII the range stops
        {"\x7f%", 0, "\x7f", nullptr},                   // nothing above DEL
        {"A\x7f%", 0, "a\x7f", "b"},
        {"", 0, "", nullptr},
    };
    for (const RangeCase &c : cases) {
        // A null QChar tells likeRange that the LIKE has no ESCAPE clause, which makes a backslash
        // ordinary text.
        const LikeRange r = likeRange(QString::fromUtf8(c.pattern), c.escape ? QChar(c.escape) : QChar());
        EXPECT_EQ(r.from, QString::fromUtf8(c.from)) << c.pattern;
        EXPECT_EQ(r.bounded, c.until != nullptr) << c.pattern;
        if (c.until) {
            EXPECT_EQ(r.until, QString::fromUtf8(c.until)) << c.pattern;
        }
    }
}

struct RewriteCase {
    const char *label;
    const char *tsql;
    const char *sqlite;
};

TEST(LikeRange, ALikeOnATextColumnAlsoSearchesItsRange)
{
    // The rewrite uses one pattern three times, and a bare ? would ask for a new value each time.
    // Hence the numbers: in the second case ?2 serves the LIKE and both bounds, and the last
    // condition still gets the third value as ?3. A bound pattern is unknown during translation,
    // so LIKE_FROM and LIKE_UNTIL work out its range when the statement runs. In Body + Code LIKE
    // ? the LIKE tests the whole sum, so a range on Code alone would lose rows.
    const RewriteCase cases[] = {
        {"parameter",
         "SELECT Code FROM STATION..tbNote WHERE Code LIKE ?",
         "SELECT Code FROM STATION.tbNote WHERE (Code LIKE ?1 AND Code >= LIKE_FROM(?1, '') COLLATE CI "
         "AND Code < LIKE_UNTIL(?1, '') COLLATE CI)"},
        {"every ? numbered, escape kept",
         "SELECT TOP 1 n.Code FROM STATION..tbNote n WHERE n.Body = ? AND n.Code LIKE ? ESCAPE '\\' AND n.NoteID > ?",
         "SELECT n.Code FROM STATION.tbNote n WHERE n.Body = ?1 AND (n.Code LIKE ?2 ESCAPE '\\' AND n.Code >= "
         "LIKE_FROM(?2, '\\') COLLATE CI AND n.Code < LIKE_UNTIL(?2, '\\') COLLATE CI) AND n.NoteID > ?3 LIMIT 1"},
        {"literal: the bounds written out",
         "SELECT Code FROM STATION..tbNote WHERE Code LIKE 'Ab%' OR Body = 'x'",
         "SELECT Code FROM STATION.tbNote WHERE (Code LIKE 'Ab%' AND Code >= 'ab' COLLATE CI AND Code < 'ac' COLLATE CI) "
         "OR Body = 'x'"},
        {"literal without a beginning", "SELECT Code FROM STATION..tbNote WHERE Code LIKE '%b'",
         "SELECT Code FROM STATION.tbNote WHERE Code LIKE '%b'"},
        {"NOT LIKE", "SELECT Code FROM STATION..tbNote WHERE Code NOT LIKE 'X%'",
         "SELECT Code FROM STATION.tbNote WHERE Code NOT LIKE 'X%'"},
        {"an expression", "SELECT Code FROM STATION..tbNote WHERE ISNULL(Code, '') LIKE ?",
         "SELECT Code FROM STATION.tbNote WHERE IFNULL(Code, '') LIKE ?"},
        {"a column that is not text", "SELECT Code FROM STATION..tbNote WHERE Amount LIKE ?",
         "SELECT Code FROM STATION.tbNote WHERE Amount LIKE ?"},
        {"a pattern built by an expression", "SELECT Code FROM STATION..tbNote WHERE Code LIKE CONCAT(?, '%')",
         "SELECT Code FROM STATION.tbNote WHERE Code LIKE CONCAT(?, '%')"},
        {"the column ends an operand", "SELECT Code FROM STATION..tbNote WHERE Body + Code LIKE ?",
         "SELECT Code FROM STATION.tbNote WHERE Body + Code LIKE ?"},
    };
    dialect::TranslateOptions options;
    // Translation has no table to look at here, so this callback says which columns may get a
    // range; refusing Amount is what leaves its LIKE untouched.
    options.prefixSearchable = [](const QString &column) { return column != QLatin1String("Amount"); };
    for (const RewriteCase &c : cases)
        EXPECT_EQ(dialect::translateToSqlite(QString::fromUtf8(c.tsql), options).simplified(),
                  QString::fromUtf8(c.sqlite)) << c.label;
}

class LikeByRange : public dbtest::EmbeddedTest {
protected:
    void SetUp() override
    {
        EmbeddedTest::SetUp();
        // Each row carries its running number in Body, which tells rows apart even where Code is
        // empty or holds control characters. The codes include neighbours of the bounds, such as
        // DELB, the first value outside the range of dela%.
        int n = 0;
        for (const char *code : {"DELA CRUZ", "dela pena", "Delacroix", "DELB", "DEL", "de la cruz", "dela ", "DEL~",
                                 "100%", "1000", "A_B", "AXB", "[X]", "X", "a\\b", "ab", "NI\xc3\x91O",
                                 "NINA", "\x7f\x7f", "z", "{", "", "  lead"})
            conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Body) VALUES (?, ?)"),
                          {QString::fromUtf8(code), QString::number(++n)});
        // A row without a Code must never be found by a LIKE on the column, not even by the
        // pattern %.
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Body) VALUES (NULL, 'null')"));
    }

    // Returns the Body numbers of the matching rows in NoteID order, so two conditions can be
    // compared as lists.
    QStringList found(const QString &condition, const QVariantList &params)
    {
        QStringList bodies;
        const Recordset rs =
            conn->query(QStringLiteral("SELECT Body FROM STATION..tbNote WHERE ") + condition + QStringLiteral(" ORDER BY NoteID"), params);
        for (int r = 0; r < rs.rowCount(); ++r)
            bodies << rs.textAt(r, QStringLiteral("Body"));
        return bodies;
    }
};

// Whatever the pattern, the column searched through its range finds the rows
// the same LIKE finds on an expression (which no range serves).
TEST_F(LikeByRange, FindsExactlyWhatLikeAloneFinds)
{
    const char *patterns[] = {"dela%", "DELA%", "dela %", "del%", "DEL_%", "de%", "%cruz", "%", "", "d[e]la%",
                              "[a-d]%", "100\\%%", "100%", "A\\_B%", "a\\\\b%", "ni\xc3\xb1o%", "NI%", "\x7f%", "z%",
                              "{%", "  %", "X", "[X]%", "\\[X]%"};
    int rows = 0;
    for (const char *p : patterns) {
        const QVariantList params = {QString::fromUtf8(p)};
        // CONCAT makes the operand an expression, which keeps the range out of this query. It also
        // turns a NULL Code into empty text, which % would match, so the NULL row is excluded
        // explicitly.
        const QStringList expected = found(QStringLiteral("Code IS NOT NULL AND CONCAT(Code, '') LIKE ? ESCAPE '\\'"), params);
        EXPECT_EQ(found(QStringLiteral("Code LIKE ? ESCAPE '\\'"), params), expected) << p;
        EXPECT_EQ(found(QStringLiteral("Code LIKE ?"), params),
                  found(QStringLiteral("Code IS NOT NULL AND CONCAT(Code, '') LIKE ?"), params)) << p;
        rows += int(expected.size());
    }
    // Two empty lists are equal as well, so the comparisons above would prove little if the
    // patterns found nothing.
    EXPECT_GT(rows, 40) << "the patterns find rows";
    EXPECT_EQ(found(QStringLiteral("Code LIKE ?"), {QVariant()}), QStringList()) << "a NULL pattern matches nothing";
    EXPECT_EQ(found(QStringLiteral("Code LIKE 'dela%'"), {}), found(QStringLiteral("CONCAT(Code, '') LIKE 'dela%'"), {}));
    // The four are DELA CRUZ, dela pena, Delacroix and the code "dela " with its trailing blank;
    // de la cruz has a blank too early. The literal pattern also covers bounds written into the
    // SQL instead of computed from a parameter.
    EXPECT_EQ(found(QStringLiteral("Code LIKE 'dela%'"), {}).size(), 4);
}

TEST_F(LikeByRange, APrefixSearchWalksTheIndex)
{
    // SQLite can use an index for a comparison only when their collations match, so this also
    // checks that COLLATE CI in the added bounds fits the index on Code. SEARCH with both Code>?
    // and Code<? means that the lower and the upper bound limit the walk; the plan prints >= as >
    // too.
    const Recordset plan = conn->query(QStringLiteral("EXPLAIN QUERY PLAN SELECT Body FROM STATION..tbNote WHERE Code LIKE ? ESCAPE '\\'"),
                                       {QStringLiteral("DELA%")});
    ASSERT_EQ(plan.rowCount(), 1);
    EXPECT_EQ(plan.textAt(0, QStringLiteral("detail")),
              QStringLiteral("SEARCH STATION.tbNote USING INDEX ux_tbNote_Code (Code>? AND Code<?)"));
}

} // namespace
