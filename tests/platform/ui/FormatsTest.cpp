/*
 * Pins down the texts written for amounts, dates and times, and what is accepted when such texts
 * are read back. Most checks run over tables that pair a value with its exact text, weighted
 * towards the edges: rounding, midnight and noon, odd years, refused input. Writing and reading
 * are tested apart and then joined by one round trip, so a change to a format has to be made on
 * both sides.
 */
#include "platform/ui/Formats.h"

#include <gtest/gtest.h>

using namespace formats;

TEST(Formats, AmountsAreGroupedWithTwoDecimals)
{
    // Rounding comes before grouping: 999.999 becomes 1000.00 and only then gains its comma. The
    // doubles nearest to 2.675 and 1.005 lie slightly below those decimals, so rounding the bare
    // binary value would give 2.67 and 1.00.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.0, "0.00"},
        {0.5, "0.50"},
        {12.0, "12.00"},
        {999.999, "1,000.00"},
        {1234.5, "1,234.50"},
        {1234567.5, "1,234,567.50"},
        {100000.0, "100,000.00"},
        {-1234.5, "-1,234.50"},
        {-0.001, "0.00"},          // no "-0.00"
        {2.675, "2.68"},           // half away from zero despite the binary value
        {-2.675, "-2.68"},
        {1.005, "1.01"},
        {123456789012.34, "123,456,789,012.34"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatAmount(c.value), QString::fromLatin1(c.text)) << c.value;
    // The plain form has the same two decimals but no separators.
    EXPECT_EQ(formatFixed2(1234567.5), QStringLiteral("1234567.50"));
}

TEST(Formats, DatesAndTimesAreMonthFirstWithUpperCaseAmPm)
{
    const QDateTime afternoon(QDate(2023, 6, 15), QTime(14, 5, 9));
    EXPECT_EQ(formatDate(afternoon.date()), QStringLiteral("06/15/2023"));
    EXPECT_EQ(formatDate(afternoon), QStringLiteral("06/15/2023"));
    EXPECT_EQ(formatDateTime(afternoon), QStringLiteral("06/15/2023 02:05:09 PM"));
    EXPECT_EQ(formatTime(afternoon.time()), QStringLiteral("02:05 PM"));
    EXPECT_EQ(formatTimeSeconds(afternoon.time()), QStringLiteral("02:05:09 PM"));

    // The 12-hour clock turns at its edges: hour 0 is written as 12 AM, hour 12 as 12 PM, and hour
    // 23 as 23 - 12 = 11 PM.
    const struct {
        QTime time;
        const char *text;
    } clock[] = {
        {QTime(0, 0, 0), "12:00:00 AM"},
        {QTime(0, 30, 1), "12:30:01 AM"},
        {QTime(11, 59, 59), "11:59:59 AM"},
        {QTime(12, 0, 0), "12:00:00 PM"},
        {QTime(23, 1, 2), "11:01:02 PM"},
    };
    for (const auto &c : clock) {
        EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 1, 2), c.time)),
                  QStringLiteral("01/02/2024 ") + QString::fromLatin1(c.text));
    }
    // An invalid date or time gives an empty text rather than a placeholder.
    EXPECT_EQ(formatDate(QDate()), QString());
    EXPECT_EQ(formatDateTime(QDateTime()), QString());

    // Years keep four digits at least, however short or long.
    const struct {
        QDate date;
        const char *text;
    } years[] = {
        {QDate(5, 3, 1), "03/01/0005"},
        {QDate(987, 12, 31), "12/31/0987"},
        {QDate(12345, 1, 9), "01/09/12345"},
        {QDate(-44, 3, 15), "03/15/-044"},
    };
    // Year 5 is padded to 0005 and 12345 keeps all five digits. For -44 the sign takes one of the
    // four places, giving -044.
    for (const auto &y : years) {
        EXPECT_EQ(formatDate(y.date), QString::fromLatin1(y.text));
        EXPECT_EQ(formatDateTime(QDateTime(y.date, QTime(9, 0))), QString::fromLatin1(y.text) + QStringLiteral(" 09:00:00 AM"));
    }
}

TEST(Formats, LongDateFollowsTheLocale)
{
    // The locale is passed in, so the names of day and month do not depend on the machine running
    // the test.
    EXPECT_EQ(formatLongDate(QDate(2026, 12, 12), QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("Saturday, December 12, 2026"));
}

TEST(Formats, ParsesMonthFirstTexts)
{
    // Seconds may be left out, and so may the whole time, which then reads as midnight. A time
    // without AM or PM is read on the 24-hour clock, so 23:10:00 passes, while 13:00 PM
    // contradicts itself and is refused.
    const struct {
        const char *text;
        QDateTime expected;   // invalid = refused
    } cases[] = {
        {"06/15/2023 02:05:09 PM", QDateTime(QDate(2023, 6, 15), QTime(14, 5, 9))},
        {"6/5/2023 2:05 pm", QDateTime(QDate(2023, 6, 5), QTime(14, 5))},
        {"12/31/2023 12:00:00 AM", QDateTime(QDate(2023, 12, 31), QTime(0, 0))},
        {"12/31/2023 12:00:00 PM", QDateTime(QDate(2023, 12, 31), QTime(12, 0))},
        {"01/02/2024 23:10:00", QDateTime(QDate(2024, 1, 2), QTime(23, 10))},
        {" 01/02/2024 ", QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {"13/01/2024", QDateTime()},
        {"02/30/2024", QDateTime()},
        {"01/02/2024 13:00 PM", QDateTime()},
        {"2024-01-02", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto &c : cases) {
        const QDateTime got = parseDateTime(QString::fromLatin1(c.text));
        // Validity is compared first for each text; the value is compared only where a valid one
        // is expected.
        EXPECT_EQ(got.isValid(), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(got, c.expected) << c.text;
        }
    }
    // A full date and time is accepted here too, and its time part is dropped.
    EXPECT_EQ(parseDate(QStringLiteral("06/15/2023 02:05:09 PM")), QDate(2023, 6, 15));
    EXPECT_EQ(parseTime(QStringLiteral("02:05 PM")), QTime(14, 5));
    EXPECT_FALSE(parseTime(QStringLiteral("25:00")).isValid());

    // What is written reads back unchanged.
    const QDateTime t(QDate(1999, 11, 30), QTime(0, 59, 58));
    EXPECT_EQ(parseDateTime(formatDateTime(t)), t);
}

TEST(Formats, ParsesAmounts)
{
    // One flag serves all the calls, so parseAmount must set it both ways: the good texts turn it
    // on, and "12a" has to turn it off again.
    bool ok = false;
    EXPECT_DOUBLE_EQ(parseAmount(QStringLiteral("1,234,567.50"), &ok), 1234567.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(parseAmount(QStringLiteral(" -12.3 "), &ok), -12.3);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(parseAmount(QStringLiteral("12a"), &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(parseAmount(QString(), &ok), 0.0);
    EXPECT_FALSE(ok);
}
