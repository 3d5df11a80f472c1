/*
 * Checks how @name parameters become positional ? placeholders and how values are then found for
 * them; no statement is run. toPositional returns the rewritten SQL with the names in placeholder
 * order, declaredIndexes turns those names into positions in the declared list, and valuesAt picks
 * the values by position. The order must hold through all three steps, since it alone ties a value
 * to its placeholder.
 */
#include "platform/db/Connection.h"
#include "platform/db/NamedParameters.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

TEST(NamedParameters, BecomePlaceholdersOutsideQuotesAndComments)
{
    struct Case { QString sql; QString bound; QStringList names; };
    // A name used twice is listed twice, because each ? takes a value of its own. A ? already in
    // the statement stays and adds no name, so the case with @K and ? lists K alone.
    const Case cases[] = {
        {QStringLiteral("SELECT * FROM t WHERE a = @A AND b <= @DateTo"),
         QStringLiteral("SELECT * FROM t WHERE a = ? AND b <= ?"), {QStringLiteral("A"), QStringLiteral("DateTo")}},
        {QStringLiteral("SELECT '@Not', \"@no\", [@x] FROM t WHERE a=@A"),
         QStringLiteral("SELECT '@Not', \"@no\", [@x] FROM t WHERE a=?"), {QStringLiteral("A")}},
        {QStringLiteral("SELECT 'it''s @x' WHERE c = @C -- @Comment\n AND d = @D /* @e */"),
         QStringLiteral("SELECT 'it''s @x' WHERE c = ? -- @Comment\n AND d = ? /* @e */"), {QStringLiteral("C"), QStringLiteral("D")}},
        {QStringLiteral("SELECT @@ROWCOUNT, @A, @A"), QStringLiteral("SELECT @@ROWCOUNT, ?, ?"), {QStringLiteral("A"), QStringLiteral("A")}},
        {QStringLiteral("SELECT 'a@b.com'"), QStringLiteral("SELECT 'a@b.com'"), {}},
        // The rest of the statement goes to the server as written: brackets,
        // N'…' and the database names stay.
        {QStringLiteral("SELECT [Last Name], N'Ñandú' FROM STATION..tbX WITH (NOLOCK) WHERE k = @K AND m = ?"),
         QStringLiteral("SELECT [Last Name], N'Ñandú' FROM STATION..tbX WITH (NOLOCK) WHERE k = ? AND m = ?"),
         {QStringLiteral("K")}},
        {QStringLiteral("SELECT CONCAT(@A,'x')"), QStringLiteral("SELECT CONCAT(?,'x')"), {QStringLiteral("A")}},
    };
    for (const Case &c : cases) {
        const PositionalStatement p = toPositional(c.sql);
        EXPECT_EQ(p.sql, c.bound) << c.sql.toStdString();
        EXPECT_EQ(p.names, c.names) << c.sql.toStdString();
    }
}

TEST(NamedParameters, AreFoundAmongTheDeclaredWithoutRegardToCase)
{
    const PositionalStatement p = toPositional(QStringLiteral("SELECT @A, @b, @a, '@A', @@ROWCOUNT"));
    EXPECT_EQ(p.sql, QStringLiteral("SELECT ?, ?, ?, '@A', @@ROWCOUNT"));
    const QList<int> indexes = declaredIndexes(p.names, {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(indexes, (QList<int>{0, 1, 0}));
    // Only one value is given for two declared names: index 1 lies past its end and yields an
    // empty QVariant in its place, so the values after it do not shift.
    EXPECT_EQ(valuesAt(indexes, {QStringLiteral("first")}),
              (QVariantList{QStringLiteral("first"), QVariant(), QStringLiteral("first")}));
    try {
        declaredIndexes({QStringLiteral("C")}, {QStringLiteral("A")});
        // Reached only if declaredIndexes returns normally; without it a missing exception would
        // let the test pass.
        ADD_FAILURE() << "an undeclared name was accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Must declare the scalar variable \"@C\"."));
    }
}

} // namespace
