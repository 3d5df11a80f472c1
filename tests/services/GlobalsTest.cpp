// The common error message, the handler guard, the station log and the small
// text routines.

#include "services/Globals.h"
#include "services/ProgramState.h"

#include "platform/db/Recordset.h"
#include "support/TestSupport.h"
#include "wider/CurrentUser.h"

#include <stdexcept>
#include <vector>

namespace {

using testsupport::FakePrompts;

// Fixture for the tests that look at prompts, the database or the session. The text routines
// further down use plain TEST, as their results depend on their arguments alone.
class GlobalsTest : public testsupport::StationTest {};

TEST_F(GlobalsTest, UnexpectedErrorShowsDescriptionAndAdvice)
{
    // The three calls pass a plain text, a database error and a standard exception; each must end
    // up as the same kind of prompt, with its own description before the advice.
    ShowUnexpectedError(QStringLiteral("Disk full"));
    ShowUnexpectedError(db::DbError(QStringLiteral("no such table: tbX")));
    ShowUnexpectedError(std::runtime_error("boom"));
    // This is an ASSERT because the lines below index the list; with fewer than three prompts they
    // would read past its end.
    ASSERT_EQ(prompts->shown.size(), 3);
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("Disk full\n\nPlease notify your IT department."));
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
    EXPECT_EQ(prompts->shown[0].buttons, prompts::Buttons::Ok);
    EXPECT_EQ(prompts->shown[1].text, QStringLiteral("no such table: tbX\n\nPlease notify your IT department."));
    EXPECT_EQ(prompts->shown[2].text, QStringLiteral("boom\n\nPlease notify your IT department."));
}

TEST_F(GlobalsTest, GuardedReportsWhatAHandlerThrows)
{
    bool ran = false;
    guarded([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(prompts->shown.isEmpty());

    guarded([] { throw db::DbError(QStringLiteral("Connection lost")); });
    // An int carries no message, so for this prompt the checks cover only the advice at the end
    // and the title, not the description.
    guarded([] { throw 42; });
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("Connection lost\n\nPlease notify your IT department."));
    EXPECT_TRUE(prompts->shown[1].text.endsWith(QStringLiteral("\n\nPlease notify your IT department.")));
    EXPECT_EQ(prompts->shown[1].title, QStringLiteral("Notification"));
}

TEST_F(GlobalsTest, StationLogWritesOneRowWithServerTimeAndHost)
{
    const QDateTime fixed(QDate(2024, 6, 1), QTime(8, 15, 0));
    // The fixed server time lets Transdate be compared exactly; a time taken from the
    // workstation's own clock would not match.
    conn().setFixedServerTime(fixed);
    // The apostrophe in the remark would end an SQL text literal early if it were pasted in as it
    // is. Reading the same remark back shows that it is stored whole.
    WriteStationLog(QStringLiteral("000123B"), QStringLiteral("DELETED NURSE NOTES: patient's note"),
                    QStringLiteral("N001"), QStringLiteral("DR"));

    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT Idnum, Transdate, Remarks, UserID, Hostname, StationID FROM STATION..tbStationLogs"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text("Idnum"), QStringLiteral("000123B"));
    EXPECT_EQ(rs.dateTime("Transdate"), fixed);
    EXPECT_EQ(rs.text("Remarks"), QStringLiteral("DELETED NURSE NOTES: patient's note"));
    EXPECT_EQ(rs.text("UserID"), QStringLiteral("N001"));
    // The host name depends on the machine that runs the test, so it only has to be present.
    EXPECT_FALSE(rs.isNull("Hostname"));
    EXPECT_EQ(rs.text("StationID"), QStringLiteral("DR"));
}

TEST_F(GlobalsTest, StationLogIgnoresFailures)
{
    // Without the table the log row cannot be written. The caller must not notice: no exception
    // here and no prompt at the end.
    conn().execute(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
    EXPECT_NO_THROW(WriteStationLog(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("N001"), QStringLiteral("DR")));
    session().CurrentUser = nullptr;
    EXPECT_NO_THROW(WriteStationLog(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("N001"), QStringLiteral("DR")));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST(Utilities, SplitCommaText)
{
    struct Case { const char *text, *first, *second, *third; };
    // Only the first two commas split, and each part is trimmed at its ends. "A , B , C , D "
    // gives "A", "B" and "C , D": the third part keeps its inner comma and spaces. Parts that are
    // not there come back empty.
    const std::vector<Case> cases = {
        {"DELA CRUZ, JUAN", "DELA CRUZ", "JUAN", ""},
        {"  SANTOS  ", "SANTOS", "", ""},
        {"A,B,C,D", "A", "B", "C,D"},
        {"A , B , C , D ", "A", "B", "C , D"},
        {",JUAN", "", "JUAN", ""},
        {"", "", "", ""},
        {"A,,", "A", "", ""},
        {",,C", "", "", "C"},
    };
    for (const Case &c : cases) {
        // The old contents prove that all three outputs are overwritten, even for empty input.
        QString first = QStringLiteral("old"), second = QStringLiteral("old"), third = QStringLiteral("old");
        SplitCommaText(QString::fromLatin1(c.text), first, second, third);
        EXPECT_EQ(first, QString::fromLatin1(c.first)) << c.text;
        EXPECT_EQ(second, QString::fromLatin1(c.second)) << c.text;
        EXPECT_EQ(third, QString::fromLatin1(c.third)) << c.text;
    }
}

TEST(Utilities, IsAllDigits)
{
    // Empty text counts as all digits, so a true result does not promise that there is a number to
    // convert. Signs, spaces and decimal points are refused.
    const std::vector<std::pair<QString, bool>> cases = {
        {QStringLiteral("0012"), true},
        {QStringLiteral(""), true},
        {QStringLiteral("9"), true},
        {QStringLiteral("12a"), false},
        {QStringLiteral("-12"), false},
        {QStringLiteral("1 2"), false},
        {QStringLiteral(" 12"), false},
        {QStringLiteral("1.5"), false},
        {QString::fromUtf8("\u0661\u0662"), false},   // digits of another script
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsAllDigits(text), expected) << text.toStdString();
}

TEST(Utilities, NullToSpaceWritesItsResultBack)
{
    QVariant null;
    // The argument is passed by reference and replaced, so the variable itself holds the space
    // afterwards.
    EXPECT_EQ(NullToSpace(null), QStringLiteral(" "));
    EXPECT_EQ(null, QVariant(QStringLiteral(" ")));

    // This variant has a type but no value, unlike the one above, which has neither; both count as
    // null.
    QVariant typedNull = QVariant(QMetaType::fromType<QString>());
    EXPECT_EQ(NullToSpace(typedNull), QStringLiteral(" "));

    // A value that is not null is changed too: the int 12 becomes the text "12", so the caller's
    // variable loses its number type.
    QVariant twelve = 12;
    EXPECT_EQ(NullToSpace(twelve), QStringLiteral("12"));
    EXPECT_EQ(twelve.typeId(), QMetaType::QString);
    EXPECT_EQ(twelve.toString(), QStringLiteral("12"));

    // Empty text is not null and stays empty instead of becoming a space.
    QVariant text = QStringLiteral("");
    EXPECT_EQ(NullToSpace(text), QString());
}

TEST(Utilities, HasField)
{
    // The recordset has column names but no rows, so the answer must come from the names alone.
    // Their case does not matter.
    const db::Recordset rs({QStringLiteral("IDNum"), QStringLiteral("Name")}, {});
    EXPECT_TRUE(HasField(rs, QStringLiteral("IDNum")));
    EXPECT_TRUE(HasField(rs, QStringLiteral("idnum")));
    EXPECT_FALSE(HasField(rs, QStringLiteral("Other")));
    EXPECT_FALSE(HasField(rs, QString()));
    EXPECT_FALSE(HasField(db::Recordset(), QStringLiteral("IDNum")));
}

} // namespace
