// HasUserRight: the "|"-separated rights text per employee.

#include "services/ProgramState.h"
#include "services/UserRights.h"

#include "support/TestSupport.h"
#include "wider/CurrentUser.h"

#include <QVariant>

#include <vector>

namespace {

class UserRightsTest : public testsupport::StationTest {
protected:
    // Deletes before inserting, so an employee has one row at most and a second grant replaces the
    // first. The rights are a QVariant so that Null can be stored.
    void grant(const QString &employee, const QVariant &rights)
    {
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employee});
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                       {employee, rights});
    }
};

struct RightsCase {
    QVariant stored;     // EmployeeRights of employee "N002"
    const char *code;
    bool granted;
};

// The text is split at "|", the first element is dropped, and the rest are compared whole after
// trimming. "|1|3|13" gives 1, 3 and 13, so "31" does not match; "1|13" loses its 1 and keeps 13.
// An empty code is refused even where the text has an empty element, as in "|".
TEST_F(UserRightsTest, MatchesWholeTrimmedElementsAfterTheFirst)
{
    const std::vector<RightsCase> cases = {
        {"|1|3|13", "1", true},
        {"|1|3|13", "3", true},
        {"|1|3|13", "13", true},
        {"|1|3|13", "2", false},
        {"|1|3|13", "31", false},
        {"|1|3|13", "", false},
        {"1|13", "13", true},       // no leading separator: the first code never counts
        {"1|13", "1", false},
        {"|", "1", false},
        {"|", "", false},
        {"1", "1", false},          // shorter than two characters
        {"", "1", false},
        {QVariant(), "1", false},
        {"| 1 |3", "1", true},      // blanks around a stored code
        {"|1| 3", " 3 ", true},     // ... and around the tested code
        {"|22|29", "2", false},
        {"|22|29", "29", true},
    };
    for (const RightsCase &c : cases) {
        grant(QStringLiteral("N002"), c.stored);
        EXPECT_EQ(HasUserRight(QString::fromLatin1(c.code), QStringLiteral("N002")), c.granted)
            << "rights " << c.stored.toString().toStdString() << ", code '" << c.code << "'";
    }
}

// N001 is the logged-in user, whose row is used when no employee is named; a name made of blanks
// counts as none.
TEST_F(UserRightsTest, EmptyEmployeeMeansTheLoggedInUserExceptForTwenty)
{
    grant(QStringLiteral("N001"), QStringLiteral("|3|20"));
    EXPECT_TRUE(HasUserRight(QStringLiteral("3")));
    EXPECT_TRUE(HasUserRight(QStringLiteral("3"), QStringLiteral("   ")));
    // N001 does hold 20, but this code is granted only when the employee is named, as the call
    // with "N001" shows.
    EXPECT_FALSE(HasUserRight(QStringLiteral("20")));
    EXPECT_FALSE(HasUserRight(QStringLiteral("20"), QStringLiteral("  ")));
    EXPECT_TRUE(HasUserRight(QStringLiteral("20"), QStringLiteral("N001")));
    // Only the exact code "20" is kept from falling back to the logged-in user.
    EXPECT_TRUE(HasUserRight(QStringLiteral(" 20")));
}

TEST_F(UserRightsTest, EmployeeCodeIsTrimmedAndBound)
{
    grant(QStringLiteral("N002"), QStringLiteral("|22"));
    EXPECT_TRUE(HasUserRight(QStringLiteral("22"), QStringLiteral("  N002 ")));
    EXPECT_TRUE(HasUserRight(QStringLiteral("22"), QStringLiteral("n002")));   // keys compare as on the server
    EXPECT_FALSE(HasUserRight(QStringLiteral("22"), QStringLiteral("N003")));
    // The quotes belong to the bound value, so the whole text is compared as one employee code,
    // which no row has.
    EXPECT_FALSE(HasUserRight(QStringLiteral("22"), QStringLiteral("N002' OR '1'='1")));

    grant(QStringLiteral("O'Neil"), QStringLiteral("|22"));
    EXPECT_TRUE(HasUserRight(QStringLiteral("22"), QStringLiteral("O'Neil")));
}

// Nothing is kept between calls, so a changed grant takes effect at the very next test of a right.
TEST_F(UserRightsTest, EveryTestReadsTheDatabaseAgain)
{
    EXPECT_FALSE(HasUserRight(QStringLiteral("4")));
    grant(QStringLiteral("N001"), QStringLiteral("|4"));
    EXPECT_TRUE(HasUserRight(QStringLiteral("4")));
    grant(QStringLiteral("N001"), QStringLiteral("|5"));
    EXPECT_FALSE(HasUserRight(QStringLiteral("4")));
    EXPECT_TRUE(HasUserRight(QStringLiteral("5")));
}

TEST_F(UserRightsTest, DatabaseErrorsReachTheCaller)
{
    conn().execute(QStringLiteral("DROP TABLE STATION..tbNurseUserRights"));
    EXPECT_THROW(HasUserRight(QStringLiteral("1")), db::DbError);
    // With an employee named, the call still gets as far as the query when nobody is logged in, so
    // the error is again the database's.
    session().CurrentUser = nullptr;
    EXPECT_THROW(HasUserRight(QStringLiteral("1"), QStringLiteral("N001")), db::DbError);
}

} // namespace
