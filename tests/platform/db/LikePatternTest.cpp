/*
 * Checks how typed text becomes a LIKE pattern in which %, _, [ and the backslash stand for
 * themselves. The first test compares the pattern and the condition as text; the second runs both
 * against rows of an embedded database, the condition inside the SQL and the pattern as its bound
 * value. The two must agree on the escape character: the backslashes in the pattern work because
 * the condition names the backslash in ESCAPE.
 */
#include "TestDb.h"

#include "platform/db/LikePattern.h"

using namespace db;

namespace {

struct PatternCase {
    const char *typed;
    LikeMatch match;
    const char *pattern;
};

TEST(LikePattern, EscapesEveryCharacterTheServerReadsAsAWildcard)
{
    // C++ doubles each backslash, so "\\%%" is \%%, an escaped percent followed by the wildcard
    // that Prefix appends. A ] needs no escape once its [ has one, and the quote in O'BRIEN stays
    // single because the pattern is bound, not written into the SQL.
    const PatternCase cases[] = {
        {"REYES", LikeMatch::Prefix, "REYES%"},
        {"REYES", LikeMatch::Contains, "%REYES%"},
        {"%", LikeMatch::Prefix, "\\%%"},
        {"_", LikeMatch::Contains, "%\\_%"},
        {"5[0-9]", LikeMatch::Prefix, "5\\[0-9]%"},
        {"a\\b", LikeMatch::Prefix, "a\\\\b%"},
        {"", LikeMatch::Prefix, "%"},
        {"O'BRIEN", LikeMatch::Prefix, "O'BRIEN%"},
    };
    for (const PatternCase &c : cases)
        EXPECT_EQ(likePattern(QString::fromUtf8(c.typed), c.match), QString::fromUtf8(c.pattern)) << c.typed;
    EXPECT_EQ(likeCondition(QStringLiteral("m.LastName")), QStringLiteral("m.LastName LIKE ? ESCAPE '\\'"));
}

class LikePatternSearch : public dbtest::EmbeddedTest {
protected:
    void SetUp() override
    {
        EmbeddedTest::SetUp();
        for (const char *code : {"100%", "1000", "A_B", "AXB", "[X]", "X", "a\\b", "ab", "reyes", "de reyes"})
            conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)"), {QString::fromUtf8(code)});
    }
    QStringList found(const QString &typed, LikeMatch match)
    {
        const db::Recordset rs = conn->query(
            QStringLiteral("SELECT Code FROM STATION..tbNote WHERE ") + likeCondition(QStringLiteral("Code"))
                + QStringLiteral(" ORDER BY NoteID"),
            {likePattern(typed, match)});
        QStringList codes;
        for (int r = 0; r < rs.rowCount(); ++r)
            codes << rs.textAt(r, QStringLiteral("Code"));
        return codes;
    }
};

TEST_F(LikePatternSearch, TypedWildcardsFindOnlyThemselves)
{
    struct Case {
        const char *typed;
        LikeMatch match;
        QStringList expected;
    };
    // Expected codes stand in the order SetUp inserts them. Unescaped, 100% would also find 1000,
    // and A_ would also find AXB.
    const Case cases[] = {
        {"%", LikeMatch::Prefix, {}},
        {"%", LikeMatch::Contains, {"100%"}},
        {"100%", LikeMatch::Prefix, {"100%"}},
        {"_", LikeMatch::Contains, {"A_B"}},
        {"A_", LikeMatch::Prefix, {"A_B"}},
        {"[X", LikeMatch::Prefix, {"[X]"}},
        {"[X]", LikeMatch::Contains, {"[X]"}},
        {"a\\", LikeMatch::Prefix, {"a\\b"}},
        {"REY", LikeMatch::Prefix, {"reyes"}},   // case is still ignored
        {"REY", LikeMatch::Contains, {"reyes", "de reyes"}},
        {"", LikeMatch::Prefix, {"100%", "1000", "A_B", "AXB", "[X]", "X", "a\\b", "ab", "reyes", "de reyes"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(QString::fromUtf8(c.typed), c.match), c.expected) << c.typed;
}

} // namespace
