/*
 * Pins down how a Recordset finds fields, walks its rows and converts values, and how date text is
 * read and written. Most tests use a small recordset built in memory or call the static
 * conversions directly, so they need no database. The last one also sends each number through a
 * REAL column of an embedded database, to show that the text is the same after storage.
 */
#include "platform/db/Connection.h"

#include "TestDb.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// One full row and one of invalid QVariants, which count as NULL. Seen is held as text, so reading
// it as a date goes through parsing.
Recordset sample()
{
    return Recordset({QStringLiteral("IDNum"), QStringLiteral("Amount"), QStringLiteral("Flag"), QStringLiteral("Seen")},
                     {{QStringLiteral("P1"), 12.5, qlonglong(1), QStringLiteral("01/05/2023 2:03:09 PM")},
                      {QVariant(), QVariant(), QVariant(), QVariant()}});
}

TEST(Recordset, FindsFieldsWithoutRegardToCase)
{
    Recordset rs = sample();
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("idnum")), 0);
    EXPECT_EQ(rs.text(QStringLiteral("IDNUM")), QStringLiteral("P1"));
    EXPECT_TRUE(rs.hasField(QStringLiteral("seen")));
    // A missing name gives -1 here, but reading a value by that name throws.
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("Missing")), -1);
    EXPECT_THROW(rs.value(QStringLiteral("Missing")), DbError);
    EXPECT_THROW(rs.value(9), DbError);
}

TEST(Recordset, WalksRowsAndRefusesToReadPastTheEnd)
{
    Recordset rs = sample();
    EXPECT_FALSE(rs.eof());
    rs.moveNext();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value(0), DbError);
    // Moving on at the end changes nothing: with two rows the position stays at 2 instead of
    // growing to 3.
    rs.moveNext();
    EXPECT_EQ(rs.position(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.text(0), QStringLiteral("P1"));

    // A recordset without columns or rows is at its end from the start, so a loop on eof() never
    // enters it.
    Recordset empty;
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.isEmpty());
}

TEST(Recordset, ConvertsValuesAndNulls)
{
    Recordset rs = sample();
    EXPECT_EQ(rs.number(QStringLiteral("Amount")), 12.5);
    EXPECT_EQ(rs.text(QStringLiteral("Amount")), QStringLiteral("12.5"));
    EXPECT_TRUE(rs.flag(QStringLiteral("Flag")));
    EXPECT_EQ(rs.dateTime(QStringLiteral("Seen")), QDateTime(QDate(2023, 1, 5), QTime(14, 3, 9)));

    rs.moveNext();
    // NULL converts to an empty text, 0, false or an invalid date without an error, so only isNull
    // tells a NULL amount from a stored 0.
    for (const QString &f : rs.fieldNames()) {
        EXPECT_TRUE(rs.isNull(f));
        EXPECT_EQ(rs.text(f), QString());
        EXPECT_EQ(rs.number(f), 0);
        EXPECT_FALSE(rs.flag(f));
        EXPECT_FALSE(rs.dateTime(f).isValid());
    }
}

TEST(Recordset, FlagsAndNumbersFromText)
{
    struct Case { QVariant v; bool flag; double number; };
    // The two conversions can disagree: "true" is a set flag but the number 0, since it holds no
    // digits. Otherwise a value other than zero sets the flag, also a fraction or a negative one,
    // and blanks around a number are ignored: " 2.5 " gives true and 2.5.
    const Case cases[] = {
        {QStringLiteral("true"), true, 0}, {QStringLiteral("True"), true, 0}, {QStringLiteral("1"), true, 1},
        {QStringLiteral("0"), false, 0}, {QStringLiteral("false"), false, 0}, {QStringLiteral(" 2.5 "), true, 2.5},
        {QStringLiteral("abc"), false, 0}, {QString(), false, 0}, {qlonglong(0), false, 0}, {-1.0, true, -1},
        {true, true, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Recordset::toFlag(c.v), c.flag) << c.v.toString().toStdString();
        EXPECT_EQ(Recordset::toNumber(c.v), c.number) << c.v.toString().toStdString();
    }
}

TEST(DateText, ParsesTheFormsInUse)
{
    struct Case { const char *text; QDateTime expected; };
    const QDate jan5(2023, 1, 5);
    // Slashed dates are month first, so 13/01/2023 is refused. A fraction counts as decimals of a
    // second: .12 is 120 ms, not 12. 12:03:09 am is hour 0, the year 23 means 2023, and a time
    // alone falls on 1900-01-01. Impossible days or hours, an hour of 13 with PM and a bare "12"
    // give an invalid date and time.
    const Case cases[] = {
        {"2023-01-05 14:03:09", QDateTime(jan5, QTime(14, 3, 9))},
        {"2023-01-05 14:03:09.12", QDateTime(jan5, QTime(14, 3, 9, 120))},
        {"2023-01-05T14:03:09.123", QDateTime(jan5, QTime(14, 3, 9, 123))},
        {"2023-01-05", QDateTime(jan5, QTime(0, 0))},
        {"20230105", QDateTime(jan5, QTime(0, 0))},
        {"01/05/2023", QDateTime(jan5, QTime(0, 0))},
        {"1/5/2023 2:03:09 PM", QDateTime(jan5, QTime(14, 3, 9))},
        {"01/05/2023 12:03:09 am", QDateTime(jan5, QTime(0, 3, 9))},
        {"01/05/2023 14:03", QDateTime(jan5, QTime(14, 3))},
        {"1/5/23", QDateTime(jan5, QTime(0, 0))},
        {"Jan  5 2023  2:03PM", QDateTime(jan5, QTime(14, 3))},
        {"14:03:09", QDateTime(QDate(1900, 1, 1), QTime(14, 3, 9))},
        {"2:03 PM", QDateTime(QDate(1900, 1, 1), QTime(14, 3))},
        {"2023-02-30", QDateTime()}, {"13/01/2023", QDateTime()}, {"abc", QDateTime()}, {"", QDateTime()},
        {"2023-01-05 25:00", QDateTime()}, {"01/05/2023 13:00 PM", QDateTime()}, {"12", QDateTime()},
    };
    // Invalid QDateTime values compare equal, so the refused forms can share this check with the
    // valid ones.
    for (const Case &c : cases)
        EXPECT_EQ(parseDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(DateText, StorageForm)
{
    // A date alone is stored as its midnight, so both kinds of value have the same form.
    EXPECT_EQ(toStorageText(QDate(2023, 1, 5)), QStringLiteral("2023-01-05 00:00:00"));
    EXPECT_EQ(toStorageText(QDateTime(QDate(2023, 1, 5), QTime(9, 8, 7))), QStringLiteral("2023-01-05 09:08:07"));
    // Milliseconds are written only when there are some, padded to three digits: 5 becomes .005.
    // Without the padding it would read back as 500.
    EXPECT_EQ(toStorageText(QDateTime(QDate(2023, 1, 5), QTime(9, 8, 7, 5))), QStringLiteral("2023-01-05 09:08:07.005"));
    // An invalid date gives an empty text rather than a made-up day.
    EXPECT_EQ(toStorageText(QDate()), QString());
}

} // namespace

// A number read from the database becomes text in plain decimal, the fewest
// digits that give the same value back: a decimal column is a REAL on the
// embedded database, and round amounts of a room or a package used to show
// as "1e+05".
TEST(Recordset, NumbersBecomePlainDecimalText)
{
    // The values lie on both sides of 100000, where a format with six significant digits changes
    // to an exponent, and include cents that such a format would round away. Negative zero must
    // lose its sign.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.5, "0.5"},           {12.75, "12.75"},         {99999, "99999"},
        {100000, "100000"},     {1000000, "1000000"},     {10000000, "10000000"},
        {123456789.01, "123456789.01"},                   {-0.5, "-0.5"},
        {-100000, "-100000"},   {-123456789.01, "-123456789.01"},
        {0, "0"},               {-0.0, "0"},              {0.0001, "0.0001"},
    };
    // One set serves all the cases. The table is emptied before each insert because every case
    // stores the code 'N' and the index on Code is unique.
    dbtest::EmbeddedSet set;
    for (const auto &c : cases) {
        const QString expected = QString::fromLatin1(c.text);
        EXPECT_EQ(Recordset::numberText(c.value), expected) << c.text;
        EXPECT_EQ(Recordset::toText(QVariant(c.value)), expected) << c.text;
        // As a REAL column of the embedded database gives it back.
        set.conn->execute(QStringLiteral("DELETE FROM STATION..tbNote"));
        set.conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Amount) VALUES ('N', ?)"), {c.value});
        const Recordset rs = set.conn->query(QStringLiteral("SELECT Amount FROM STATION..tbNote"));
        // The reads below address row 0 directly, so the test stops here if the row is not there.
        ASSERT_EQ(rs.rowCount(), 1);
        EXPECT_EQ(rs.textAt(0, 0), expected) << c.text;
        EXPECT_EQ(Recordset::toText(rs.valueAt(0, 0)), expected) << c.text;
    }
}
