// The patient list and the nurse search take what the nurse types as text:
// a typed %, _ or [ finds only itself, as the other searches of the station do.

#include "support/TestSupport.h"

namespace {

class TypedWildcards : public testsupport::DemoStationTest {
protected:
    // Filters left out go in as empty text, which the procedure takes as no restriction: that is
    // how listed(QString()) returns the whole list to measure against.
    int listed(const QString &lastName, const QString &hospNum = QString(), const QString &idNum = QString())
    {
        return conn()
            .call(QStringLiteral("STATION..sp_Get_DR_PatientList"), {QStringLiteral("A"), lastName, hospNum, idNum})
            .rowCount();
    }
    int nurses(const QString &text)
    {
        return conn().call(QStringLiteral("STATION..spNurse_SearchNurseUsers"), {QStringLiteral("DR"), text}).rowCount();
    }
};

TEST_F(TypedWildcards, ThePatientListSearchesTypedTextAsText)
{
    const int all = listed(QString());
    // The zeros below mean something only if there are patients to be missed.
    ASSERT_GT(all, 2);
    EXPECT_EQ(listed(QStringLiteral("villa")), 1) << "a prefix of VILLAREAL, without regard to case";
    EXPECT_EQ(listed(QStringLiteral(" VILLA ")), 1) << "blanks around the text are trimmed";
    // Taken as a wildcard, the _ would stand for the R of VILLAREAL and give 1.
    EXPECT_EQ(listed(QStringLiteral("VILLA_EAL")), 0);
    EXPECT_EQ(listed(QStringLiteral("%")), 0);
    EXPECT_EQ(listed(QStringLiteral("[V]")), 0);
    EXPECT_GT(listed(QString(), QStringLiteral("4000")), 1);
    EXPECT_EQ(listed(QString(), QStringLiteral("400_")), 0);
    EXPECT_EQ(listed(QString(), QString(), QStringLiteral("%")), 0);
}

TEST_F(TypedWildcards, TheNurseSearchSearchesTypedTextAsText)
{
    const int all = nurses(QString());
    ASSERT_GT(all, 1);
    EXPECT_EQ(nurses(QStringLiteral("N00")), nurses(QStringLiteral("n00")));
    EXPECT_GT(nurses(QStringLiteral("N00")), 1);
    // The prefix N00 found more than one nurse just above, so a _ matching any character would
    // find them here too.
    EXPECT_EQ(nurses(QStringLiteral("N00_")), 0);
    EXPECT_EQ(nurses(QStringLiteral("%")), 0);
}

} // namespace
